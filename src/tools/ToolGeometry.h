#pragma once
// The geometry the shape tools apply while a shape is placed: the right button's
// constraints and the ellipse's rubber band. All points are drawing-viewport pixels.

#include <array>

#include "graphics/Graphics.h"

namespace lw {

// Makes the line horizontal when it runs more sideways than up or down, otherwise
// vertical (a tie, zero length included, gives a vertical line).
void SnapToAxis(int x1, int y1, int& x2, int& y2);
// The square on the first corner, in the direction of the second, with the larger side.
void MakeSquare(int x1, int y1, int& x2, int& y2);
// Moves the radius point onto the diagonal on which both radii are equal, keeping the
// larger distance and its sign.
void MakeCircular(int cx, int cy, int& px, int& py);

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
