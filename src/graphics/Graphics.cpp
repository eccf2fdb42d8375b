// The drawing core of the graphics library: settings, lines, rectangles, bars,
// ellipses, polygons and image blocks on the 640 x 480 framebuffer.
//
// Every figure is clipped analytically: its loops run only over the columns or rows
// that can reach the clip rectangle, so a figure reaching far off screen costs no more
// than the part that shows. Coordinates become 64-bit once the viewport origin is
// added, and the few products that can outgrow 64 bits are taken in 128 bits.

#include "graphics/Graphics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

namespace lw {
namespace {

using i64 = long long;
__extension__ typedef __int128 i128;  // a step index times a 33-bit coordinate span

constexpr int kScreenW = Framebuffer::kWidth;
constexpr int kScreenH = Framebuffer::kHeight;
// Radii beyond the 16-bit range no caller makes are capped there; it keeps every
// ellipse product below 2^63.
constexpr i64 kMaxRadius = 32767;

i64 Abs(i64 v) { return v < 0 ? -v : v; }

// Bit 7 is the leftmost pixel of an 8-pixel cell, row 0 the top row.
constexpr std::array<std::array<std::uint8_t, 8>, kFillPatternCount> kFillPatterns{{
    {0, 0, 0, 0, 0, 0, 0, 0},                          // empty: all background
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0, 0, 0, 0xFF, 0, 0, 0},                    // horizontal lines
    // light ///: one pixel a row, moving left as it goes down
    {0b00000001, 0b00000010, 0b00000100, 0b00001000, 0b00010000, 0b00100000, 0b01000000, 0b10000000},
    // heavy ///: three pixels a row
    {0b10000011, 0b00000111, 0b00001110, 0b00011100, 0b00111000, 0b01110000, 0b11100000, 0b11000001},
    // heavy \\\ (mirror of heavy ///)
    {0b11000001, 0b11100000, 0b01110000, 0b00111000, 0b00011100, 0b00001110, 0b00000111, 0b10000011},
    // light \\\ (mirror of light ///)
    {0b10000000, 0b01000000, 0b00100000, 0b00010000, 0b00001000, 0b00000100, 0b00000010, 0b00000001},
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // light hatch: a square grid
    {0xC3, 0x66, 0x3C, 0x18, 0x3C, 0x66, 0xC3, 0x81},  // heavy cross-hatch: two-pixel diagonals both ways
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleaving: pairs of pixels alternating row by row
    {0x80, 0, 0, 0, 0x08, 0, 0, 0},                    // widely spaced dots, staggered
    {0x88, 0, 0x22, 0, 0x88, 0, 0x22, 0},              // closely spaced dots, staggered
}};

// Largest x >= 0 with x * x * den <= num (num >= 0, den > 0). Callers keep
// (x + 1)^2 * den below 2^63.
i64 FloorSqrtRatio(i64 num, i64 den) {
  i64 x = static_cast<i64>(std::sqrt(static_cast<double>(num) / static_cast<double>(den)));
  while (x > 0 && x * x * den > num) --x;
  while ((x + 1) * (x + 1) * den <= num) ++x;
  return x;
}

// a * sqrt(1 - t^2 / b^2) rounded to the nearest integer, halves up (b > 0, 0 <= t <= b):
// the x of an ellipse with radii a, b at height t (or, swapped, the y at column t).
i64 RoundedCurve(i64 a, i64 b, i64 t) {
  const i64 twice = FloorSqrtRatio(4 * a * a * (b * b - t * t), b * b);  // floor of twice the value
  return (twice + 1) / 2;
}

// The first quadrant of a digital ellipse outline, x to the right and v upwards from
// the centre. Where the curve is flatter than 45 degrees it has one pixel per column
// (the row nearest the curve), where it is steeper one pixel per row (the column
// nearest the curve); at the seam a short run keeps it 8-connected. Each row's pixels
// form one run, so a caller visits only the rows it can see.
class EllipseQuadrant {
 public:
  struct Run {
    i64 lo, hi;   // columns lo..hi of the row
    i64 flatEnd;  // columns up to here belong to the flat part
  };

  EllipseQuadrant(i64 rx, i64 ry) : rx_(rx), ry_(ry) {
    if (ry == 0) {
      seamX_ = rx;
      seamY_ = 0;
    } else if (rx == 0) {
      seamX_ = -1;
      seamY_ = ry;
    } else {
      // The slope is -1 at x = rx^2 / sqrt(rx^2 + ry^2).
      seamX_ = FloorSqrtRatio(rx * rx * rx * rx, rx * rx + ry * ry);
      seamY_ = RoundedCurve(ry, rx, seamX_);
    }
  }

