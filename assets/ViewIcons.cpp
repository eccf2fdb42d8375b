// The main menu's Draw and View, and the EDIT and VIEW menus' icons.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "IconKit.h"

namespace lw::assets {

namespace {

// --- a page being corrected with a pencil ------------------------------------------
void DrawEdit(Graphics& g, int frame) {
  static constexpr std::array<int, kIconFrames> kWritten{16, 4, 8, 12};
  Sheet(g, 3, 3, 27, 37, 9);
  const int end = 7 + kWritten[static_cast<std::size_t>(frame)];
  // A wavy correction in red across the fourth line of text.
  std::vector<Point> wave;
  for (int x = 7; x <= end; ++x) wave.push_back({x, 21 + ((x / 2) % 2 == 0 ? 0 : -1)});
  Polyline(g, wave, kRed);
  Polyline(g, {{7, 22}, {end, 22}}, kRed);
  Pencil(g, {end + 1, 22}, 0.45, -1, 24);
}

// --- undo: a bent arrow turning back and the last stroke vanishing -----------------
void DrawUndo(Graphics& g, int frame) {
  static constexpr std::array<int, kIconFrames> kStrokeLeft{0, 3, 2, 1};  // zigzag points still there
  Panel(g, 4, 25, 15, 36, kLightCyan, kBlue);  // an earlier shape, kept
  const std::array<Point, 4> zigzag{{{18, 36}, {24, 26}, {29, 35}, {35, 25}}};
  const int left = kStrokeLeft[static_cast<std::size_t>(frame)];
  for (int i = 0; i < left; ++i) {
    Segment(g, zigzag[static_cast<std::size_t>(i)], zigzag[static_cast<std::size_t>(i) + 1], kRed, kThickWidth);
  }
  UsePen(g, kGreen, kThickWidth);
  g.Ellipse(21, 17, 0, 180, 12, 10);
  Shape(g, {{3, 14}, {15, 14}, {9, 22}}, kGreen, kGreen);
}

// --- a globe turning inside the corners of a window -----------------------------------
struct Land {
  double latitude, longitude;  // degrees
  int rx, ry;
};

// An L-shaped corner mark two pixels thick, its arms pointing towards (sx, sy).
void CornerMark(Graphics& g, Point c, int sx, int sy) {
  const int arm = 8;
  g.SetFillStyle(kSolidFill, kRed);
  g.Bar(c.x, c.y, c.x + sx * arm, c.y + sy);
  g.Bar(c.x, c.y, c.x + sx, c.y + sy * arm);
}

void DrawWorld(Graphics& g, int frame) {
  const int cx = 20, cy = 20, r = 14;
  Disc(g, cx, cy, r, r, kBlue, kBlue);
  // Land repeats every 90 degrees of longitude, so four steps of 22.5 degrees turn
  // the globe seamlessly round.
  static constexpr std::array<Land, 3> kLand{{{30, 0, 6, 4}, {-20, 35, 4, 6}, {55, 60, 4, 2}}};
  for (int copy = 0; copy < 4; ++copy) {
    for (const Land& land : kLand) {
      const double lon = (land.longitude + 90.0 * copy + 22.5 * frame) * kPi / 180.0 - kPi / 2;
      const double lat = land.latitude * kPi / 180.0;
      const double facing = std::cos(lon);
      if (facing < 0.3) continue;
      const int x = cx + static_cast<int>(std::lround(r * std::cos(lat) * std::sin(lon)));
      const int y = cy - static_cast<int>(std::lround(r * std::sin(lat)));
      const int rx = std::max(1, static_cast<int>(std::lround(land.rx * facing)));
      Disc(g, x, y, rx, land.ry, kLightGreen, kGreen);
    }
  }
  UsePen(g, kLightCyan);
  g.Ellipse(cx, cy, 0, 360, r, 4);
  Ring(g, cx, cy, r, r, kBlack);
  CornerMark(g, {1, 1}, 1, 1);
  CornerMark(g, {38, 1}, -1, 1);
  CornerMark(g, {1, 38}, 1, -1);
  CornerMark(g, {38, 38}, -1, -1);
}

// --- shapes and a pencil that draws under them ---------------------------------------
void DrawDraw(Graphics& g, int frame) {
  static constexpr std::array<int, kIconFrames> kReach{18, 6, 10, 14};
  Panel(g, 3, 3, 15, 15, kLightBlue, kBlue);
  Disc(g, 28, 10, 7, 7, kLightRed, kRed);
  Shape(g, {{3, 30}, {9, 19}, {15, 30}}, kLightGreen, kGreen);
  const int end = 10 + kReach[static_cast<std::size_t>(frame)];
  // A wavy line drawn by the pencil.
  std::vector<Point> wave;
  for (int x = 4; x <= end; ++x) {
    wave.push_back({x, 35 - static_cast<int>(std::lround(2.0 * std::sin((x - 4) * kPi / 4)))});
  }
  Polyline(g, wave, kBlack);
  Pencil(g, wave.back(), 0.3, -1, 20);
}

// --- an eye that looks around and blinks ----------------------------------------------
constexpr int kEyeX = 20, kEyeY = 20, kEyeHalfWidth = 18, kEyeHalfHeight = 11;

// The upper or lower lid as a curve from corner to corner.
std::vector<Point> Lid(int sign, int height) {
  std::vector<Point> curve;
  for (int x = -kEyeHalfWidth; x <= kEyeHalfWidth; x += 2) {
    const double t = static_cast<double>(x) / kEyeHalfWidth;
    curve.push_back({kEyeX + x, kEyeY + sign * static_cast<int>(std::lround(height * (1 - t * t)))});
  }
  return curve;
}

void DrawView(Graphics& g, int frame) {
  static constexpr std::array<int, kIconFrames> kLook{0, -5, 5, 0};
  if (frame == 3) {
    // Closed: the lid's edge with lashes.
    const std::vector<Point> lid = Lid(1, 5);
    Polyline(g, lid, kBlack, kThickWidth);
    for (const int x : {-10, -4, 3, 9}) Segment(g, {kEyeX + x, kEyeY + 5}, {kEyeX + x * 13 / 10, kEyeY + 9}, kBlack);
    return;
  }
  const int look = kLook[static_cast<std::size_t>(frame)];
  Disc(g, kEyeX + look, kEyeY, 8, 8, kLightBlue, kBlue);
  Disc(g, kEyeX + look, kEyeY, 3, 3, kBlack, kBlack);
  Disc(g, kEyeX + look + 2, kEyeY - 3, 1, 1, kWhite, kWhite);
  // White skin above and below the lids hides the iris outside the eye.
  for (const int sign : {-1, 1}) {
    std::vector<Point> skin = Lid(sign, kEyeHalfHeight);
    skin.push_back({kEyeX + kEyeHalfWidth, kEyeY + sign * 12});
    skin.push_back({kEyeX - kEyeHalfWidth, kEyeY + sign * 12});
    Shape(g, skin, kWhite, kWhite);
    Polyline(g, Lid(sign, kEyeHalfHeight), kBlack, kThickWidth);
  }
}

// --- magnifiers ----------------------------------------------------------------------
void Zoom(Graphics& g, int r, bool in) {
  const int cx = 16, cy = 16;
  Disc(g, cx, cy, r, r, kLightCyan, kLightCyan);
  Magnifier(g, cx, cy, r);
  const int arm = std::max(3, r / 2);
  Panel(g, cx - arm, cy - 1, cx + arm, cy + 1, kBlue, kBlue);
  if (in) Panel(g, cx - 1, cy - arm, cx + 1, cy + arm, kBlue, kBlue);
}

void DrawZoomIn(Graphics& g, int frame) {
  static constexpr std::array<int, kIconFrames> kRadius{14, 8, 10, 12};
  Zoom(g, kRadius[static_cast<std::size_t>(frame)], true);
}

void DrawZoomOut(Graphics& g, int frame) {
  static constexpr std::array<int, kIconFrames> kRadius{8, 14, 12, 10};
  Zoom(g, kRadius[static_cast<std::size_t>(frame)], false);
}

constexpr std::array<IconArt, 7> kIcons{{
    {"edit.blk", DrawEdit},
    {"undo.blk", DrawUndo},
    {"world.blk", DrawWorld},
    {"draw.blk", DrawDraw},
    {"view.blk", DrawView},
    {"zoomin.blk", DrawZoomIn},
    {"zoomout.blk", DrawZoomOut},
}};

}  // namespace

std::span<const IconArt> ViewIcons() { return kIcons; }

}  // namespace lw::assets
