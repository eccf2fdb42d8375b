/*
 * Implements the drawing helpers the icon pictures share: primitives that set the pen and fill
 * they use before each Graphics call, and composite pictures built from those primitives. Because
 * each primitive sets its own colour, thickness, line style and fill, a picture does not depend on
 * what an earlier call left behind. Pencil, Arrow and Stick lay their corners out along a unit
 * direction with Offset, so one outline works at any angle.
 */
#include "IconKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace lw::assets {

namespace {

// The span points into the initializer list's backing array, which lives only until the caller's
// full expression ends, so it must be used at once, as the Shape and Polyline overloads do.
std::span<const Point> AsSpan(std::initializer_list<Point> points) { return {points.begin(), points.size()}; }

// A point `along` pixels down the axis (ux, uy) from `origin` and `across` pixels to
// its right-hand side, rounded to the pixel grid.
Point Offset(Point origin, double ux, double uy, double along, double across) {
  // Example: origin (10, 10), axis (0, 1), along 5, across 2 gives x = 10 - 1 * 2 = 8 and y = 10 +
  // 5 = 15.
  return {static_cast<int>(std::lround(origin.x + ux * along - uy * across)),
          static_cast<int>(std::lround(origin.y + uy * along + ux * across))};
}

}  // namespace

void UsePen(Graphics& g, int colour, int thickness, int style) {
  g.SetColor(colour);
  g.SetLineStyle(style, 0, thickness);
}

void Segment(Graphics& g, Point a, Point b, int colour, int thickness) {
  UsePen(g, colour, thickness);
  g.Line(a.x, a.y, b.x, b.y);
}

void Shape(Graphics& g, std::initializer_list<Point> points, int fill, int outline) {
  Shape(g, AsSpan(points), fill, outline);
}

void Shape(Graphics& g, std::span<const Point> points, int fill, int outline) {
  UsePen(g, outline);
  g.SetFillStyle(kSolidFill, fill);
  g.FillPoly(points);
}

void Polyline(Graphics& g, std::initializer_list<Point> points, int colour, int thickness) {
  Polyline(g, AsSpan(points), colour, thickness);
}

void Polyline(Graphics& g, std::span<const Point> points, int colour, int thickness) {
  UsePen(g, colour, thickness);
  g.DrawPoly(points);
}

void Panel(Graphics& g, int x1, int y1, int x2, int y2, int fill, int outline) {
  g.SetFillStyle(kSolidFill, fill);
  g.Bar(x1, y1, x2, y2);
  UsePen(g, outline);
  g.Rectangle(x1, y1, x2, y2);
}

void Disc(Graphics& g, int x, int y, int rx, int ry, int fill, int outline) {
  UsePen(g, outline);
  g.SetFillStyle(kSolidFill, fill);
  g.FillEllipse(x, y, rx, ry);
}

void Ring(Graphics& g, int x, int y, int rx, int ry, int colour, int thickness) {
  UsePen(g, colour, thickness);
  g.Ellipse(x, y, 0, 360, rx, ry);
}

void Pencil(Graphics& g, Point tip, double dx, double dy, int length) {
  const double norm = std::hypot(dx, dy);
  const double ux = dx / norm, uy = dy / norm;
  // Measured from the tip along the axis: the cone runs 0 to 6, the body 6 to length - 5, the
  // metal band two pixels after that, and the eraser to the end. With the default 24 that is 0-6,
  // 6-19, 19-21 and 21-24, each 7 pixels across.
  const double cone = 6, ferrule = length - 5.0, half = 3;
  auto at = [&](double along, double across) { return Offset(tip, ux, uy, along, across); };
  // Body, then the sharpened wood, then the lead, then the eraser and its metal band.
  Shape(g, {at(cone, -half), at(ferrule, -half), at(ferrule, half), at(cone, half)}, kYellow, kBlack);
  Segment(g, at(cone + 1, 0), at(ferrule - 1, 0), kBrown);
  Shape(g, {at(0, 0), at(cone, -half), at(cone, half)}, kWhite, kBlack);
  Shape(g, {at(0, 0), at(2.5, -1.2), at(2.5, 1.2)}, kBlack, kBlack);
  Shape(g, {at(ferrule, -half), at(ferrule + 2, -half), at(ferrule + 2, half), at(ferrule, half)}, kLightGrey,
        kBlack);
  Shape(g, {at(ferrule + 2, -half), at(length, -half), at(length, half), at(ferrule + 2, half)}, kLightRed,
        kBlack);
}