  // Row v, 0 <= v <= ry.
  Run RowRun(i64 v) const {
    if (ry_ == 0) return {0, rx_, rx_};  // a horizontal line, or a point
    if (rx_ == 0) return {0, 0, -1};     // a vertical line
    if (v > seamY_) {
      const i64 hi = LastColumnAtOrAbove(v);
      return {LastColumnAtOrAbove(v + 1) + 1, hi, hi};
    }
    const i64 hi = std::max(seamX_, RoundedCurve(rx_, ry_, v));
    if (v == seamY_) return {LastColumnAtOrAbove(v + 1) + 1, hi, seamX_};
    const i64 above = std::max(seamX_, RoundedCurve(rx_, ry_, v + 1));
    const i64 lo = std::min(hi, above + 1);
    return {lo, hi, lo - 1};
  }

 private:
  // The largest column whose flat-part row is v or higher: round(Y(x)) >= v, i.e.
  // 4 ry^2 x^2 <= rx^2 (4 ry^2 - (2v - 1)^2). -1 when there is none.
  i64 LastColumnAtOrAbove(i64 v) const {
    if (v <= 0) return rx_;
    const i64 fourRy2 = 4 * ry_ * ry_;
    const i64 odd = 2 * v - 1;
    if (odd * odd > fourRy2) return -1;
    return FloorSqrtRatio(rx_ * rx_ * (fourRy2 - odd * odd), fourRy2);
  }

  i64 rx_, ry_;
  i64 seamX_, seamY_;  // the last flat-part column and its row
};

// Which pixels an arc from startAngle to endAngle (degrees counter-clockwise from
// three o'clock) keeps, judged by the pixel's own direction from the centre.
class ArcFilter {
 public:
  ArcFilter(int startAngle, int endAngle)
      : full_(static_cast<i64>(endAngle) - startAngle >= 360),
        start_(Normalize(startAngle)),
        end_(Normalize(endAngle)) {}

  bool Full() const { return full_; }

  bool Contains(i64 dx, i64 dyUp) const {
    if (full_) return true;
    constexpr double kSlack = 1e-9;  // the axes are exactly 0/90/180/270 despite rounding
    double angle = std::atan2(static_cast<double>(dyUp), static_cast<double>(dx)) * 180.0 / std::numbers::pi;
    if (angle < 0) angle += 360.0;
    if (start_ <= end_) return angle >= start_ - kSlack && angle <= end_ + kSlack;
    return angle >= start_ - kSlack || angle <= end_ + kSlack;  // wraps through 0
  }

 private:
  static double Normalize(int angle) { return static_cast<double>(((angle % 360) + 360) % 360); }

