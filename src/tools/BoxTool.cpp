/*
 * Runs BOX and BAR. Each pass waits for a first click, then rubber-bands a rectangle from it until
 * the left button is pressed again. It stores the two corners in the drawing and draws the box
 * there. Passes repeat until SHIFT. Holding the right button squares the rectangle.
 */
#include "tools/DrawTools.h"

namespace lw {

void DrawTools::BoxTool(bool filled) {
  do {
    panel_.ShowPrompt("Pick starting point of rectangle, or press SHIFT to abort");
    UseDrawingViewport();
    while (!screen_.ShiftDown() && !screen_.LeftPressed()) {
    }
    const Point first = steps_.StartBand();
    Point last = steps_.CursorInView();
    Point second = last;
    steps_.DrawSolidStartMarker(first);
    bool placed = false;

    panel_.ShowPrompt("Release button.");
    steps_.WaitWhileLeftUnlessShift();
    panel_.ShowPrompt("Click left button when rectangle is correct.  Right button makes it square.");
    while (!screen_.LeftPressed() && !screen_.ShiftDown()) {
      // placed stays false if the second click comes before any rubber-band step, so nothing is
      // stored.
      placed = true;
      last = steps_.RubberBandStep(
          [&] { screen_.MouseRectangle(first.x, first.y, second.x, second.y); },
          [&] {
            return !screen_.LeftPressed() && steps_.CursorAt(last) && !screen_.RightPressed() && !screen_.ShiftDown();
          },
          kRubberBandPauseMs);
      second = last;
      // Squaring changes the corner that is stored and the one the next band step draws.
      if (screen_.RightPressed()) second = MakeSquare(first, second);
    }
    if (screen_.ShiftDown()) placed = false;

    steps_.DrawSolidStartMarker(first);
    // Even an abandoned box leaves copy mode and the drawing's line and colour
    // current (not its fill); a placed one takes all its attributes.
    graphics_.SetWriteMode(kCopyPut);
    const DrawAttributes& a = drawing_.Attributes();
    graphics_.SetLineStyle(a.LineStyle, a.LinePattern, a.Thickness);
    graphics_.SetColor(a.Color);
    if (placed) {
      a.ApplyAttributes(graphics_);
      // The box appears on screen only once the drawing has stored it.
      if (StoreTwoPoints(codes::kBox, filled ? codes::kFilled : codes::kBlank, first, second)) {
        if (filled) {
          screen_.MouseBar(first.x, first.y, second.x, second.y);
        } else {
          screen_.MouseRectangle(first.x, first.y, second.x, second.y);
        }
      }
    }
    // Waits for both buttons to be released, so the closing click does not start the next box.
    while ((screen_.RightPressed() || screen_.LeftPressed()) && !screen_.ShiftDown()) {
    }
  } while (!screen_.ShiftDown());
  FinishTool();
}

}  // namespace lw
