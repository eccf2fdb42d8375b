#pragma once
// The geometry the shape tools apply while a shape is placed: the right button's
// constraints and the ellipse's rubber band. All points are drawing-viewport pixels.

#include <array>

#include "graphics/Graphics.h"

namespace lw {

// The line's end moved so the line from `start` is horizontal when it runs more
// sideways than up or down, otherwise vertical (a tie, zero length included, gives a
// vertical line).
Point SnapToAxis(Point start, Point end);
// The far corner of the square on the first corner, in the direction of the second,
// with the larger side.
Point MakeSquare(Point first, Point second);
// The radius point moved onto the diagonal on which both radii are equal, keeping the
// larger distance and its sign.
Point MakeCircular(Point centre, Point radius);

// cos(i / 10) and sin(i / 10) for i = 0 to 64.
struct EllipseTables {
  static constexpr int kEntries = 65;
  EllipseTables();
  std::array<double, kEntries> CosTable{};
  std::array<double, kEntries> SinTable{};
};

// The rubber band's polygon: 22 points, every third table entry, counter-clockwise
// on the screen from the point right of the centre; the last lies just past the first.
inline constexpr int kPreviewPoints = 22;
std::array<Point, kPreviewPoints> EllipsePreviewPoints(const EllipseTables& tables, int cx, int cy, int px, int py);

}  // namespace lw