  bool full_;
  double start_, end_;
};

i64 Radius(int r) { return std::min(Abs(r), kMaxRadius); }

// --- image block packing -------------------------------------------------------
static_assert(std::endian::native == std::endian::little, "pixel groups are loaded as little-endian words");

// 8 plane bits (leftmost pixel in bit 7) spread to one bit 0 per pixel byte.
constexpr std::array<std::uint64_t, 256> kSpreadBits = [] {
  std::array<std::uint64_t, 256> table{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (unsigned k = 0; k < 8; ++k) table[bits] |= static_cast<std::uint64_t>((bits >> (7 - k)) & 1) << (8 * k);
  }
  return table;
}();

// Plane p's byte of 8 pixels loaded as one word (pixel k in byte k): bit p of every
// byte is isolated, then one multiply gathers pixel k's bit into bit 63 - k (every
// partial product lands on its own bit, so nothing carries into the top byte).
std::uint8_t GatherPlane(std::uint64_t pixels, int plane) {
  constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;
  constexpr std::uint64_t kGather = 0x8040201008040201ULL;
  return static_cast<std::uint8_t>((((pixels >> plane) & kLowBits) * kGather) >> 56);
}

constexpr std::size_t kHeaderBytes = 4;

void PutWord(std::uint8_t* at, i64 value) {
  at[0] = static_cast<std::uint8_t>(value & 0xFF);
  at[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}
i64 Word(const std::uint8_t* at) { return at[0] | (at[1] << 8); }

// A polygon edge, top end first.
struct Edge {
  i64 xTop, yTop, xBottom, yBottom;
  // Whether every crossing's numerator fits 64 bits, sparing the slow 128-bit division.
  bool Small() const {
    constexpr i64 kLimit = i64{1} << 30;
    return Abs(xTop) < kLimit && Abs(xBottom) < kLimit && Abs(yTop) < kLimit && Abs(yBottom) < kLimit;
  }
};

// Where an edge crosses a pixel row, exactly: whole + fraction / den, 0 <= fraction < den.
struct Crossing {
  i64 whole, fraction, den;
  i64 Ceil() const { return whole + (fraction > 0 ? 1 : 0); }
  bool operator<(Crossing const& o) const {
    if (whole != o.whole) return whole < o.whole;
    return static_cast<i128>(fraction) * o.den < static_cast<i128>(o.fraction) * den;
  }
};

template <typename Int>
Crossing FloorDivide(Int num, i64 den) {
  Int whole = num / den;
  Int fraction = num % den;
  if (fraction < 0) {
    whole -= 1;
    fraction += den;
  }
  return {static_cast<i64>(whole), static_cast<i64>(fraction), den};
}

// y lies within the edge's rows, so for a small edge every term stays below 2^62.
Crossing CrossingAt(Edge const& e, i64 y) {
  const i64 den = e.yBottom - e.yTop;
  if (e.Small()) return FloorDivide(e.xTop * den + (y - e.yTop) * (e.xBottom - e.xTop), den);
  return FloorDivide(static_cast<i128>(e.xTop) * den + static_cast<i128>(y - e.yTop) * (e.xBottom - e.xTop), den);
}

// An edge crossing row after row: the crossing is divided out once, where the edge
// first meets a row the fill visits, and then moves on by its exact step per row.
struct EdgeWalk {
  Edge const* edge;
  Crossing at;    // the current row's crossing
  Crossing step;  // (xBottom - xTop) / (yBottom - yTop), floored, with its remainder

  EdgeWalk(Edge const& e, i64 y)
      : edge(&e), at(CrossingAt(e, y)), step(FloorDivide(e.xBottom - e.xTop, e.yBottom - e.yTop)) {}

  void NextRow() {
    at.whole += step.whole;
    at.fraction += step.fraction;
    if (at.fraction >= at.den) {
      at.fraction -= at.den;
      ++at.whole;
    }
  }
};

// Insertion sort: from one row to the next the crossings' order barely changes.
void SortByCrossing(std::vector<EdgeWalk>& walks) {
  for (std::size_t i = 1; i < walks.size(); ++i) {
    for (std::size_t k = i; k > 0 && walks[k].at < walks[k - 1].at; --k) std::swap(walks[k], walks[k - 1]);
  }
}

// Whether an edge starts or ends on row y. A plain loop: the active edges are few,
// and std::any_of's unrolled search costs more on so few.
bool AnyEdgeEndsOn(std::vector<EdgeWalk> const& walks, i64 y) {
  for (EdgeWalk const& w : walks) {
    if (w.edge->yTop == y || w.edge->yBottom == y) return true;
  }
  return false;
}

}  // namespace

std::uint16_t LineStylePattern(int style) {
  // Styles outside 0..3 (the user style included, which nothing here sets) draw solid.
  switch (style) {
    case kDottedLine:
      return 0xCCCC;
    case kCenterLine:
      return 0xFC78;
    case kDashedLine:
      return 0xF8F8;
    default:
      return 0xFFFF;
  }
}

std::uint8_t FillPatternRow(int pattern, int row) {
  // Pattern numbers outside 0..11 fill solid.
  if (pattern < 0 || pattern >= kFillPatternCount) pattern = kSolidFill;
  return kFillPatterns[static_cast<std::size_t>(pattern)][static_cast<std::size_t>(row & 7)];
}

Graphics::Graphics(Framebuffer& screen) : screen_(screen) {}

// --- mode and settings -------------------------------------------------------------

void Graphics::InitGraph() {
  graphicsMode_ = true;
  view_ = ViewPortSettings{};
  color_ = 15;
  fill_ = FillSettings{};
  line_ = LineSettings{};
  writeMode_ = kCopyPut;
  text_ = TextSettings{};
  ClearDevice();
}

void Graphics::RestoreCrtMode() { graphicsMode_ = false; }

void Graphics::ClearDevice() {
  std::memset(screen_.Data(), 0, static_cast<std::size_t>(kScreenW) * kScreenH);
  MoveTo(0, 0);
  screen_.Touch();
}

void Graphics::SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  view_ = {x1, y1, x2, y2, clip};
  MoveTo(0, 0);
}

