/*
 * Writes a readable listing of a parsed drawing. WriteDrawingInfo prints a header with the record
 * count and a line for the window records and how they map onto the screen. It then prints one
 * line per item built by Fields, each recorded problem on its own line, and finally the per-kind
 * counts and the number of damaged parts. The name tables turn numeric colour, pattern and style
 * values into words when they are in range.
 */
#include "export/DrawingInfo.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "base/QuotedText.h"
#include "export/ExportView.h"
#include "graphics/Graphics.h"

namespace lw {

namespace {

constexpr std::array<const char*, 16> kColourNames = {
    "black", "blue",       "green",       "cyan",      "red",           "magenta", "brown",  "light grey",
    "dark grey", "light blue", "light green", "light cyan", "light red", "light magenta", "yellow", "white"};
constexpr std::array<const char*, kFillPatternCount> kPatternNames = {
    "empty",           "solid", "lines", "light slashes", "slashes", "backslashes", "light backslashes",
    "hatch", "cross-hatch", "interleaved", "wide dots", "close dots"};
constexpr std::array<const char*, 4> kStyleNames = {"solid", "dotted", "centre", "dashed"};

// As many digits as the file's reals hold.
std::string Num(double v) {
  // Eleven significant digits; %g drops trailing zeros, so 2.5 prints as 2.5.
  char text[32];
  std::snprintf(text, sizeof text, "%.11g", v);
  return text;
}

std::string At(const WorldPoint& p) {
  std::string text = "(";
  text += Num(p.x);
  text += ", ";
  text += Num(p.y);
  text += ")";
  return text;
}

// e.g. first 5 and count 3 give "records 5-7"; a count of 0 or 1 names a single record.
std::string Records(std::size_t first, std::size_t count) {
  if (count <= 1) return "record " + std::to_string(first);
  return "records " + std::to_string(first) + "-" + std::to_string(first + count - 1);
}

template <std::size_t N>
std::string Named(const std::array<const char*, N>& names, std::uint16_t value) {
  // Empty for a value past the table, e.g. colour 3 gives " (cyan)" and colour 20 gives nothing,
  // so only the number is printed.
  return value < N ? std::string(" (") + names[value] + ")" : std::string();
}

// Whether the redraw leaves out an ellipse that is sound but too large in pixels for
// this window.
bool TooLargeToDraw(const DrawingItem& item, const std::optional<WorldWindow>& window) {
  // An ellipse cut short has drawn set to false, so both points exist here. WorldToScreenLong
  // gives the real pixel distance rather than one held at the 16-bit edge.
  if (!window || item.kind != ItemKind::kEllipse || !item.drawn) return false;
  return !EllipseRadii(window->WorldToScreenLong(item.points[0].x, item.points[0].y),
                      window->WorldToScreenLong(item.points[1].x, item.points[1].y));
}

std::string Fields(const DrawingItem& item) {
  switch (item.kind) {
    case ItemKind::kColor:
      return "colour " + std::to_string(item.value) + Named(kColourNames, item.value);
    case ItemKind::kPattern:
      return "fill pattern " + std::to_string(item.value) + Named(kPatternNames, item.value);
    case ItemKind::kLineStyle:
      return "line style " + std::to_string(item.value) + Named(kStyleNames, item.value) + ", thickness " +
             std::to_string(item.thickness);
    case ItemKind::kEllipse: {
      std::string text = "ellipse, centre " + At(item.points[0]);
      // The second point is missing when the file ended inside the item.
      if (item.points.size() > 1) text += ", corner " + At(item.points[1]) + (item.filled ? ", filled" : ", outline");
      return text;
    }
    case ItemKind::kBox: {
      std::string text = "box " + At(item.points[0]);
      if (item.points.size() > 1) text += " to " + At(item.points[1]) + (item.filled ? ", filled (bar)" : ", outline");
      return text;
    }
    case ItemKind::kLine: {
      std::string text = "line " + At(item.points[0]);
      if (item.points.size() > 1) {
        text += " to ";
        text += At(item.points[1]);
      }
      return text;
    }
    case ItemKind::kPolygon: {
      // The value is the vertex count from the head record, printed even when no vertices were
      // read.
      std::string text = "polygon of " + std::to_string(item.value) + " vertices";
      if (item.points.empty()) return text;
      text += item.filled ? ", filled:" : ", outline:";
      for (const WorldPoint& p : item.points) {
        text += ' ';
        text += At(p);
      }
      // The closing record is the item's last, so its index is first + count - 1; e.g. first 10
      // and count 7 give 16.
      if (item.closed) text += ", closed by record " + std::to_string(item.first + item.count - 1);
      return text;
    }
    case ItemKind::kText: {
      std::string text = "text, font " + std::to_string(item.font) + ", direction " + std::to_string(item.direction) +
                         ", size " + std::to_string(item.size) + ", " + std::to_string(item.length) + " characters";
      if (!item.points.empty()) text += " at " + At(item.points[0]);
      // The text is quoted only when it was read, that is, when the item is drawn.
      if (item.drawn) text += ": " + Quoted(item.text);
      return text;
    }
    case ItemKind::kStray:
      break;
  }
  return {};
}

}  // namespace

std::size_t WriteDrawingInfo(const DrawingContents& contents, std::string_view name, std::ostream& out) {
  out << name << ": " << contents.records << (contents.records == 1 ? " record" : " records");
  if (contents.trailingBytes > 0) out << " and " << contents.trailingBytes << " bytes";
  out << "\n";
  std::optional<WorldWindow> window;
  // Both window records are needed; a file of fewer than two records gets the "not a drawing"
  // line.
  if (contents.window1 && contents.window2) {
    const WindowCorners corners{contents.window1->X(), contents.window1->Y(), contents.window2->X(),
                                contents.window2->Y()};
    // Empty when these corners cannot be mapped.
    window = MapWindow(corners);
    out << "records 0-1: window " << At({corners.x1, corners.y1}) << " to " << At({corners.x2, corners.y2});
    if (window) {
      const Rect map = window->MapWindow(), view = window->Viewport();
      out << ", mapped as (" << map.left << ", " << map.top << ") to (" << map.right << ", " << map.bottom
          << ") onto the viewport (" << view.left << ", " << view.top << ") to (" << view.right << ", " << view.bottom << ")";
    }
    out << "\n";
    for (const std::string& problem : contents.windowProblems) out << "records 0-1: damaged: " << problem << "\n";
    // An unmappable window is reported here and counted below as one more damaged part.
    if (!window) {
      out << "records 0-1: damaged: the editor cannot show this window (its sides must round to whole numbers "
             "that differ and lie within -32768 to 32767)\n";
    }
  } else {
    out << "records 0-1: damaged: the file ends before its two window records: not a drawing\n";
  }

  std::array<std::size_t, 8> perKind{};
  for (const DrawingItem& item : contents.items) {
    if (item.kind == ItemKind::kStray) {
      // One line per run of stray records; the code shown is that of the run's first record.
      out << Records(item.first, item.count) << ": damaged: " << item.count
          << (item.count == 1 ? " record that belongs" : " records that belong") << " to no item (code "
          << Quoted(item.code) << (item.count == 1 ? "" : " first") << "), skipped\n";
      continue;
    }
    // Indexes by the kind's enum value, so the kinds counted here must follow the order of
    // kPlurals.
    ++perKind[static_cast<std::size_t>(item.kind)];
    out << Records(item.first, item.count) << ": " << item.code << " " << Fields(item);
    if (TooLargeToDraw(item, window)) out << " (not drawn in this window: a radius over 32767 pixels)";
    out << "\n";
    for (const std::string& problem : item.problems) {
      // Every problem names the item's head record, whichever record caused it.
      out << "record " << item.first << ": damaged: " << KindName(item.kind) << ": " << problem << "\n";
    }
  }
  if (contents.trailingBytes > 0) {
    out << "record " << contents.records << ": damaged: a half record of " << contents.trailingBytes
        << " bytes at the end of the file, ignored\n";
  }

  std::size_t items = 0;
  for (std::size_t n : perKind) items += n;
  static constexpr const char* kPlurals[] = {"colours", "fill patterns", "line styles", "ellipses",
                                             "boxes",   "lines",         "polygons",    "texts"};
  out << "summary: " << contents.records << " records, " << items << " items (";
  for (std::size_t k = 0; k < perKind.size(); ++k) out << (k == 0 ? "" : ", ") << kPlurals[k] << " " << perKind[k];
  // One part per group that DamagedParts counts, plus one when the window cannot be mapped.
  const std::size_t damaged = contents.DamagedParts() + (window ? 0 : 1);
  out << "), " << damaged << (damaged == 1 ? " damaged part" : " damaged parts") << "\n";
  return damaged;
}

}  // namespace lw
