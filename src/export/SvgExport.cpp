#include "export/SvgExport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "base/CodePage437.h"
#include "graphics/Fonts.h"
#include "graphics/Framebuffer.h"
#include "graphics/Graphics.h"

namespace lw {

namespace {

// Shapes are cut this many pixels outside the viewport: well inside the range an SVG
// renderer's fixed-point arithmetic handles, well outside anything that shows.
constexpr double kSafeMargin = 1 << 14;

// Text built piece by piece: strings as they are, numbers short and exact enough.
class Markup {
 public:
  Markup& operator<<(std::string_view text) {
    text_.append(text);
    return *this;
  }
  Markup& operator<<(char c) {
    text_.push_back(c);
    return *this;
  }
  Markup& operator<<(double v) {
    if (std::fabs(v) < 1e-9) v = 0;  // no "-0" or "1e-17" for what is zero
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%.10g", v);
    text_.append(text, static_cast<std::size_t>(n));
    return *this;
  }
  template <std::integral Int>
  Markup& operator<<(Int v) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    text_.append(text, end);
    return *this;
  }

  const std::string& Text() const { return text_; }
  bool Empty() const { return text_.empty(); }

 private:
  std::string text_;
};

std::string ColourHex(int colour) {
  const Rgb& c = kPalette[static_cast<std::size_t>(colour & 15)];
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

// Code-page-437 text as XML character data: every byte its Unicode character, the
// control characters XML cannot hold as U+FFFD.
std::string XmlFromCp437(std::string_view text) {
  std::string out;
  for (char c : text) {
    const char32_t u = Cp437ToUnicode(static_cast<std::uint8_t>(c));
    if (u < 0x20) {
      out.append("\xEF\xBF\xBD");
    } else if (c == '&') {
      out.append("&amp;");
    } else if (c == '<') {
      out.append("&lt;");
    } else if (c == '>') {
      out.append("&gt;");
    } else {
      out.append(Cp437ToUtf8(std::string_view(&c, 1)));
    }
  }
  return out;
}

// The 16-bit on/off pattern as dash and gap lengths in steps, starting with a dash
// (of length 0 when the pattern starts off) and of even count, so that SVG repeats
// it unchanged.
std::vector<int> DashRuns(std::uint16_t pattern) {
  std::vector<int> runs;
  bool on = true;
  int length = 0;
  for (int bit = 15; bit >= 0; --bit) {
    const bool set = ((pattern >> bit) & 1) != 0;
    if (set != on) {
      runs.push_back(length);
      on = set;
      length = 0;
    }
    ++length;
  }
  runs.push_back(length);
  if (runs.size() % 2 != 0) runs.push_back(0);
  return runs;
}

// The clipping boxes below are world rectangles with x1 <= x2 and y1 <= y2.
bool Inside(const WorldRect& box, WorldPoint p) {
  return p.x >= box.x1 && p.x <= box.x2 && p.y >= box.y1 && p.y <= box.y2;
}

// Liang-Barsky: the part [t0, t1] of a + t (b - a), 0 <= t <= 1, inside the box.
bool ClipSegment(const WorldRect& box, WorldPoint a, WorldPoint b, double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.x1, box.x2 - a.x, a.y - box.y1, box.y2 - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  return true;
}

// Sutherland-Hodgman against the box; within the box the even-odd inside of the
// result is that of the polygon.
std::vector<WorldPoint> ClipPolygon(const WorldRect& box, std::vector<WorldPoint> points) {
  auto clipEdge = [](const std::vector<WorldPoint>& in, auto inside, auto cross) {
    std::vector<WorldPoint> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
      const WorldPoint a = in[i], b = in[(i + 1) % in.size()];
      const bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      if (ia != ib) out.push_back(cross(a, b));
    }
    return out;
  };
  auto atX = [](double x) {
    return [x](WorldPoint a, WorldPoint b) { return WorldPoint{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  };
  auto atY = [](double y) {
    return [y](WorldPoint a, WorldPoint b) { return WorldPoint{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  };
  points = clipEdge(points, [&](WorldPoint p) { return p.x >= box.x1; }, atX(box.x1));
  points = clipEdge(points, [&](WorldPoint p) { return p.x <= box.x2; }, atX(box.x2));
  points = clipEdge(points, [&](WorldPoint p) { return p.y >= box.y1; }, atY(box.y1));
  points = clipEdge(points, [&](WorldPoint p) { return p.y <= box.y2; }, atY(box.y2));
  return points;
}

class SvgWriter {
 public:
  explicit SvgWriter(const WorldWindow& window) : w_(window), map_(window.MapWindow()), view_(window.Viewport()) {
    dxw_ = static_cast<double>(map_.right - map_.left) / (view_.right - view_.left);
    dyw_ = static_cast<double>(map_.bottom - map_.top) / (view_.bottom - view_.top);
    pixel_ = (std::fabs(dxw_) + std::fabs(dyw_)) / 2;
    const WorldPoint a = WorldOf(view_.left - kSafeMargin, view_.top - kSafeMargin);
    const WorldPoint b = WorldOf(view_.right + kSafeMargin, view_.bottom + kSafeMargin);
    safe_ = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }

  void Item(const DrawingItem& item) {
    if (!item.drawn || !item.IsShape()) return;
    Markup shape;
    switch (item.kind) {
      case ItemKind::kEllipse: Ellipse(item, shape); break;
      case ItemKind::kBox: item.filled ? Bar(item, shape) : Rectangle(item, shape); break;
      case ItemKind::kLine: Outline(item, {item.points[0], item.points[1]}, false, shape); break;
      case ItemKind::kPolygon: Polygon(item, shape); break;
      case ItemKind::kText: Text(item, shape); break;
      default: break;
    }
    if (shape.Empty()) return;
    body_ << "<g id=\"record-" << item.first << "\">" << shape.Text() << "</g>\n";
  }

  std::string Document(std::string_view title, PatternTiles tiles) const {
    const Rect view = w_.Viewport();
    const int width = view.Width(), height = view.Height();
    const double left = Left(), top = Top();
    const double spanX = std::abs(map_.right - map_.left) + std::fabs(dxw_);
    const double spanY = std::abs(map_.bottom - map_.top) + std::fabs(dyw_);
    Markup svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"" << left << ' ' << top << ' ' << spanX << ' ' << spanY
        << "\" preserveAspectRatio=\"none\">\n"
        << "<title>" << XmlFromCp437(title) << "</title>\n";
    Patterns(svg, tiles);
    svg << "<rect x=\"" << left << "\" y=\"" << top << "\" width=\"" << spanX << "\" height=\"" << spanY
        << "\" fill=\"#000000\"/>\n";
    if (Mirrored()) {
      svg << "<g transform=\"" << Mirror() << "\">\n";
    } else {
      svg << "<g>\n";
    }
    svg << body_.Text() << "</g>\n</svg>\n";
    return svg.Text();
  }

 private:
  // The world point at absolute screen pixel (px, py) (its centre; fractions between).
  WorldPoint WorldOf(double px, double py) const {
    return {map_.left + (px - view_.left) * dxw_, map_.top + (py - view_.top) * dyw_};
  }

  // Absolute screen pixels, as the redraw maps the point.
  std::pair<std::int64_t, std::int64_t> Pixel(WorldPoint p) const {
    const Point at = w_.WorldToScreenLong(p.x, p.y);
    return {at.x, at.y};
  }

  // The point as the redraw draws it: one beyond what the mapping holds, where the
  // mapping holds it.
  WorldPoint Drawable(WorldPoint p) const {
    const auto [x, y] = Pixel(p);
    const WorldPoint held = WorldOf(static_cast<double>(x), static_cast<double>(y));
    return {std::fabs(static_cast<double>(x)) >= kLongLimit ? held.x : p.x,
            std::fabs(static_cast<double>(y)) >= kLongLimit ? held.y : p.y};
  }

  // Fills are opaque: a pattern's clear bits are black.
  std::string Fill(const DrawAttributes& a) {
    const int colour = a.Color & 15;
    const int pattern = a.FillPattern < kFillPatternCount ? int{a.FillPattern} : int{kSolidFill};
    if (pattern == kEmptyFill || colour == kBlack) return "#000000";
    if (pattern == kSolidFill) return ColourHex(colour);
    patterns_.insert({pattern, colour});
    Markup url;
    url << "url(#fill-" << pattern << '-' << colour << ')';
    return url.Text();
  }

  double StrokeWidth(bool thick) const { return (thick ? 3 : 1) * pixel_; }

  void SolidPath(const Markup& d, int colour, bool thick, Markup& out) const {
    out << "<path d=\"" << d.Text() << "\" fill=\"none\" stroke=\"" << ColourHex(colour) << "\" stroke-width=\""
        << StrokeWidth(thick) << "\"/>";
  }

  // One line as the library draws it: pixel by pixel along its major axis from `a`,
  // the style pattern stepping once a pixel and starting afresh at `a`, both end
  // pixels whole. So the path runs half a step past each end and the dashes are
  // measured in steps. A solid line goes into `solid` as one more subpath, a
  // patterned one into `dashed` as a path of its own.
  void Segment(WorldPoint a, WorldPoint b, std::uint16_t pattern, bool thick, int colour, Markup& solid,
               Markup& dashed) const {
    a = Drawable(a);
    b = Drawable(b);
    const auto [ax, ay] = Pixel(a);
    const auto [bx, by] = Pixel(b);
    const std::int64_t n = std::max(std::llabs(bx - ax), std::llabs(by - ay));
    WorldPoint start, end;
    if (n == 0) {
      if (((pattern >> 15) & 1) == 0) return;
      // One pixel (three across the x axis when thick).
      start = {a.x - dxw_ / 2, a.y};
      end = {a.x + dxw_ / 2, a.y};
      pattern = 0xFFFF;
    } else {
      const WorldPoint step{(b.x - a.x) / static_cast<double>(n), (b.y - a.y) / static_cast<double>(n)};
      start = {a.x - step.x / 2, a.y - step.y / 2};
      end = {b.x + step.x / 2, b.y + step.y / 2};
    }
    double t0, t1;
    if (!ClipSegment(safe_, start, end, t0, t1)) return;
    const WorldPoint from{start.x + (end.x - start.x) * t0, start.y + (end.y - start.y) * t0};
    const WorldPoint to{start.x + (end.x - start.x) * t1, start.y + (end.y - start.y) * t1};
    if (pattern == 0xFFFF) {
      solid << 'M' << from.x << ' ' << from.y << 'L' << to.x << ' ' << to.y;
      return;
    }
    const double length = std::hypot(end.x - start.x, end.y - start.y);
    const double unit = length / static_cast<double>(n + 1);
    dashed << "<path d=\"M" << from.x << ' ' << from.y << 'L' << to.x << ' ' << to.y
           << "\" fill=\"none\" stroke=\"" << ColourHex(colour) << "\" stroke-width=\"" << StrokeWidth(thick)
           << "\" stroke-dasharray=\"";
    bool first = true;
    for (int run : DashRuns(pattern)) {
      if (!first) dashed << ' ';
      dashed << run * unit;
      first = false;
    }
    dashed << '"';
    if (t0 > 0) dashed << " stroke-dashoffset=\"" << std::fmod(t0 * length, 16 * unit) << '"';
    dashed << "/>";
  }

  // Lines from point to point, each a line of its own as the library draws them, in
  // the item's line style and thickness.
  void Outline(const DrawingItem& item, const std::vector<WorldPoint>& points, bool closed, Markup& out) const {
    const DrawAttributes& a = item.attributes;
    const std::uint16_t pattern = LineStylePattern(a.LineStyle);
    const bool thick = a.Thickness == kThickWidth;
    Markup solid, dashed;
    const std::size_t edges = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < edges; ++i) {
      Segment(points[i], points[(i + 1) % points.size()], pattern, thick, a.Color, solid, dashed);
    }
    if (!solid.Empty()) SolidPath(solid, a.Color, thick, out);
    out << dashed.Text();
  }

  // A rectangle's outline: clockwise on the screen from its top-left corner, or one
  // line when it has no height or no width in pixels.
  void Rectangle(const DrawingItem& item, Markup& out) const {
    const WorldPoint p = item.points[0], q = item.points[1];
    const auto [px, py] = Pixel(p);
    const auto [qx, qy] = Pixel(q);
    const double left = px <= qx ? p.x : q.x, right = px <= qx ? q.x : p.x;
    const double top = py <= qy ? p.y : q.y, bottom = py <= qy ? q.y : p.y;
    if (px == qx || py == qy) return Outline(item, {{left, top}, {right, bottom}}, false, out);
    Outline(item, {{left, top}, {right, top}, {right, bottom}, {left, bottom}}, true, out);
  }

  // A bar covers its corner pixels whole; it has no outline.
  void Bar(const DrawingItem& item, Markup& out) {
    const WorldPoint p = Drawable(item.points[0]), q = Drawable(item.points[1]);
    const double x1 = std::max(std::min(p.x, q.x) - std::fabs(dxw_) / 2, safe_.x1);
    const double x2 = std::min(std::max(p.x, q.x) + std::fabs(dxw_) / 2, safe_.x2);
    const double y1 = std::max(std::min(p.y, q.y) - std::fabs(dyw_) / 2, safe_.y1);
    const double y2 = std::min(std::max(p.y, q.y) + std::fabs(dyw_) / 2, safe_.y2);
    if (x1 >= x2 || y1 >= y2) return;
    out << "<rect x=\"" << x1 << "\" y=\"" << y1 << "\" width=\"" << x2 - x1 << "\" height=\"" << y2 - y1
        << "\" fill=\"" << Fill(item.attributes) << "\"/>";
  }

  // Ellipse outlines are always solid; a filled ellipse has its outline as well.
  void Ellipse(const DrawingItem& item, Markup& out) {
    const WorldPoint c = item.points[0], corner = item.points[1];
    const auto [cx, cy] = Pixel(c);
    const auto radii = EllipseRadii(w_.WorldToScreenLong(c.x, c.y), w_.WorldToScreenLong(corner.x, corner.y));
    if (!radii) return;
    const std::int64_t rx = radii->x, ry = radii->y;
    const Rect view = w_.Viewport();
    if (cx + rx + 2 < view.left || cx - rx - 2 > view.right || cy + ry + 2 < view.top || cy - ry - 2 > view.bottom) return;
    const DrawAttributes& a = item.attributes;
    const bool thick = a.Thickness == kThickWidth;
    const double wrx = std::fabs(corner.x - c.x), wry = std::fabs(corner.y - c.y);
    if (rx == 0 || ry == 0) {
      // A line, or a point: there is no inside.
      Markup solid, dashed;
      Segment({c.x - wrx, c.y - wry}, {c.x + wrx, c.y + wry}, 0xFFFF, thick, a.Color, solid, dashed);
      if (!solid.Empty()) SolidPath(solid, a.Color, thick, out);
      return;
    }
    out << "<ellipse cx=\"" << c.x << "\" cy=\"" << c.y << "\" rx=\"" << wrx << "\" ry=\"" << wry << "\" fill=\""
        << (item.filled ? Fill(a) : std::string("none")) << "\" stroke=\"" << ColourHex(a.Color)
        << "\" stroke-width=\"" << StrokeWidth(thick) << "\"/>";
  }

  // A filled polygon takes the even-odd rule and has its outline drawn over it, in
  // the line style, as an outlined one has.
  void Polygon(const DrawingItem& item, Markup& out) {
    std::vector<WorldPoint> points;
    for (const WorldPoint& p : item.points) points.push_back(Drawable(p));
    if (item.filled) {
      std::vector<WorldPoint> inside = points;
      if (!std::ranges::all_of(inside, [&](WorldPoint p) { return Inside(safe_, p); })) {
        inside = ClipPolygon(safe_, inside);
      }
      if (inside.size() >= 3) {
        out << "<path d=\"";
        char command = 'M';
        for (const WorldPoint& p : inside) {
          out << command << p.x << ' ' << p.y;
          command = 'L';
        }
        out << "Z\" fill=\"" << Fill(item.attributes) << "\" fill-rule=\"evenodd\"/>";
      }
    }
    Outline(item, points, true, out);
  }

  // Text from the glyphs the editor draws it with, in pixels from its top-left
  // corner at the mapped position; its size does not follow the window.
  void Text(const DrawingItem& item, Markup& out) const {
    if (item.text.empty()) return;
    const FontScale scale = ScaleFor(item.font, item.size);
    const WorldPoint at = item.points[0];
    const auto [sx, sy] = Pixel(at);
    const int width = TextWidthPixels(scale, item.text);
    const Rect view = w_.Viewport();
    if (sx > view.right || sx + width <= view.left || sy > view.bottom || sy + scale.height <= view.top) return;
    Markup d;
    int pen = 0;
    for (char ch : item.text) {
      const auto code = static_cast<std::uint8_t>(ch);
      const int advance = CharAdvance(scale, code);
      if (scale.Stroked()) {
        StrokedGlyphPath(scale, code, pen, advance, d);
      } else {
        BitmapGlyphPath(scale.size, code, pen, d);
      }
      pen += advance;
    }
    if (d.Empty()) return;
    const WorldPoint corner = Drawable(at);
    out << "<title>" << XmlFromCp437(item.text) << "</title><path transform=\"translate(" << corner.x << ' '
        << corner.y << ") scale(" << dxw_ << ' ' << dyw_ << ")\" d=\"" << d.Text() << '"';
    if (scale.Stroked()) {
      out << " fill=\"none\" stroke=\"" << ColourHex(item.attributes.Color)
          << "\" stroke-width=\"1\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    } else {
      out << " fill=\"" << ColourHex(item.attributes.Color) << "\"/>";
    }
  }

  // Each set bit a size x size block round its pixel's centre; a run of bits as one.
  static void BitmapGlyphPath(int size, std::uint8_t code, int left, Markup& d) {
    ForEachBitmapRun(code, [&](int row, int first, int end) {
      d << 'M' << left + first * size - 0.5 << ' ' << row * size - 0.5 << 'h' << (end - first) * size << 'v' << size
        << 'h' << -(end - first) * size << 'z';
    });
  }

  // The strokes through the font's points scaled exactly (not rounded to pixels),
  // kept inside the character's cell as the library keeps them.
  static void StrokedGlyphPath(const FontScale& scale, std::uint8_t code, int left, int advance, Markup& d) {
    const StrokeGlyph glyph = StrokedGlyph(scale.font, code);
    const double ratio = static_cast<double>(scale.num) / scale.den;
    auto x = [&](GlyphPoint p) { return left + std::clamp((p.x - glyph.Left()) * ratio, 0.0, advance - 1.0); };
    auto y = [&](GlyphPoint p) { return std::clamp((p.y - scale.unitTop) * ratio, 0.0, scale.height - 1.0); };
    for (int s = 0; s < glyph.StrokeCount(); ++s) {
      const auto stroke = glyph.Stroke(s);
      d << 'M' << x(stroke[0]) << ' ' << y(stroke[0]);
      if (stroke.size() == 1) d << "l0 0";  // a dot: the round caps show it
      for (std::size_t i = 1; i < stroke.size(); ++i) d << 'L' << x(stroke[i]) << ' ' << y(stroke[i]);
    }
  }

  // One 8 x 8 tile per pattern and colour, on the screen's grid of absolute pixels.
  // The tiles are laid out in the viewBox's coordinates: their transform undoes the
  // mirroring of the window, so that a renderer rasterizes them unmirrored. Widened,
  // they are a hair over 8 pixels: renderers that size a tile's raster by truncating
  // its size on the device, in single precision, would otherwise take 7 pixels for
  // 7.9999999 and blur every cell. The hair drifts the grid by well under a pixel
  // across the widest viewport.
  void Patterns(Markup& svg, PatternTiles tiles) const {
    if (patterns_.empty()) return;
    const double hair = tiles == PatternTiles::kWidened ? 1 + 1e-5 : 1;
    const double tileX = Left() - view_.left * std::fabs(dxw_), tileY = Top() - view_.top * std::fabs(dyw_);
    svg << "<defs>\n";
    for (const auto& [pattern, colour] : patterns_) {
      svg << "<pattern id=\"fill-" << pattern << '-' << colour << "\" patternUnits=\"userSpaceOnUse\"";
      if (Mirrored()) svg << " patternTransform=\"" << Mirror() << '"';
      svg << " x=\"" << tileX << "\" y=\"" << tileY << "\" width=\"" << 8 * std::fabs(dxw_) * hair << "\" height=\""
          << 8 * std::fabs(dyw_) * hair << "\" viewBox=\"0 0 8 8\" preserveAspectRatio=\"none\">"
          << "<rect width=\"8\" height=\"8\" fill=\"#000000\"/><path shape-rendering=\"crispEdges\" fill=\""
          << ColourHex(colour) << "\" d=\"";
      for (int row = 0; row < 8; ++row) {
        const std::uint8_t bits = FillPatternRow(pattern, row);
        for (int column = 0; column < 8; ++column) {
          if (((bits >> (7 - column)) & 1) != 0) svg << 'M' << column << ' ' << row << "h1v1h-1z";
        }
      }
      svg << "\"/></pattern>\n";
    }
    svg << "</defs>\n";
  }

  // The viewBox's left and top: the viewport's edge pixels are centred on the
  // window's edges.
  double Left() const { return std::min<double>(map_.left, map_.right) - std::fabs(dxw_) / 2; }
  double Top() const { return std::min<double>(map_.top, map_.bottom) - std::fabs(dyw_) / 2; }

  // The window's first corner is at the top left: what runs the other way than SVG's
  // axes is mirrored.
  bool Mirrored() const { return map_.right < map_.left || map_.bottom < map_.top; }
  std::string Mirror() const {
    const bool flipX = map_.right < map_.left, flipY = map_.bottom < map_.top;
    Markup m;
    m << "matrix(" << (flipX ? -1 : 1) << " 0 0 " << (flipY ? -1 : 1) << ' ' << (flipX ? map_.left + map_.right : 0)
      << ' ' << (flipY ? map_.top + map_.bottom : 0) << ')';
    return m.Text();
  }

  const WorldWindow& w_;
  Rect map_, view_;  // the mapping window and the viewport it is shown in
  double dxw_ = 1, dyw_ = 1;  // world units a screen pixel, signed as the mapping runs
  double pixel_ = 1;          // world units a pixel, for widths
  WorldRect safe_{};
  Markup body_;
  std::set<std::pair<int, int>> patterns_;
};

}  // namespace

std::string DrawingSvg(const DrawingContents& contents, const WorldWindow& window, std::string_view title,
                       PatternTiles tiles) {
  SvgWriter writer(window);
  for (const DrawingItem& item : contents.items) writer.Item(item);
  return writer.Document(title, tiles);
}

}  // namespace lw