void Graphics::SetColor(int color) { color_ = color & 15; }
void Graphics::SetFillStyle(int pattern, int color) { fill_ = {pattern, color & 15}; }
// Kept as given so the settings read back unchanged; drawing interprets them.
void Graphics::SetLineStyle(int style, unsigned pattern, int thickness) { line_ = {style, pattern, thickness}; }
void Graphics::SetWriteMode(int mode) { writeMode_ = mode == kXorPut ? kXorPut : kCopyPut; }

void Graphics::SetTextStyle(int font, int direction, int charSize) {
  text_.font = font;
  text_.direction = direction;
  text_.charSize = charSize;
}

void Graphics::SetTextJustify(int horiz, int vert) {
  text_.horiz = horiz;
  text_.vert = vert;
}

Rect Graphics::Clip() const {
  const Rect screen{0, 0, kScreenW - 1, kScreenH - 1};
  return view_.clip ? screen.Intersection({view_.x1, view_.y1, view_.x2, view_.y2}) : screen;
}

RowWriter Graphics::Writer(bool honourWriteMode) {
  return RowWriter(screen_.Data(), Clip(), honourWriteMode && writeMode_ == kXorPut ? &xorMarks_ : nullptr);
}

Graphics::Pen Graphics::CurrentPen(bool honourWriteMode) {
  return {Writer(honourWriteMode), static_cast<std::uint8_t>(color_), LineStylePattern(line_.style),
          line_.thickness == kThickWidth};
}

// --- pixels and lines ------------------------------------------------------------

void Graphics::PutPixel(int x, int y, int color) {
  Writer(false).Pixel(AbsX(x), AbsY(y), static_cast<std::uint8_t>(color & 15));
  screen_.Touch();
}

int Graphics::GetPixel(int x, int y) const {
  const i64 ax = AbsX(x), ay = AbsY(y);
  if (ax < 0 || ax >= kScreenW || ay < 0 || ay >= kScreenH) return 0;
  return screen_.At(static_cast<int>(ax), static_cast<int>(ay));
}

void Graphics::MoveTo(int x, int y) {
  cpX_ = x;
  cpY_ = y;
}

void Graphics::PenLine(Pen const& pen, i64 x1, i64 y1, i64 x2, i64 y2) {
  // Work along the major axis (x when the line is at most 45 degrees steep).
  const bool xMajor = Abs(x2 - x1) >= Abs(y2 - y1);
  const i64 a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
  const i64 a2 = xMajor ? x2 : y2, b2 = xMajor ? y2 : x2;
  // Pixels are chosen from the end with the smaller major coordinate, so a line and
  // its reverse cover the same pixels; the style pattern still starts at (x1, y1).
  const bool forward = a1 <= a2;
  const i64 a0 = forward ? a1 : a2, b0 = forward ? b1 : b2;
  const i64 n = Abs(a2 - a1), m = Abs(b2 - b1);
  const i64 bStep = (forward ? b2 - b1 : b1 - b2) < 0 ? -1 : 1;

  Rect const& clip = pen.writer.Clip();
  const i64 majorLo = xMajor ? clip.left : clip.top;
  const i64 majorHi = xMajor ? clip.right : clip.bottom;
  const i64 jFirst = std::max<i64>(0, majorLo - a0);
  const i64 jLast = std::min<i64>(n, majorHi - a0);
  if (jFirst > jLast) return;

  // Step j lies round(j * m / n) off the major axis (halves away from the start),
  // i.e. floor((2jm + n) / 2n): taken in closed form at the first visible step, then
  // carried as quotient and remainder.
  const i64 twoN = 2 * n;
  i64 q = 0, r = n;  // step 0: (0 * 2m + n) / 2n
  if (jFirst > 0) {
    const i128 num = static_cast<i128>(2) * jFirst * m + n;
    q = static_cast<i64>(num / twoN);
    r = static_cast<i64>(num % twoN);
  }
  const i64 across = pen.thick ? 1 : 0;  // thickness 3 adds a pixel on each side, across the major axis
  const i64 minorLo = xMajor ? clip.top : clip.left;
  const i64 minorHi = xMajor ? clip.bottom : clip.right;
  // Pixel index = a * majorStride + b * minorStride.
  const i64 majorStride = xMajor ? 1 : kScreenW, minorStride = xMajor ? kScreenW : 1;
  pen.writer.WithStore([&](auto const& store) {
    if (!pen.writer.Xor() && !pen.thick && std::min(b1, b2) >= minorLo && std::max(b1, b2) <= minorHi) {
      // Most lines: thin and within the clip across the major axis, so a step is at
      // most one store and then a move to the next pixel. (Copies of the pen's
      // fields: as far as the compiler knows, a pixel store could change them.)
      const std::uint16_t pattern = pen.pattern;
      const std::uint8_t color = pen.color;
      i64 index = (a0 + jFirst) * majorStride + (b0 + bStep * q) * minorStride;
      const i64 minorMove = bStep * minorStride;
      for (i64 j = jFirst; j <= jLast; ++j) {
        const i64 step = forward ? j : n - j;
        if ((pattern >> (15 - (step & 15))) & 1) store(index, color);
        r += 2 * m;
        const i64 carry = r >= twoN ? 1 : 0;
        index += majorStride + carry * minorMove;
        r -= carry * twoN;
      }
      return;
    }
    for (i64 j = jFirst; j <= jLast; ++j) {
      const i64 step = forward ? j : n - j;
      if ((pen.pattern >> (15 - (step & 15))) & 1) {
        const i64 a = a0 + j, b = b0 + bStep * q;
        const i64 wLast = std::min(b + across, minorHi);
        for (i64 w = std::max(b - across, minorLo); w <= wLast; ++w) store(a * majorStride + w * minorStride, pen.color);
      }
      // Branch-free: whether the minor coordinate moves is as good as random.
      r += 2 * m;
      const i64 carry = r >= twoN ? 1 : 0;
      q += carry;
      r -= carry * twoN;
    }
  });
}

