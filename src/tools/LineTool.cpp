/*
 * Places straight lines. A press fixes the start, a dotted XOR band follows the cursor, the right
 * button snaps the line horizontal or vertical, and a left click stores both ends as one item
 * before drawing the line with the drawing's pen. Shift drops the line in progress and ends the
 * tool.
 */
#include "tools/DrawTools.h"

namespace lw {

void DrawTools::LineTool() {
  do {
    UseDrawingViewport();
    panel_.ShowPrompt("Pick starting point of line, or press SHIFT to abort");
    while (!screen_.ShiftDown() && !screen_.LeftPressed() && !screen_.RightPressed()) {
    }
    const Point start = steps_.StartBand();
    Point last = steps_.CursorInView();
    Point end = last;
    bool placed = false;
    steps_.DrawSolidStartMarker(start);

    panel_.ShowPrompt("Release button.");
    steps_.WaitWhileLeftUnlessShift();
    panel_.ShowPrompt("Click left button to complete line.  Right button makes line vert./horiz.");
    while (!screen_.LeftPressed() && !screen_.ShiftDown()) {
      placed = true;
      last = steps_.RubberBandStep([&] { screen_.MouseLine(start.x, start.y, end.x, end.y); },
                                   [&] { return !screen_.ShiftDown() && !screen_.LeftPressed() && steps_.CursorAt(last); },
                                   0);
      end = last;
      // For example, start (10,10) and end (50,20) give dx 40 and dy 10, so the end becomes
      // (50,10).
      if (screen_.RightPressed()) end = SnapToAxis(start, end);
    }
    if (screen_.ShiftDown()) placed = false;

    // The band's white XOR pen is still current.
    steps_.DrawSolidStartMarker(start);
    UseDrawingPen();
    // Stored first, so the screen never shows a line the file does not hold.
    if (placed && StoreTwoPoints(codes::kLine, codes::kBlank, start, end)) {
      screen_.MouseLine(start.x, start.y, end.x, end.y);
    }
    // Waits until both buttons are up, so the finishing click does not begin a new line.
    while ((screen_.LeftPressed() || screen_.RightPressed()) && !screen_.ShiftDown()) {
    }
  } while (!screen_.ShiftDown());
  FinishTool();
}

}  // namespace lw
