/*
 * Maps between world coordinates and screen pixels for the drawing. A mapping window of whole
 * 16-bit world values is accepted only after CanMap confirms that its sides are nonzero and that
 * it yields a viewport with area. SetMapWindow then fits the viewport to the window's
 * height-to-width ratio inside fixed screen margins. The transforms use per-axis scales formed
 * from the window and viewport sides, rounding to whole pixels and saturating the results.
 * UseStoredWindow rounds a real-valued stored window first and records it only when the mapping
 * succeeds.
 */
#include "document/WorldWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lw {

namespace {

constexpr int kLeftMargin = 2, kRightMargin = 2, kTopMargin = 15, kBottomMargin = 32;
constexpr long kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr long kInt16Max = std::numeric_limits<std::int16_t>::max();

bool FitsInt16(long value) { return value >= kInt16Min && value <= kInt16Max; }

// A sum or difference of two 16-bit fields, as the 16-bit arithmetic forms it.
int Wrap16(int value) { return static_cast<std::int16_t>(value); }
// For a window CanMap accepted, the sides fit 16 bits, so the wrap leaves them unchanged.
double Difference16(int a, int b) { return Wrap16(a - b); }

// e.g. world 50 with map start 0, view start 102 and scale 4.32 gives 102 + 216 = 318.
double MapCoordinate(double world, int mapStart, int viewStart, double scale) {
  return viewStart + std::round((world - mapStart) * scale);
}

// Gives pixels per world unit or the reverse, depending on argument order; e.g. view 102 to 534
// over map 0 to 100 gives 4.32. A zero side gives 0 instead of dividing.
double ScaleOf(int viewFrom, int viewTo, int mapFrom, int mapTo) {
  const double map = Difference16(mapTo, mapFrom);
  return map == 0 ? 0 : Difference16(viewTo, viewFrom) / map;
}

// Both take whole numbers (the mapping rounds) and hold them at the limit.
int Saturate16(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp<double>(value, kInt16Min, kInt16Max));
}

int SaturateLong(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, -kLongLimit, kLongLimit));
}

// Sides known to fit: a window CanMap has taken, or a viewport within the screen.
Rect RectOf(long x1, long y1, long x2, long y2) {
  return {static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2)};
}

}  // namespace

long RoundHalfAway(double value) { return std::lround(value); }

std::optional<PixelRadii> EllipseRadii(Point centre, Point corner) {
  // The differences are taken in 64 bits so extreme corners cannot overflow; e.g. centre x 100 and
  // corner x 40000 give 39900, which is over the limit.
  const PixelRadii radii{std::llabs(std::int64_t{corner.x} - centre.x), std::llabs(std::int64_t{corner.y} - centre.y)};
  if (radii.x > kMaxRadius || radii.y > kMaxRadius) return std::nullopt;
  return radii;
}

WorldWindow::WorldWindow(int maxX, int maxY) : maxX_(maxX), maxY_(maxY) {}

std::optional<Rect> WorldWindow::RoundedWindow(double x1, double y1, double x2, double y2) const {
  long rounded[4];
  const double values[4] = {x1, y1, x2, y2};
  for (int i = 0; i < 4; ++i) {
    // Values beyond a million are refused before rounding, so the lround result fits a long.
    if (!std::isfinite(values[i]) || std::fabs(values[i]) > 1e6) return std::nullopt;
    rounded[i] = RoundHalfAway(values[i]);
  }
  if (!CanMap(rounded[0], rounded[1], rounded[2], rounded[3])) return std::nullopt;
  return RectOf(rounded[0], rounded[1], rounded[2], rounded[3]);
}

