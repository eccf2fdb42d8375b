/*
 * Places ellipses with the mouse. A press fixes the centre, the rubber band follows the cursor as
 * the radius point, the right button forces a circle, and a left click stores the centre and
 * radius point as one item before drawing it. The tool repeats, shape after shape, until Shift is
 * down at the end of one. Each preview step draws a cross and a 22-point polygon, then draws them
 * again in XOR mode, so every step erases itself.
 */
#include <algorithm>
#include <cstdlib>

#include "tools/DrawTools.h"

namespace lw {

void DrawTools::EllipseTool(bool filled) {
  // The cos and sin tables are built once per run of the tool and shared by every preview step.
  const EllipseTables tables;
  do {
    UseDrawingViewport();
    panel_.ShowPrompt("Pick a point for the center of the ellipse, or press SHIFT to abort");
    while (!screen_.LeftPressed() && !screen_.ShiftDown()) {
    }
    // This tool's band is solid.
    const Point centre = steps_.StartBand(kSolidLine);
    Point last = steps_.CursorInView();
    Point radius = last;
    // Drawn in XOR mode here and drawn again after the band loop, which removes the marker before
    // the pen changes.
    steps_.DrawStartMarker(centre);

    panel_.ShowPrompt("Release button.");
    steps_.WaitWhileLeftUnlessShift();
    panel_.ShowPrompt("Click left button when ellipse is correct. Right button makes it circular.");
    while (!screen_.LeftPressed() && !screen_.ShiftDown()) {
      auto preview = [&] { EllipsePreview(tables, centre.x, centre.y, radius.x, radius.y); };
      last = steps_.RubberBandStep(
          preview,
          [&] {
            return !screen_.RightPressed() && !screen_.ShiftDown() && !screen_.LeftPressed() && steps_.CursorAt(last);
          },
          kRubberBandPauseMs);
      radius = last;
      // While the right button is held, the radius point is snapped and the cursor is moved onto
      // it, so band and mouse agree. For example, centre (100,100) and cursor (130,110) give dx 30
      // and dy 10, so the radius becomes (130,130).
      if (screen_.RightPressed()) {
        do {
          radius = MakeCircular(centre, radius);
          last = radius;
          MoveCursorOnto(radius);
          last = steps_.RubberBandStep(
              preview,
              [&] {
                return !screen_.LeftPressed() && !screen_.ShiftDown() && screen_.RightPressed() && steps_.CursorAt(last);
              },
              kRubberBandPauseMs);
          radius = last;
          // Snapped again, since the cursor may have moved while the band was shown.
          radius = MakeCircular(centre, radius);
          last = radius;
        } while (screen_.RightPressed() && !screen_.LeftPressed() && !screen_.ShiftDown());
      }
    }
    steps_.DrawStartMarker(centre);
    UseDrawingPen();
    // Only a left click stores the ellipse; Shift alone ends the band loop without storing.
    const bool placed = screen_.LeftPressed();
    if (placed && StoreTwoPoints(codes::kEllipse, filled ? codes::kFilled : codes::kBlank, centre, radius)) {
      // The radii are absolute offsets, so a radius point left of or above the centre gives the
      // same ellipse.
      const int rx = std::abs(radius.x - centre.x);
      const int ry = std::abs(radius.y - centre.y);
      if (filled) {
        screen_.MouseFillEllipse(centre.x, centre.y, rx, ry);
      } else {
        screen_.MouseEllipse(centre.x, centre.y, 0, 360, rx, ry);
      }
    }
    // Waits for release so the same click does not start the next ellipse.
    while (screen_.LeftPressed()) {
    }
  } while (!screen_.ShiftDown());
  FinishTool();
}

void DrawTools::MoveCursorOnto(Point p) {
  const Rect view = drawing_.Window().Viewport();
  const int x = view.left + p.x;
  const int y = view.top + p.y;
  // The driver takes no point left of or above the screen; the cursor then stays
  // where it is and the rubber band follows the constrained point all the same.
  if (x < 0 || y < 0) return;
  screen_.MoveMouse(std::min(x, 0xFFFF), std::min(y, 0xFFFF));
}

void DrawTools::EllipsePreview(const EllipseTables& tables, int cx, int cy, int px, int py) {
  // The cross reaches 30 pixels each side of the radius point. MoveTo then sets the polygon's
  // start without drawing, and MouseLineTo joins the remaining points.
  screen_.MouseLine(px - 30, py, px + 30, py);
  screen_.MouseLine(px, py - 30, px, py + 30);
  const auto points = EllipsePreviewPoints(tables, cx, cy, px, py);
  graphics_.MoveTo(points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) screen_.MouseLineTo(points[i].x, points[i].y);
}

}  // namespace lw
