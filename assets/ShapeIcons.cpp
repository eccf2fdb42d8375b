// The DRAW menu's shape tools. Outlines are traced and fills pour in over frames 1
// to 3; frame 0 shows the finished shape, so the loop 0, 1, 2, 3, 0 ends each time
// on the complete picture.

#include <algorithm>
#include <array>
#include <cmath>

#include "IconKit.h"

namespace lw::assets {

namespace {

// Shared outline colour of the circle, line, box and polygon tools.
constexpr int kOutline = kBlue;

// The point the pen has reached, shown as a small red dot.
void PenPoint(Graphics& g, Point p) { Disc(g, p.x, p.y, 2, 2, kLightRed, kRed); }

// A fill that has only reached part of its shape is drawn clipped to a rectangle.
void ClipTo(Graphics& g, int x1, int y1, int x2, int y2) { g.SetViewPort(x1, y1, x2, y2, true); }
// Restores the viewport to the whole kIconSide square. The drawers rely on this after a clipped
// fill.
void Unclip(Graphics& g) { g.SetViewPort(0, 0, kIconSide - 1, kIconSide - 1, true); }

// --- ellipses -----------------------------------------------------------------
constexpr int kCx = 20, kCy = 20, kRadius = 15;

// Angles run counter-clockwise from the right. y is subtracted because screen y grows downwards,
// so 90 degrees gives (20, 5).
Point OnCircle(int degrees) {
  const double a = degrees * kPi / 180.0;
  return {kCx + static_cast<int>(std::lround(kRadius * std::cos(a))),
          kCy - static_cast<int>(std::lround(kRadius * std::sin(a)))};
}

void DrawCircle(Graphics& g, int frame) {
  // Frame 0 is the whole circle; frames 1..3 trace a quarter more each.
  static constexpr std::array<int, kIconFrames> kSweep{360, 90, 180, 270};
  const int sweep = kSweep[static_cast<std::size_t>(frame)];
  // A grey guide ring shows the part of the circle not yet drawn.
  if (sweep < 360) Ring(g, kCx, kCy, kRadius, kRadius, kLightGrey);
  UsePen(g, kOutline, kThickWidth);
  g.Ellipse(kCx, kCy, 0, sweep, kRadius, kRadius);
  Segment(g, {kCx - 2, kCy}, {kCx + 2, kCy}, kDarkGrey);
  Segment(g, {kCx, kCy - 2}, {kCx, kCy + 2}, kDarkGrey);
  // The pen sits at the arc's end; frame 2 (180°) puts it at (5, 20).
  if (sweep < 360) PenPoint(g, OnCircle(sweep));
}

void DrawDisc(Graphics& g, int frame) {
  // The fill radius grows 4, 8, 12 over frames 1..3. Frame 0 fills out to the ring's radius of 15.
  static constexpr std::array<int, kIconFrames> kFill{kRadius, 4, 8, 12};
  const int r = kFill[static_cast<std::size_t>(frame)];
  Disc(g, kCx, kCy, r, r, kLightRed, kLightRed);
  Ring(g, kCx, kCy, kRadius, kRadius, kRed, kThickWidth);
}

// --- lines and boxes -------------------------------------------------------------
void DrawLine(Graphics& g, int frame) {
  static constexpr std::array<int, kIconFrames> kReach{4, 1, 2, 3};
  const Point from{3, 34}, to{27, 18};
  const int reach = kReach[static_cast<std::size_t>(frame)];
  // Integer steps in quarters of the way. At reach 2, end = (3 + 24·2/4, 34 − 16·2/4) = (15, 26).
  const Point end{from.x + (to.x - from.x) * reach / 4, from.y + (to.y - from.y) * reach / 4};
  Segment(g, from, end, kOutline, kThickWidth);
  Panel(g, from.x - 1, from.y - 1, from.x + 1, from.y + 1, kBlack, kBlack);
  // The far endpoint mark appears only once the line is complete.
  if (reach == 4) Panel(g, to.x - 1, to.y - 1, to.x + 1, to.y + 1, kBlack, kBlack);
  Pencil(g, {end.x + 1, end.y}, 0.55, -1, 19);
}

constexpr int kBoxLeft = 5, kBoxTop = 9, kBoxRight = 34, kBoxBottom = 30;

void DrawBox(Graphics& g, int frame) {
  const std::array<Point, 5> corners{
      {{kBoxLeft, kBoxTop}, {kBoxRight, kBoxTop}, {kBoxRight, kBoxBottom}, {kBoxLeft, kBoxBottom}, {kBoxLeft, kBoxTop}}};
  // corners repeats the first corner, so side i always runs from corners[i] to corners[i+1]. Frame
  // 0 draws all four sides.
  const int sides = frame == 0 ? 4 : frame;
  for (int i = 0; i < sides; ++i) {
    Segment(g, corners[static_cast<std::size_t>(i)], corners[static_cast<std::size_t>(i) + 1], kOutline,
            kThickWidth);
  }
  // The pen waits at the corner where the next side would start; sides < 4 keeps the index in
  // range.
  if (sides < 4) PenPoint(g, corners[static_cast<std::size_t>(sides)]);
}

void DrawBar(Graphics& g, int frame) {
  // Top row of the green fill: 25, 19, 14 over frames 1..3. Frame 0 fills the whole box from
  // kBoxTop.
  static constexpr std::array<int, kIconFrames> kLevel{kBoxTop, kBoxBottom - 5, kBoxBottom - 11, kBoxBottom - 16};
  const int level = kLevel[static_cast<std::size_t>(frame)];
  g.SetFillStyle(kSolidFill, kLightGreen);
  g.Bar(kBoxLeft, level, kBoxRight, kBoxBottom);
  UsePen(g, kGreen, kThickWidth);
  g.Rectangle(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
}

// --- polygons --------------------------------------------------------------------
constexpr std::array<Point, 6> kPolygon{{{5, 27}, {12, 6}, {27, 11}, {35, 4}, {33, 31}, {16, 35}}};

void VertexMark(Graphics& g, Point p) { Panel(g, p.x - 1, p.y - 1, p.x + 1, p.y + 1, kBlack, kBlack); }

void DrawPolygon(Graphics& g, int frame) {
  // Frame 0 draws all six edges; the modulo makes the last one return to vertex 0.
  static constexpr std::array<std::size_t, kIconFrames> kEdges{6, 2, 3, 4};
  const std::size_t edges = kEdges[static_cast<std::size_t>(frame)];
  for (std::size_t i = 0; i < edges; ++i) {
    Segment(g, kPolygon[i], kPolygon[(i + 1) % kPolygon.size()], kOutline, kThickWidth);
  }
  // Marks every vertex an edge has reached, capped at the last index. Frame 1 (two edges) marks
  // vertices 0..2.
  for (std::size_t i = 0; i <= std::min(edges, kPolygon.size() - 1); ++i) VertexMark(g, kPolygon[i]);
  // Pen dot at the open end; it is absent once all six edges are drawn.
  if (edges < kPolygon.size()) PenPoint(g, kPolygon[edges]);
}

// A five-pointed star without crossing edges, filled from left to right.
void DrawPolyFill(Graphics& g, int frame) {
  static constexpr std::array<int, kIconFrames> kSweep{kIconSide - 1, 12, 20, 28};
  std::array<Point, 10> star{};
  for (std::size_t i = 0; i < star.size(); ++i) {
    // Ten points 36° apart, starting at the top and alternating radius 19 and 8. The outline
    // zigzags in and out, so its edges never cross.
    const double a = (90.0 + 36.0 * static_cast<double>(i)) * kPi / 180.0;
    const double r = i % 2 == 0 ? 19.0 : 8.0;
    star[i] = {20 + static_cast<int>(std::lround(r * std::cos(a))),
               21 - static_cast<int>(std::lround(r * std::sin(a)))};
  }
  // The fill is clipped at x = 12, 20, 28, or the whole icon in frame 0, which makes it sweep from
  // the left.
  ClipTo(g, 0, 0, kSweep[static_cast<std::size_t>(frame)], kIconSide - 1);
  Shape(g, star, kYellow, kYellow);
  // Restored before the outline, so the red edge is drawn whole in every frame.
  Unclip(g);
  UsePen(g, kRed);
  std::array<Point, 11> closed{};
  std::copy(star.begin(), star.end(), closed.begin());
  // Repeating the first point closes the outline for DrawPoly.
  closed.back() = star.front();
  g.DrawPoly(closed);
}

// --- text --------------------------------------------------------------------------
void DrawText(Graphics& g, int frame) {
  // Frame 0 shows the finished word with no caret.
  static constexpr std::array<std::string_view, kIconFrames> kTyped{"Abc", "A", "Ab", "Abc"};
  const std::string_view typed = kTyped[static_cast<std::size_t>(frame)];
  g.SetTextStyle(kTriplexFont, 0, 2);
  g.SetTextJustify(kLeftText, kTopText);
  // Centred on the full word's width, so the text start stays put as letters appear.
  const int left = (kIconSide - g.TextWidth("Abc")) / 2 - 1, top = 11;
  // Drawn twice a pixel apart, so the strokes read at icon size.
  g.SetColor(kBlue);
  g.OutTextXY(left, top, typed);
  g.OutTextXY(left + 1, top, typed);
  Segment(g, {3, top + 19}, {36, top + 19}, kLightGrey);
  // The caret, with its serif ends, follows the typed text by two pixels.
  const int caret = left + g.TextWidth(typed) + 2;
  if (frame != 0) {
    Segment(g, {caret, top - 1}, {caret, top + 16}, kRed);
    Segment(g, {caret - 2, top - 2}, {caret + 2, top - 2}, kRed);
    Segment(g, {caret - 2, top + 17}, {caret + 2, top + 17}, kRed);
  }
}

constexpr std::array<IconArt, 8> kIcons{{
    {"circle.blk", DrawCircle},
    {"circfill.blk", DrawDisc},
    {"line.blk", DrawLine},
    {"box.blk", DrawBox},
    {"bar.blk", DrawBar},
    {"polygon.blk", DrawPolygon},
    {"polyfill.blk", DrawPolyFill},
    {"text.blk", DrawText},
}};

}  // namespace

// A view of the static table, so it stays valid for the whole program.
std::span<const IconArt> ShapeIcons() { return kIcons; }

}  // namespace lw::assets