void Sheet(Graphics& g, int x1, int y1, int x2, int y2, int lines) {
  const int fold = 6;
  Shape(g, {{x1, y1}, {x2 - fold, y1}, {x2, y1 + fold}, {x2, y2}, {x1, y2}}, kWhite, kBlack);
  Shape(g, {{x2 - fold, y1}, {x2 - fold, y1 + fold}, {x2, y1 + fold}}, kLightGrey, kBlack);
  for (int i = 0; i < lines; ++i) {
    // Text lines start 9 pixels below the top and run 3 apart, stopping once a line would come
    // within 3 pixels of the bottom. Every second line ends 4 pixels short. For y1 = 2 they fall
    // at 11, 14 and 17.
    const int y = y1 + fold + 3 + 3 * i;
    if (y > y2 - 3) break;
    Segment(g, {x1 + 3, y}, {x2 - 3 - (i % 2) * 4, y}, kLightGrey);
  }
}

void Arrow(Graphics& g, Point from, Point to, int fill, int outline, int shaftHalf, int headHalf,
           int headLength) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double norm = std::hypot(dx, dy);
  const double ux = dx / norm, uy = dy / norm;
  // The head takes the last headLength pixels and the shaft the rest. For example, from (20, 10)
  // to (20, 24) with headLength 6 gives norm 14 and a neck at 8.
  const double neck = norm - headLength;
  auto at = [&](double along, double across) { return Offset(from, ux, uy, along, across); };
  // The outline goes down one side of the shaft, out to the head's shoulder, to the tip, and back
  // along the other side.
  const std::array<Point, 7> outlinePoints{at(0, -shaftHalf), at(neck, -shaftHalf), at(neck, -headHalf), to,
                                           at(neck, headHalf),  at(neck, shaftHalf),  at(0, shaftHalf)};
  Shape(g, outlinePoints, fill, outline);
}

void Stick(Graphics& g, Point from, Point to, double half, int fill, int outline) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double norm = std::hypot(dx, dy);
  const double ux = dx / norm, uy = dy / norm;
  auto at = [&](double along, double across) { return Offset(from, ux, uy, along, across); };
  Shape(g, {at(0, -half), at(norm, -half), at(norm, half), at(0, half)}, fill, outline);
}

void Magnifier(Graphics& g, int x, int y, int r) {
  // Handle first, so the rim covers its end.
  const int d = static_cast<int>(std::lround(r * 0.72));
  Stick(g, {x + d, y + d}, {x + d + 12, y + d + 12}, 2, kBrown, kBlack);
  Ring(g, x, y, r, r, kDarkGrey, kThickWidth);
}

void Sparkle(Graphics& g, int x, int y, int size, int colour) {
  // The eight points alternate between tips at distance s and inner corners at t. For example,
  // size 6 gives t = 2, and size 2 gives t = 1 because of the floor of 1. A yellow sparkle gets a
  // brown outline; any other colour is outlined in its own colour.
  const int s = size, t = std::max(1, size / 3);
  Shape(g, {{x, y - s}, {x + t, y - t}, {x + s, y}, {x + t, y + t}, {x, y + s}, {x - t, y + t}, {x - s, y},
            {x - t, y - t}},
        colour, colour == kYellow ? kBrown : colour);
}

}  // namespace lw::assets