bool WorldWindow::CanMap(long x1, long y1, long x2, long y2) const {
  for (long v : {x1, y1, x2, y2}) {
    if (!FitsInt16(v)) return false;
  }
  // e.g. x1 = -32768 and x2 = 32767 give a width of 65535, which is refused although both corners
  // fit.
  const long width = x2 - x1, height = y2 - y1;
  // A side of -32768 has no 16-bit magnitude.
  if (width == 0 || height == 0 || std::abs(width) > kInt16Max || std::abs(height) > kInt16Max) return false;
  // A very flat window can still fail: on a 639 by 479 screen, width 30000 and height 1 give a
  // viewport 0 pixels high.
  const Rect view = FitViewport(static_cast<double>(std::abs(height)) / static_cast<double>(std::abs(width)));
  return view.right > view.left && view.bottom > view.top;
}

bool WorldWindow::UseStoredWindow(WorldRect stored) {
  const auto map = RoundedWindow(stored.x1, stored.y1, stored.x2, stored.y2);
  if (!map || !SetMapWindow(map->left, map->top, map->right, map->bottom)) return false;
  // Recorded only after the mapping succeeded, so a refusal changes nothing.
  stored_ = stored;
  return true;
}

bool WorldWindow::SetMapWindow(long x1, long y1, long x2, long y2) {
  if (!CanMap(x1, y1, x2, y2)) return false;
  map_ = RectOf(x1, y1, x2, y2);
  // Absolute values, so a window given right-to-left or bottom-to-top still has a positive ratio;
  // the scales keep the direction.
  aspect_ = std::fabs(Difference16(map_.bottom, map_.top)) / std::fabs(Difference16(map_.right, map_.left));
  view_ = FitViewport(aspect_);
  return true;
}

Rect WorldWindow::FitViewport(double aspect) const {
  long left = kLeftMargin, top = kTopMargin, right = 0, bottom = 0;
  const long width = maxX_ - kRightMargin - left;
  const long height = maxY_ - kBottomMargin - top;
  const double r = static_cast<double>(height) / static_cast<double>(width);
  // A window taller than the space gets the full height, with its width shrunk and centred;
  // otherwise it gets the full width, with its height shrunk and centred. E.g. on a 639 by 479
  // screen the space is 635 by 432, and aspect 1 gives the viewport (102, 15) to (534, 447).
  if (aspect > r) {
    bottom = top + height;
    const long w = RoundHalfAway(height / aspect);
    left = (maxX_ - kRightMargin) / 2 - w / 2;
    right = left + w;
  } else {
    right = left + width;
    const long h = RoundHalfAway(width * aspect);
    top = (maxY_ - kBottomMargin) / 2 - h / 2;
    bottom = top + h;
  }
  return RectOf(left, top, right, bottom);
}

Point WorldWindow::WorldToScreen(double x, double y) const {
  // A point far outside the window is held at -32768 or 32767 rather than wrapping.
  return {Saturate16(MapCoordinate(x, map_.left, view_.left, ScaleOf(view_.left, view_.right, map_.left, map_.right))),
          Saturate16(MapCoordinate(y, map_.top, view_.top, ScaleOf(view_.top, view_.bottom, map_.top, map_.bottom)))};
}

Point WorldWindow::WorldToScreenLong(double x, double y) const {
  return {SaturateLong(MapCoordinate(x, map_.left, view_.left, ScaleOf(view_.left, view_.right, map_.left, map_.right))),
          SaturateLong(MapCoordinate(y, map_.top, view_.top, ScaleOf(view_.top, view_.bottom, map_.top, map_.bottom)))};
}

WorldPoint WorldWindow::ScreenToWorld(Point screen) const {
  // The inverse mapping: ScaleOf with its arguments swapped gives world units per pixel, and the
  // result is not rounded.
  return {map_.left + (screen.x - view_.left) * ScaleOf(map_.left, map_.right, view_.left, view_.right),
          map_.top + (screen.y - view_.top) * ScaleOf(map_.top, map_.bottom, view_.top, view_.bottom)};
}

Point ToViewport(const Graphics& graphics, Point p) {
  const auto view = graphics.GetViewSettings();
  return {p.x - view.x1, p.y - view.y1};
}

Point FromViewport(const Graphics& graphics, Point p) {
  const auto view = graphics.GetViewSettings();
  return {Wrap16(p.x + view.x1), Wrap16(p.y + view.y1)};
}

}  // namespace lw