void Graphics::Line(int x1, int y1, int x2, int y2) {
  const Pen pen = CurrentPen(true);
  PenLine(pen, AbsX(x1), AbsY(y1), AbsX(x2), AbsY(y2));
  EndFigure();
  screen_.Touch();
}

void Graphics::LineTo(int x, int y) {
  Line(cpX_, cpY_, x, y);
  MoveTo(x, y);
}

void Graphics::Rectangle(int x1, int y1, int x2, int y2) {
  const i64 left = AbsX(std::min(x1, x2)), right = AbsX(std::max(x1, x2));
  const i64 top = AbsY(std::min(y1, y2)), bottom = AbsY(std::max(y1, y2));
  const Pen pen = CurrentPen(true);
  if (left == right || top == bottom) {
    PenLine(pen, left, top, right, bottom);
  } else {
    // Clockwise from the top-left corner; each edge starts the style pattern afresh.
    PenLine(pen, left, top, right, top);
    PenLine(pen, right, top, right, bottom);
    PenLine(pen, right, bottom, left, bottom);
    PenLine(pen, left, bottom, left, top);
  }
  EndFigure();
  screen_.Touch();
}

void Graphics::DrawPoly(std::span<const Point> points) {
  const Pen pen = CurrentPen(true);
  for (std::size_t i = 1; i < points.size(); ++i) {
    PenLine(pen, AbsX(points[i - 1].x), AbsY(points[i - 1].y), AbsX(points[i].x), AbsY(points[i].y));
  }
  EndFigure();
  screen_.Touch();
}

// --- fills -----------------------------------------------------------------------

void Graphics::FillSpan(RowWriter const& writer, i64 ax1, i64 ax2, i64 ay) const {
  // Patterns are anchored to the screen, so neighbouring fills line up.
  writer.PatternSpan(ax1, ax2, ay, FillPatternRow(fill_.pattern, static_cast<int>(ay & 7)),
                     static_cast<std::uint8_t>(fill_.color));
}

void Graphics::Bar(int x1, int y1, int x2, int y2) {
  const RowWriter writer = Writer(false);
  Rect const& clip = writer.Clip();
  const i64 left = AbsX(std::min(x1, x2)), right = AbsX(std::max(x1, x2));
  const i64 top = std::max<i64>(AbsY(std::min(y1, y2)), clip.top);
  const i64 bottom = std::min<i64>(AbsY(std::max(y1, y2)), clip.bottom);
  for (i64 y = top; y <= bottom; ++y) FillSpan(writer, left, right, y);
  screen_.Touch();
}

