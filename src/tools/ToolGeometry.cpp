/*
 * Integer geometry for the right-button constraints, and the table-driven points of the ellipse
 * preview.
 */
#include "tools/ToolGeometry.h"

#include <cmath>
#include <cstdlib>

#include "document/WorldWindow.h"

namespace lw {

Point SnapToAxis(Point start, Point end) {
  if (std::abs(end.x - start.x) > std::abs(end.y - start.y)) return {end.x, start.y};
  return {start.x, end.y};
}

Point MakeSquare(Point first, Point second) {
  const int dx = std::abs(second.x - first.x);
  const int dy = std::abs(second.y - first.y);
  // For example, first (0,0) and second (30,-10) give dx 30 and dy 10, with y going negative, so
  // the corner is (30,-30).
  if (dx > dy) return {second.x, second.y - first.y > 0 ? first.y + dx : first.y - dx};
  return {second.x - first.x > 0 ? first.x + dy : first.x - dy, second.y};
}

Point MakeCircular(Point centre, Point radius) {
  const int dx = radius.x - centre.x;
  const int dy = radius.y - centre.y;
  // The larger offset is used on both axes with its own sign. For example, centre (0,0) and radius
  // (-5,20) give (20,20).
  if (std::abs(dx) < std::abs(dy)) return {centre.x + dy, radius.y};
  return {radius.x, centre.y + dx};
}

EllipseTables::EllipseTables() {
  for (int i = 0; i < kEntries; ++i) {
    // Angles step by 0.1 radian, so the 65 entries reach 6.4, just past a full turn.
    CosTable[i] = std::cos(i / 10.0);
    SinTable[i] = std::sin(i / 10.0);
  }
}

std::array<Point, kPreviewPoints> EllipsePreviewPoints(const EllipseTables& tables, int cx, int cy, int px, int py) {
  const double rx = std::abs(px - cx);
  const double ry = std::abs(py - cy);
  std::array<Point, kPreviewPoints> points;
  for (int k = 0; k < kPreviewPoints; ++k) {
    // Every third entry, 0.3 radian apart; k = 21 uses entry 63 (angle 6.3), just past the start
    // point.
    const int i = 3 * k;
    points[k] = {static_cast<int>(RoundHalfAway(cx + rx * tables.CosTable[i])),
                 static_cast<int>(RoundHalfAway(cy - ry * tables.SinTable[i]))};
  }
  return points;
}

}  // namespace lw
