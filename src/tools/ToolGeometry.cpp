#include "tools/ToolGeometry.h"

#include <cmath>
#include <cstdlib>

#include "document/WorldWindow.h"

namespace lw {

void SnapToAxis(int x1, int y1, int& x2, int& y2) {
  if (std::abs(x2 - x1) > std::abs(y2 - y1)) {
    y2 = y1;
  } else {
    x2 = x1;
  }
}

void MakeSquare(int x1, int y1, int& x2, int& y2) {
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  if (dx > dy) {
    y2 = y2 - y1 > 0 ? y1 + dx : y1 - dx;
  } else {
    x2 = x2 - x1 > 0 ? x1 + dy : x1 - dy;
  }
}

void MakeCircular(int cx, int cy, int& px, int& py) {
  const int dx = px - cx;
  const int dy = py - cy;
  if (std::abs(dx) < std::abs(dy)) {
    px = cx + dy;
  } else {
    py = cy + dx;
  }
}

EllipseTables::EllipseTables() {
  for (int i = 0; i < kEntries; ++i) {
    CosTable[i] = std::cos(i / 10.0);
    SinTable[i] = std::sin(i / 10.0);
  }
}

std::array<Point, kPreviewPoints> EllipsePreviewPoints(const EllipseTables& tables, int cx, int cy, int px, int py) {
  const double rx = std::abs(px - cx);
  const double ry = std::abs(py - cy);
  std::array<Point, kPreviewPoints> points;
  for (int k = 0; k < kPreviewPoints; ++k) {
    const int i = 3 * k;
    points[k] = {static_cast<int>(RoundHalfAway(cx + rx * tables.CosTable[i])),
                 static_cast<int>(RoundHalfAway(cy - ry * tables.SinTable[i]))};
  }
  return points;
}

}  // namespace lw
