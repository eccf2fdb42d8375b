/*
 * Runs the three attribute pickers through one loop, RunPicker. Each picker supplies a layout
 * table, a draw method and a pick method. RunPicker saves the screen under the window, draws the
 * window, then handles clicks. A click in the title strip drags the window, SHIFT closes it, and
 * any other click goes to the pick method. The pick method finds the swatch with SwatchUnderCursor
 * and records the attribute. The same layout feeds both the drawing and the hit tests, so changing
 * a grid moves both together. corner_ and savedAt_ are shared by the drawing, the drag and
 * CloseWindow.
 */
#include "tools/AttributePickers.h"

#include <new>
#include <vector>

#include "dialogs/DragWindow.h"
#include "document/DrawRecord.h"
#include "document/WorldWindow.h"
#include "tools/DrawingMessages.h"

namespace lw {

// Pattern and line style swatches are boxes; a colour swatch is the bounding box of
// its ellipse, so a click anywhere in that box picks it.
const AttributePickers::PickerLayout AttributePickers::kPatternLayout{
    .width = 200, .height = 130, .bodyHeight = 130, .hintTop = 110, .hintY = 115, .pointerBottom = 130,
    .title = "Pattern", .hint = "Click on Pattern",
    .swatches = {.columns = 6, .left = 10, .pitch = 30, .top = 30, .rowPitch = 40, .width = 30, .height = 30},
    .backgroundBytes = kLargeBackgroundBytes};
// The window is 126 high, but its body stops at 120. The hint strip from 110 down covers the gap.
const AttributePickers::PickerLayout AttributePickers::kLineStyleLayout{
    .width = 175, .height = 126, .bodyHeight = 120, .hintTop = 110, .hintY = 115, .pointerBottom = 120,
    .title = "Line Style", .hint = "Click on Style",
    .swatches = {.columns = 4, .left = 10, .pitch = 40, .top = 30, .rowPitch = 40, .width = 30, .height = 30},
    .backgroundBytes = kLargeBackgroundBytes};
// pointerBottom equals hintTop here, so the pointer stays out of the hint strip. In the pattern
// window the pointer may reach the foot.
const AttributePickers::PickerLayout AttributePickers::kColorLayout{
    .width = 215, .height = 121, .bodyHeight = 121, .hintTop = 105, .hintY = 110, .pointerBottom = 105,
    .title = "Drawing Color", .hint = "Click on Color",
    .swatches = {.columns = 8, .left = 10, .pitch = 25, .top = 25, .rowPitch = 40, .width = 20, .height = 30},
    .backgroundBytes = kColorBackgroundBytes};

// --- the three pickers ----------------------------------------------------------------

void AttributePickers::PatternPicker() {
  RunPicker({kPatternLayout, &AttributePickers::DrawPatternWindow, &AttributePickers::PickPattern});
}

void AttributePickers::LineStylePicker() {
  RunPicker({kLineStyleLayout, &AttributePickers::DrawLineStyleWindow, &AttributePickers::PickLineStyle});
}

void AttributePickers::ColorPicker() {
  RunPicker({kColorLayout, &AttributePickers::DrawColorWindow, &AttributePickers::PickColor});
}

void AttributePickers::RunPicker(const Picker& picker) {
  const PickerLayout& layout = picker.layout;
  // Each run opens at kOpen, wherever the last window was dragged.
  corner_ = kOpen;
  std::vector<std::uint8_t> background;
  try {
    // If the buffer cannot be had, the picker returns before it draws anything or limits the
    // pointer.
    background.resize(layout.backgroundBytes);
  } catch (const std::bad_alloc&) {
    dialogs_.ShowMessage("Error:", "Not enough memory", "for this window.", "", "");
    return;
  }
  // savedAt_ and corner_ are both handed to DragWindow along with the saved background.
  savedAt_ = ToViewport(graphics_, corner_);

  // The pointer is hidden while the screen is read, so its image is not saved into the background.
  screen_.HideMouse();
  graphics_.GetImage(corner_.x, corner_.y, corner_.x + layout.width, corner_.y + layout.height, background);
  screen_.ShowMouse();
  (this->*picker.draw)();

  bool selected = false;
  do {
    WaitForClickOrShift();
    // SHIFT is tested before position, so SHIFT held during a click closes the window even over a
    // swatch.
    if (screen_.ShiftDown()) {
      // Closes the window below, changing nothing.
    } else if (screen_.MouseIn(corner_.x, corner_.y, corner_.x + layout.width, corner_.y + kTitleHeight)) {
      // The title strip is the top kTitleHeight (17) pixels, across the whole width.
      DragWindow(screen_, clock_, corner_, layout.width, layout.height, background, savedAt_);
    } else {
      // A click that hits no swatch returns false, and the loop waits for the next one.
      selected = (this->*picker.pick)();
    }
  } while (!selected && !screen_.ShiftDown());
  CloseWindow(background);
}

// Either button counts as a click.
void AttributePickers::WaitForClickOrShift() {
  // A busy wait that polls both buttons and SHIFT.
  while (!screen_.LeftPressed() && !screen_.RightPressed() && !screen_.ShiftDown()) {
  }
}

void AttributePickers::CloseWindow(std::span<const std::uint8_t> background) {
  screen_.HideMouse();
  // Restores the saved image at the current corner_, which may have moved in a drag.
  graphics_.PutImage(corner_.x, corner_.y, background, kCopyPut);
  screen_.ShowMouse();
}

// --- the windows ------------------------------------------------------------------------

void AttributePickers::DrawPatternWindow() {
  DrawSwatchWindow(kPatternLayout);
  DrawPatternSwatches();
}

void AttributePickers::DrawLineStyleWindow() {
  DrawSwatchWindow(kLineStyleLayout);
  DrawLineStyleSwatches();
}

void AttributePickers::DrawSwatchWindow(const PickerLayout& layout) {
  // Each step paints over the one before: the strips cover the body's top and foot, and the outer
  // frame, drawn last, stays on top.
  DrawBody(layout.width, layout.bodyHeight);
  DrawTitleStrip(layout);
  DrawFrame(layout.width, layout.bodyHeight);
  DrawHintStrip(layout);
  DrawFrame(layout.width, layout.height);
  DrawHint(layout);
}

void AttributePickers::DrawColorWindow() {
  const PickerLayout& layout = kColorLayout;
  DrawBody(layout.width, layout.bodyHeight);
  // The colour set here is the colour DrawColorSwatches outlines its ellipses in.
  graphics_.SetColor(kBlack);
  DrawColorSwatches();
  DrawTitleStrip(layout);
  DrawHintStrip(layout);
  DrawFrame(layout.width, layout.height);
  DrawHint(layout);
}

void AttributePickers::DrawBody(int width, int height) {
  graphics_.SetFillStyle(kSolidFill, kWhite);
  screen_.MouseBar(corner_.x, corner_.y, corner_.x + width, corner_.y + height);
}

// The title strip also limits the pointer to the window above the hint strip.
void AttributePickers::DrawTitleStrip(const PickerLayout& layout) {
  graphics_.SetFillStyle(kSolidFill, kLightBlue);
  screen_.MouseBar(corner_.x, corner_.y, corner_.x + layout.width, corner_.y + kTitleHeight);
  graphics_.SetTextStyle(kDefaultFont, kHorizDir, 1);
  graphics_.SetColor(kYellow);
  graphics_.SetTextJustify(kCenterText, kTopText);
  screen_.MouseOutText(corner_.x + layout.TitleX(), corner_.y + 5, layout.title);
  // The pointer is held between the window's sides and above pointerBottom until something else
  // limits it.
  screen_.LimitMouse(corner_.x, corner_.x + layout.width, corner_.y, corner_.y + layout.pointerBottom);
}

void AttributePickers::DrawHintStrip(const PickerLayout& layout) {
  graphics_.SetFillStyle(kSolidFill, kLightGrey);
  screen_.MouseBar(corner_.x, corner_.y + layout.hintTop, corner_.x + layout.width, corner_.y + layout.height);
}

void AttributePickers::DrawFrame(int width, int height) {
  graphics_.SetColor(kBlack);
  screen_.MouseRectangle(corner_.x, corner_.y, corner_.x + width, corner_.y + height);
}

void AttributePickers::DrawHint(const PickerLayout& layout) {
  graphics_.SetColor(kBlack);
  graphics_.OutTextXY(corner_.x + layout.TitleX(), corner_.y + layout.hintY, layout.hint);
}

// Patterns 0-5 in the upper row, 6-11 in the lower, in yellow.
void AttributePickers::DrawPatternSwatches() {
  const SwatchGrid& grid = kPatternLayout.swatches;
  for (int i = 0; i < grid.columns; ++i) {
    // Because x2 = x1 + width and pitch equals width, neighbours share an edge: column 0 spans
    // 10..40 and column 1 spans 40..70.
    const int x1 = corner_.x + grid.Left(i), x2 = x1 + grid.width;
    const int upper = corner_.y + grid.Top(0), lower = corner_.y + grid.Top(1);
    // Column i shows pattern i above and pattern i + 6 below.
    graphics_.SetFillStyle(i, kYellow);
    screen_.MouseBar(x1, upper, x2, upper + grid.height);
    graphics_.SetFillStyle(i + grid.columns, kYellow);
    screen_.MouseBar(x1, lower, x2, lower + grid.height);
    graphics_.SetColor(kBlack);
    screen_.MouseRectangle(x1, upper, x2, upper + grid.height);
    screen_.MouseRectangle(x1, lower, x2, lower + grid.height);
  }
}

// Each style in normal width above and thick below, across the middle of its box.
void AttributePickers::DrawLineStyleSwatches() {
  const SwatchGrid& grid = kLineStyleLayout.swatches;
  // middle is 15 for the 30-high box.
  const int middle = grid.height / 2;
  graphics_.SetFillStyle(kSolidFill, kWhite);
  for (int i = 0; i < grid.columns; ++i) {
    const int x1 = corner_.x + grid.Left(i), x2 = x1 + grid.width;
    const int upper = corner_.y + grid.Top(0), lower = corner_.y + grid.Top(1);
    screen_.MouseBar(x1, upper, x2, upper + grid.height);
    screen_.MouseBar(x1, lower, x2, lower + grid.height);
    graphics_.SetColor(kBlack);
    // Reset on each pass, because the last column left a thick, styled line set.
    graphics_.SetLineStyle(kSolidLine, 0, kNormalWidth);
    screen_.MouseRectangle(x1, upper, x2, upper + grid.height);
    screen_.MouseRectangle(x1, lower, x2, lower + grid.height);
    graphics_.SetLineStyle(i, 0, kNormalWidth);
    screen_.MouseLine(x1, upper + middle, x2, upper + middle);
    graphics_.SetLineStyle(i, 0, kThickWidth);
    screen_.MouseLine(x1, lower + middle, x2, lower + middle);
  }
}

// Colours 0-7 in the upper row, 8-15 in the lower, outlined in the current colour,
// each the ellipse that fills its box.
void AttributePickers::DrawColorSwatches() {
  const SwatchGrid& grid = kColorLayout.swatches;
  // For the 20 by 30 box the radii are 10 and 15, so each ellipse exactly fills its box.
  const int radiusX = grid.width / 2, radiusY = grid.height / 2;
  for (int i = 0; i < grid.columns; ++i) {
    const int centre = corner_.x + grid.Left(i) + radiusX;
    // Column i shows colour i above and colour i + 8 below.
    graphics_.SetFillStyle(kSolidFill, i);
    screen_.MouseFillEllipse(centre, corner_.y + grid.Top(0) + radiusY, radiusX, radiusY);
    graphics_.SetFillStyle(kSolidFill, i + grid.columns);
    screen_.MouseFillEllipse(centre, corner_.y + grid.Top(1) + radiusY, radiusX, radiusY);
  }
}

// --- the choices ----------------------------------------------------------------------

bool AttributePickers::PickPattern() {
  const int value = SwatchUnderCursor(kPatternLayout.swatches, true);
  if (value < 0) return false;
  // A failed Record still ends the picker (true), but leaves the current pattern unchanged.
  if (Record(IntegerRecord(codes::kPattern, value))) drawing_.Attributes().FillPattern = value;
  return true;
}

// The upper row in normal width, the lower thick.
bool AttributePickers::PickLineStyle() {
  const SwatchGrid& grid = kLineStyleLayout.swatches;
  const int hit = SwatchUnderCursor(grid, true);
  if (hit < 0) return false;
  // With 4 columns, hit 6 is row 1, column 2: style 2 at thick width.
  const int style = hit % grid.columns;
  const int width = hit < grid.columns ? kNormalWidth : kThickWidth;
  if (Record(IntegerRecord(codes::kLineStyle, style, 0, width))) {
    DrawAttributes& attributes = drawing_.Attributes();
    attributes.LineStyle = style;
    attributes.Thickness = width;
  }
  return true;
}

// No highlight: the window closes on the colour chosen.
bool AttributePickers::PickColor() {
  const int color = SwatchUnderCursor(kColorLayout.swatches, false);
  if (color < 0) return false;
  if (Record(IntegerRecord(codes::kColor, color))) drawing_.Attributes().Color = color;
  return true;
}

int AttributePickers::SwatchUnderCursor(const SwatchGrid& grid, bool highlight) {
  // With the corner at (100,100), the pattern grid and the cursor at (145,180): column 1 spans
  // 140..170, row 1 spans 170..200, so 1 + 6 × 1 = 7 is returned.
  for (int i = 0; i < grid.columns; ++i) {
    const int x1 = corner_.x + grid.Left(i), x2 = x1 + grid.width;
    for (int row = 0; row < 2; ++row) {
      const int y1 = corner_.y + grid.Top(row), y2 = y1 + grid.height;
      if (!screen_.MouseIn(x1, y1, x2, y2)) {
        continue;
      }
      // Shown only until the window closes, right after.
      if (highlight) {
        graphics_.SetLineStyle(kSolidLine, 0, kThickWidth);
        graphics_.SetColor(kLightBlue);
        screen_.MouseRectangle(x1, y1, x2, y2);
      }
      return i + grid.columns * row;
    }
  }
  return -1;
}

bool AttributePickers::Record(const DrawRecord& record) {
  // The single record is passed as a one-element span.
  return AppendToDrawing(drawing_, dialogs_, std::span<const DrawRecord>(&record, 1));
}

}  // namespace lw