void Graphics::PolygonInterior(RowWriter const& writer, std::span<const Point> points) {
  Rect const& clip = writer.Clip();
  std::vector<Edge> edges;
  edges.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point a = points[i], b = points[(i + 1) % points.size()];
    if (a.y == b.y) continue;  // a flat edge never crosses a row's centre line
    if (a.y < b.y) {
      edges.push_back({AbsX(a.x), AbsY(a.y), AbsX(b.x), AbsY(b.y)});
    } else {
      edges.push_back({AbsX(b.x), AbsY(b.y), AbsX(a.x), AbsY(a.y)});
    }
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](Edge const& a, Edge const& b) { return a.yTop < b.yTop; });
  i64 lowest = edges.front().yBottom;
  for (Edge const& e : edges) lowest = std::max(lowest, e.yBottom);
  const i64 yFirst = std::max<i64>(edges.front().yTop, clip.top);
  const i64 yLast = std::min<i64>(lowest, clip.bottom);

  std::vector<EdgeWalk> active;  // in the order of their crossings
  std::size_t next = 0;
  for (i64 y = yFirst; y <= yLast; ++y) {
    std::erase_if(active, [y](EdgeWalk const& w) { return w.edge->yBottom < y; });
    for (EdgeWalk& w : active) w.NextRow();
    for (; next < edges.size() && edges[next].yTop <= y; ++next) {
      if (edges[next].yBottom >= y) active.emplace_back(edges[next], y);  // not ended above the clip
    }
    SortByCrossing(active);
    // Even-odd spans between the crossings of the edges `takes` accepts; each
    // pair's ends are rounded inwards.
    auto fillPairs = [&](auto takes) {
      Crossing const* open = nullptr;
      for (EdgeWalk const& w : active) {
        if (!takes(*w.edge)) continue;
        if (open == nullptr) {
          open = &w.at;
          continue;
        }
        if (open->Ceil() <= w.at.whole) FillSpan(writer, open->Ceil(), w.at.whole, y);
        open = nullptr;
      }
    };
    // The row takes the even-odd spans both just above and just below its centre
    // line: a row along a flat top or bottom edge, or through a vertex, then fills
    // like the rows between them. Where no edge ends on the row the two are the same.
    const bool endsHere = AnyEdgeEndsOn(active, y);
    if (!endsHere) {
      fillPairs([](Edge const&) { return true; });
      continue;
    }
    // Where they overlap, a pixel is painted twice alike.
    fillPairs([y](Edge const& e) { return y > e.yTop; });
    fillPairs([y](Edge const& e) { return y < e.yBottom; });
  }
}

void Graphics::FillPoly(std::span<const Point> points) {
  if (points.size() < 2) return;
  const Pen pen = CurrentPen(false);
  PolygonInterior(pen.writer, points);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point a = points[i], b = points[(i + 1) % points.size()];
    PenLine(pen, AbsX(a.x), AbsY(a.y), AbsX(b.x), AbsY(b.y));
  }
  screen_.Touch();
}

// --- ellipses ----------------------------------------------------------------------

// The rows of an ellipse's outline that can reach the clip rectangle, v counted away
// from the centre row in each half, with their runs. Every row's run is worked out
// once: both halves use it, and so does the interior of a filled ellipse.
class Graphics::EllipseRows {
 public:
  struct Range {
    i64 first, last;
    bool Has(i64 v) const { return v >= first && v <= last; }
  };

  EllipseRows(Rect const& clip, i64 cy, i64 rx, i64 ry, bool thick) : thick_(thick) {
    const i64 reach = thick ? 1 : 0;  // how far the band reaches past the centre line
    // The centre row belongs to the upper half.
    upper_ = {std::max<i64>(cy - clip.bottom - reach, 0), std::min<i64>(cy - clip.top + reach, ry)};
    lower_ = {std::max<i64>(clip.top - reach - cy, 1), std::min<i64>(clip.bottom + reach - cy, ry)};
    // When both halves show, the centre is within a row of the clip rectangle and
    // both start at row 0 or 1: together they are one range without a gap.
    if (upper_.first > upper_.last) {
      all_ = lower_;
    } else if (lower_.first > lower_.last) {
      all_ = upper_;
    } else {
      all_ = {std::min(upper_.first, lower_.first), std::max(upper_.last, lower_.last)};
    }
    const EllipseQuadrant quadrant(rx, ry);
    runs_.reserve(static_cast<std::size_t>(std::max<i64>(all_.last - all_.first + 1, 0)));
    for (i64 v = all_.first; v <= all_.last; ++v) runs_.push_back(quadrant.RowRun(v));
  }

