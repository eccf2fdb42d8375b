#include "tools/AttributePickers.h"

#include <new>
#include <vector>

#include "dialogs/DragWindow.h"
#include "document/DrawRecord.h"
#include "document/WorldWindow.h"
#include "tools/DrawingMessages.h"

namespace lw {

namespace {

constexpr int kPatternColumns = 6, kStyleColumns = 4, kColorColumns = 8;
constexpr int kSwatchSize = 30;
constexpr int kColorRadiusX = 10, kColorRadiusY = 15;

}  // namespace

// --- the three pickers ----------------------------------------------------------------

void AttributePickers::PatternPicker() {
  RunPicker({200, 130, kLargeBackgroundBytes, &AttributePickers::DrawPatternWindow, &AttributePickers::PickPattern});
}

void AttributePickers::LineStylePicker() {
  RunPicker(
      {175, 126, kLargeBackgroundBytes, &AttributePickers::DrawLineStyleWindow, &AttributePickers::PickLineStyle});
}

void AttributePickers::ColorPicker() {
  RunPicker({215, 121, kColorBackgroundBytes, &AttributePickers::DrawColorWindow, &AttributePickers::PickColor});
}

void AttributePickers::RunPicker(const Picker& picker) {
  wx_ = kOpenX;
  wy_ = kOpenY;
  std::vector<std::uint8_t> background;
  try {
    background.resize(picker.backgroundBytes);
  } catch (const std::bad_alloc&) {
    dialogs_.ShowMessage("Error:", "Not enough memory", "for this window.", "", "");
    return;
  }
  const ScreenPoint origin = ToViewport(graphics_, {wx_, wy_});
  ox_ = origin.x;
  oy_ = origin.y;

  screen_.HideMouse();
  graphics_.GetImage(wx_, wy_, wx_ + picker.width, wy_ + picker.height, background);
  screen_.ShowMouse();
  (this->*picker.draw)();

  bool selected = false;
  do {
    WaitForClickOrShift();
    if (screen_.ShiftDown()) {
      // Closes the window below, changing nothing.
    } else if (screen_.MouseIn(wx_, wy_, static_cast<std::int16_t>(wx_ + picker.width),
                               static_cast<std::int16_t>(wy_ + kTitleHeight))) {
      DragWindow(screen_, clock_, wx_, wy_, picker.width, picker.height, background, ox_, oy_);
    } else {
      selected = (this->*picker.pick)();
    }
  } while (!selected && !screen_.ShiftDown());
  CloseWindow(background);
}

// Either button counts as a click.
void AttributePickers::WaitForClickOrShift() {
  while (!screen_.LeftPressed() && !screen_.RightPressed() && !screen_.ShiftDown()) {
  }
}

void AttributePickers::CloseWindow(std::span<const std::uint8_t> background) {
  screen_.HideMouse();
  graphics_.PutImage(wx_, wy_, background, kCopyPut);
  screen_.ShowMouse();
}

// --- the windows ------------------------------------------------------------------------

void AttributePickers::DrawPatternWindow() {
  DrawSwatchWindow({.width = 200, .bodyHeight = 130, .height = 130, .title = "Pattern", .hint = "Click on Pattern"});
  DrawPatternSwatches();
}

void AttributePickers::DrawLineStyleWindow() {
  DrawSwatchWindow({.width = 175, .bodyHeight = 120, .height = 126, .title = "Line Style", .hint = "Click on Style"});
  DrawLineStyleSwatches();
}

// Title and hint are centred; the title strip limits the pointer to the body.
void AttributePickers::DrawSwatchWindow(const SwatchWindow& window) {
  const int middle = window.width / 2;
  DrawBody(window.width, window.bodyHeight);
  DrawTitleStrip(window.width, middle, window.title, window.width, window.bodyHeight);
  DrawFrame(window.width, window.bodyHeight);
  DrawHintStrip(window.width, 110, window.height);
  DrawFrame(window.width, window.height);
  DrawHint(middle, 115, window.hint);
}

void AttributePickers::DrawColorWindow() {
  DrawBody(215, 121);
  graphics_.SetColor(kBlack);
  DrawColorSwatches();
  DrawTitleStrip(215, 107, "Drawing Color", 215, 105);
  DrawHintStrip(215, 105, 121);
  DrawFrame(215, 121);
  DrawHint(107, 110, "Click on Color");
}

void AttributePickers::DrawBody(int width, int height) {
  graphics_.SetFillStyle(kSolidFill, kWhite);
  screen_.MouseBar(wx_, wy_, wx_ + width, wy_ + height);
}

void AttributePickers::DrawTitleStrip(int width, int titleX, std::string_view title, int mouseRight,
                                      int mouseBottom) {
  graphics_.SetFillStyle(kSolidFill, kLightBlue);
  screen_.MouseBar(wx_, wy_, wx_ + width, wy_ + kTitleHeight);
  graphics_.SetTextStyle(kDefaultFont, kHorizDir, 1);
  graphics_.SetColor(kYellow);
  graphics_.SetTextJustify(kCenterText, kTopText);
  screen_.MouseOutText(wx_ + titleX, wy_ + 5, title);
  screen_.LimitMouse(static_cast<std::uint16_t>(wx_), static_cast<std::uint16_t>(wx_ + mouseRight),
                     static_cast<std::uint16_t>(wy_), static_cast<std::uint16_t>(wy_ + mouseBottom));
}

void AttributePickers::DrawHintStrip(int width, int top, int bottom) {
  graphics_.SetFillStyle(kSolidFill, kLightGrey);
  screen_.MouseBar(wx_, wy_ + top, wx_ + width, wy_ + bottom);
}

void AttributePickers::DrawFrame(int width, int height) {
  graphics_.SetColor(kBlack);
  screen_.MouseRectangle(wx_, wy_, wx_ + width, wy_ + height);
}

void AttributePickers::DrawHint(int hintX, int hintY, std::string_view hint) {
  graphics_.SetColor(kBlack);
  graphics_.OutTextXY(wx_ + hintX, wy_ + hintY, hint);
}

// Patterns 0-5 in the upper row, 6-11 in the lower, in yellow.
void AttributePickers::DrawPatternSwatches() {
  for (int i = 0; i < kPatternColumns; ++i) {
    const int a = wx_ + kSwatchSize * i + 10;
    graphics_.SetFillStyle(i, kYellow);
    screen_.MouseBar(a, wy_ + 30, a + kSwatchSize, wy_ + 60);
    graphics_.SetFillStyle(i + kPatternColumns, kYellow);
    screen_.MouseBar(a, wy_ + 70, a + kSwatchSize, wy_ + 100);
    graphics_.SetColor(kBlack);
    screen_.MouseRectangle(a, wy_ + 30, a + kSwatchSize, wy_ + 60);
    screen_.MouseRectangle(a, wy_ + 70, a + kSwatchSize, wy_ + 100);
  }
}

// Each style in normal width above and thick below.
void AttributePickers::DrawLineStyleSwatches() {
  graphics_.SetFillStyle(kSolidFill, kWhite);
  for (int i = 0; i < kStyleColumns; ++i) {
    const int a = wx_ + 40 * i + 10;
    screen_.MouseBar(a, wy_ + 30, a + kSwatchSize, wy_ + 60);
    screen_.MouseBar(a, wy_ + 70, a + kSwatchSize, wy_ + 100);
    graphics_.SetColor(kBlack);
    graphics_.SetLineStyle(kSolidLine, 0, kNormalWidth);
    screen_.MouseRectangle(a, wy_ + 30, a + kSwatchSize, wy_ + 60);
    screen_.MouseRectangle(a, wy_ + 70, a + kSwatchSize, wy_ + 100);
    graphics_.SetLineStyle(i, 0, kNormalWidth);
    screen_.MouseLine(a, wy_ + 45, a + kSwatchSize, wy_ + 45);
    graphics_.SetLineStyle(i, 0, kThickWidth);
    screen_.MouseLine(a, wy_ + 85, a + kSwatchSize, wy_ + 85);
  }
}

// Colours 0-7 in the upper row, 8-15 in the lower, outlined in the current colour.
void AttributePickers::DrawColorSwatches() {
  for (int i = 0; i < kColorColumns; ++i) {
    const int c = wx_ + 25 * i + 20;
    graphics_.SetFillStyle(kSolidFill, i);
    screen_.MouseFillEllipse(c, wy_ + 40, kColorRadiusX, kColorRadiusY);
    graphics_.SetFillStyle(kSolidFill, i + kColorColumns);
    screen_.MouseFillEllipse(c, wy_ + 80, kColorRadiusX, kColorRadiusY);
  }
}

// --- the choices ----------------------------------------------------------------------
// Column by column from the left, the upper swatch first: a column shared by two
// swatches goes to the left one.

bool AttributePickers::PickPattern() {
  for (int i = 0; i < kPatternColumns; ++i) {
    const int a = kSwatchSize * i + 10;
    for (const auto& [top, value] : {std::pair{30, i}, std::pair{70, i + kPatternColumns}}) {
      if (!OnSwatch(a, top, a + kSwatchSize, top + kSwatchSize)) continue;
      Highlight(a, top, a + kSwatchSize, top + kSwatchSize);
      if (Record(IntegerRecord(codes::kPattern, static_cast<std::uint16_t>(value)))) {
        drawing_.Attributes().FillPattern = static_cast<std::uint16_t>(value);
      }
      return true;
    }
  }
  return false;
}

bool AttributePickers::PickLineStyle() {
  for (int i = 0; i < kStyleColumns; ++i) {
    const int a = 40 * i + 10;
    for (const auto& [top, thickness] : {std::pair{30, kNormalWidth}, std::pair{70, kThickWidth}}) {
      if (!OnSwatch(a, top, a + kSwatchSize, top + kSwatchSize)) continue;
      Highlight(a, top, a + kSwatchSize, top + kSwatchSize);
      const auto style = static_cast<std::uint16_t>(i);
      const auto width = static_cast<std::uint16_t>(thickness);
      if (Record(IntegerRecord(codes::kLineStyle, style, 0, width))) {
        DrawAttributes& attributes = drawing_.Attributes();
        attributes.LineStyle = style;
        attributes.Thickness = width;
      }
      return true;
    }
  }
  return false;
}

// A swatch is hit anywhere in its ellipse's bounding box; no highlight.
bool AttributePickers::PickColor() {
  for (int i = 0; i < kColorColumns; ++i) {
    const int c = 25 * i + 20;
    for (const auto& [centre, color] : {std::pair{40, i}, std::pair{80, i + kColorColumns}}) {
      if (!OnSwatch(c - kColorRadiusX, centre - kColorRadiusY, c + kColorRadiusX, centre + kColorRadiusY)) continue;
      if (Record(IntegerRecord(codes::kColor, static_cast<std::uint16_t>(color)))) {
        drawing_.Attributes().Color = static_cast<std::int16_t>(color);
      }
      return true;
    }
  }
  return false;
}

bool AttributePickers::OnSwatch(int x1, int y1, int x2, int y2) {
  return screen_.MouseIn(static_cast<std::int16_t>(wx_ + x1), static_cast<std::int16_t>(wy_ + y1),
                         static_cast<std::int16_t>(wx_ + x2), static_cast<std::int16_t>(wy_ + y2));
}

// Shown only until the window closes, right after.
void AttributePickers::Highlight(int x1, int y1, int x2, int y2) {
  graphics_.SetLineStyle(kSolidLine, 0, kThickWidth);
  graphics_.SetColor(kLightBlue);
  screen_.MouseRectangle(wx_ + x1, wy_ + y1, wx_ + x2, wy_ + y2);
}

bool AttributePickers::Record(const DrawRecord& record) {
  return AppendToDrawing(drawing_, dialogs_, std::span<const DrawRecord>(&record, 1));
}

}  // namespace lw