  bool Thick() const { return thick_; }
  Range All() const { return all_; }
  // The rows of the upper (up > 0) or the lower half.
  Range Half(i64 up) const { return up > 0 ? upper_ : lower_; }
  EllipseQuadrant::Run const& Run(i64 v) const { return runs_[static_cast<std::size_t>(v - all_.first)]; }

 private:
  bool thick_;
  Range upper_{}, lower_{}, all_{};
  std::vector<EllipseQuadrant::Run> runs_;
};

void Graphics::EllipseOutline(RowWriter const& writer, i64 cx, i64 cy, int startAngle, int endAngle,
                              EllipseRows const& rows) {
  const ArcFilter arc(startAngle, endAngle);
  const auto color = static_cast<std::uint8_t>(color_);
  const bool thick = rows.Thick();

  // The rows' runs, each through `span` (the arc test is chosen once, not per run).
  auto outline = [&](auto const& span) {
    for (i64 v = rows.All().first; v <= rows.All().last; ++v) {
      const EllipseQuadrant::Run& run = rows.Run(v);
      for (const i64 up : {1, -1}) {
        if (!rows.Half(up).Has(v)) continue;
        const i64 y = cy - up * v;
        for (const i64 side : {1, -1}) {
          const i64 lo = side > 0 ? run.lo : std::max<i64>(run.lo, 1);  // column 0 belongs to the right
          if (lo > run.hi) continue;
          auto at = [&](i64 x) { return cx + side * x; };
          if (!thick) {
            span(std::min(at(lo), at(run.hi)), std::max(at(lo), at(run.hi)), y);
            continue;
          }
          // Thickness 3: flat-part pixels grow up and down, steep-part pixels left and right.
          const i64 flatHi = std::min(run.hi, run.flatEnd);
          if (lo <= flatHi) {
            for (i64 dy = -1; dy <= 1; ++dy) span(std::min(at(lo), at(flatHi)), std::max(at(lo), at(flatHi)), y + dy);
          }
          const i64 steepLo = std::max(lo, run.flatEnd + 1);
          if (steepLo <= run.hi) span(std::min(at(steepLo), at(run.hi)) - 1, std::max(at(steepLo), at(run.hi)) + 1, y);
        }
      }
    }
  };
  if (arc.Full()) {
    outline([&](i64 x1, i64 x2, i64 y) { writer.Span(x1, x2, y, color); });
  } else {
    outline([&](i64 x1, i64 x2, i64 y) {
      writer.SpanWhere(x1, x2, y, color, [&](i64 x) { return arc.Contains(x - cx, cy - y); });
    });
  }
}

void Graphics::FillEllipseInterior(RowWriter const& writer, i64 cx, i64 cy, i64 rx, i64 ry, EllipseRows const& rows) {
  if (rx == 0 || ry == 0) return;  // no inside; the outline is all there is
  Rect const& clip = writer.Clip();
  // The outline's rows include every row of the interior the clip rectangle shows.
  const i64 yFirst = std::max<i64>(cy - ry, clip.top), yLast = std::min<i64>(cy + ry, clip.bottom);
  for (i64 y = yFirst; y <= yLast; ++y) {
    // Out to the outline's outermost pixel in the row; the outline is drawn over it.
    const i64 half = rows.Run(Abs(y - cy)).hi;
    FillSpan(writer, cx - half, cx + half, y);
  }
}

void Graphics::Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
  const RowWriter writer = Writer(false);
  const EllipseRows rows(writer.Clip(), AbsY(y), Radius(xRadius), Radius(yRadius), line_.thickness == kThickWidth);
  EllipseOutline(writer, AbsX(x), AbsY(y), startAngle, endAngle, rows);
  screen_.Touch();
}

void Graphics::FillEllipse(int x, int y, int xRadius, int yRadius) {
  const RowWriter writer = Writer(false);
  const EllipseRows rows(writer.Clip(), AbsY(y), Radius(xRadius), Radius(yRadius), line_.thickness == kThickWidth);
  FillEllipseInterior(writer, AbsX(x), AbsY(y), Radius(xRadius), Radius(yRadius), rows);
  EllipseOutline(writer, AbsX(x), AbsY(y), 0, 360, rows);
  screen_.Touch();
}

// --- image blocks ------------------------------------------------------------------

std::size_t Graphics::ImageSize(int x1, int y1, int x2, int y2) {
  const auto w = static_cast<std::uint64_t>(Abs(static_cast<i64>(x2) - x1) + 1);
  const auto h = static_cast<std::uint64_t>(Abs(static_cast<i64>(y2) - y1) + 1);
  return static_cast<std::size_t>(6 + 4 * ((w + 7) / 8) * h);
}

bool Graphics::GetImage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> block) const {
  const i64 w = Abs(static_cast<i64>(x2) - x1) + 1, h = Abs(static_cast<i64>(y2) - y1) + 1;
  constexpr i64 kMaxSide = 65536;  // what the 16-bit size words can say
  if (w > kMaxSide || h > kMaxSide || ImageSize(x1, y1, x2, y2) > block.size()) return false;
  const i64 left = AbsX(std::min(x1, x2)), top = AbsY(std::min(y1, y2));
  const auto planeBytes = static_cast<std::size_t>((w + 7) / 8);
  PutWord(block.data(), w - 1);
  PutWord(block.data() + 2, h - 1);

  // The row's pixels, padded with zeros to whole bytes and wherever it leaves the screen.
  std::vector<std::uint8_t> pixels(planeBytes * 8, 0);
  const i64 onFirst = std::max<i64>(left, 0), onLast = std::min<i64>(left + w - 1, kScreenW - 1);
  std::uint8_t* out = block.data() + kHeaderBytes;
  for (i64 r = 0; r < h; ++r, out += 4 * planeBytes) {
    const i64 ay = top + r;
    if (ay < 0 || ay >= kScreenH || onFirst > onLast) {
      std::memset(out, 0, 4 * planeBytes);
      continue;
    }
    std::memcpy(pixels.data() + (onFirst - left), screen_.Row(static_cast<int>(ay)) + onFirst,
                static_cast<std::size_t>(onLast - onFirst + 1));
    for (std::size_t g = 0; g < planeBytes; ++g) {
      std::uint64_t group = 0;
      std::memcpy(&group, pixels.data() + 8 * g, 8);
      for (int p = 0; p < 4; ++p) out[static_cast<std::size_t>(p) * planeBytes + g] = GatherPlane(group, p);
    }
  }
  out[0] = 0;
  out[1] = 0;
  return true;
}

void Graphics::PutImage(int x, int y, std::span<const std::uint8_t> block, int /*mode: always copy*/) {
  if (block.size() < kHeaderBytes) return;
  const i64 w = Word(block.data()) + 1, h = Word(block.data() + 2) + 1;
  const auto planeBytes = static_cast<std::size_t>((w + 7) / 8);
  const std::size_t rowBytes = 4 * planeBytes;
  const i64 rows = std::min<i64>(h, static_cast<i64>((block.size() - kHeaderBytes) / rowBytes));

  const RowWriter writer = Writer(false);
  Rect const& clip = writer.Clip();
  const i64 left = AbsX(x), top = AbsY(y);
  const i64 c1 = std::max<i64>(clip.left, left), c2 = std::min<i64>(clip.right, left + w - 1);
  const i64 r1 = std::max<i64>(clip.top, top), r2 = std::min<i64>(clip.bottom, top + rows - 1);
  if (c1 > c2 || r1 > r2) return;

  // Only the byte groups that reach the visible columns are unpacked.
  const i64 g1 = (c1 - left) / 8, g2 = (c2 - left) / 8;
  std::array<std::uint8_t, 8 * (kScreenW / 8 + 1)> pixels{};
  for (i64 ay = r1; ay <= r2; ++ay) {
    const std::uint8_t* in = block.data() + kHeaderBytes + static_cast<std::size_t>(ay - top) * rowBytes;
    for (i64 g = g1; g <= g2; ++g) {
      const auto at = static_cast<std::size_t>(g);
      const std::uint64_t group = kSpreadBits[in[at]] | kSpreadBits[in[planeBytes + at]] << 1 |
                                  kSpreadBits[in[2 * planeBytes + at]] << 2 |
                                  kSpreadBits[in[3 * planeBytes + at]] << 3;
      std::memcpy(pixels.data() + 8 * (g - g1), &group, 8);
    }
    writer.CopyRow(left + 8 * g1, ay, pixels.data(), std::min(8 * (g2 - g1 + 1), w - 8 * g1));  // no padding bits
  }
  screen_.Touch();
}

}  // namespace lw
