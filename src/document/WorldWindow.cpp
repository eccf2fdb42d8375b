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

// A difference of two 16-bit fields, as the 16-bit arithmetic forms it.
double Difference16(std::int16_t a, std::int16_t b) { return static_cast<std::int16_t>(a - b); }

double MapCoordinate(double world, std::int16_t mapStart, std::int16_t viewStart, double scale) {
  return viewStart + std::round((world - mapStart) * scale);
}

double ScaleOf(std::int16_t viewFrom, std::int16_t viewTo, std::int16_t mapFrom, std::int16_t mapTo) {
  const double map = Difference16(mapTo, mapFrom);
  return map == 0 ? 0 : Difference16(viewTo, viewFrom) / map;
}

std::int16_t Saturate16(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::int16_t>(std::clamp<double>(value, kInt16Min, kInt16Max));
}

std::int32_t SaturateLong(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::int32_t>(std::clamp(value, -kLongLimit, kLongLimit));
}

}  // namespace

long RoundHalfAway(double value) { return std::lround(value); }

std::optional<PixelRadii> EllipseRadii(LongPoint centre, LongPoint corner) {
  const PixelRadii radii{std::llabs(std::int64_t{corner.x} - centre.x), std::llabs(std::int64_t{corner.y} - centre.y)};
  if (radii.x > kMaxRadius || radii.y > kMaxRadius) return std::nullopt;
  return radii;
}

WorldWindow::WorldWindow(int maxX, int maxY) : maxX_(maxX), maxY_(maxY) {}

std::optional<MapRect> WorldWindow::RoundedWindow(double x1, double y1, double x2, double y2) const {
  long rounded[4];
  const double values[4] = {x1, y1, x2, y2};
  for (int i = 0; i < 4; ++i) {
    if (!std::isfinite(values[i]) || std::fabs(values[i]) > 1e6) return std::nullopt;
    rounded[i] = RoundHalfAway(values[i]);
  }
  if (!CanMap(rounded[0], rounded[1], rounded[2], rounded[3])) return std::nullopt;
  return MapRect{static_cast<std::int16_t>(rounded[0]), static_cast<std::int16_t>(rounded[1]),
                 static_cast<std::int16_t>(rounded[2]), static_cast<std::int16_t>(rounded[3])};
}

bool WorldWindow::CanMap(long x1, long y1, long x2, long y2) const {
  for (long v : {x1, y1, x2, y2}) {
    if (!FitsInt16(v)) return false;
  }
  const long width = x2 - x1, height = y2 - y1;
  // A side of -32768 has no 16-bit magnitude.
  if (width == 0 || height == 0 || std::abs(width) > kInt16Max || std::abs(height) > kInt16Max) return false;
  const MapRect view = FitViewport(static_cast<double>(std::abs(height)) / static_cast<double>(std::abs(width)));
  return view.x2 > view.x1 && view.y2 > view.y1;
}

bool WorldWindow::UseStoredWindow(WorldRect stored) {
  const auto map = RoundedWindow(stored.x1, stored.y1, stored.x2, stored.y2);
  if (!map || !SetMapWindow(map->x1, map->y1, map->x2, map->y2)) return false;
  stored_ = stored;
  return true;
}

bool WorldWindow::SetMapWindow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  if (!CanMap(x1, y1, x2, y2)) return false;
  map_ = {x1, y1, x2, y2};
  aspect_ = std::fabs(Difference16(y2, y1)) / std::fabs(Difference16(x2, x1));
  view_ = FitViewport(aspect_);
  return true;
}

MapRect WorldWindow::FitViewport(double aspect) const {
  long left = kLeftMargin, top = kTopMargin, right = 0, bottom = 0;
  const long width = maxX_ - kRightMargin - left;
  const long height = maxY_ - kBottomMargin - top;
  const double r = static_cast<double>(height) / static_cast<double>(width);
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
  return {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top), static_cast<std::int16_t>(right),
          static_cast<std::int16_t>(bottom)};
}

ScreenPoint WorldWindow::WorldToScreen(double x, double y) const {
  return {Saturate16(MapCoordinate(x, map_.x1, view_.x1, ScaleOf(view_.x1, view_.x2, map_.x1, map_.x2))),
          Saturate16(MapCoordinate(y, map_.y1, view_.y1, ScaleOf(view_.y1, view_.y2, map_.y1, map_.y2)))};
}

LongPoint WorldWindow::WorldToScreenLong(double x, double y) const {
  return {SaturateLong(MapCoordinate(x, map_.x1, view_.x1, ScaleOf(view_.x1, view_.x2, map_.x1, map_.x2))),
          SaturateLong(MapCoordinate(y, map_.y1, view_.y1, ScaleOf(view_.y1, view_.y2, map_.y1, map_.y2)))};
}

WorldPoint WorldWindow::ScreenToWorld(std::int16_t sx, std::int16_t sy) const {
  return {map_.x1 + (sx - view_.x1) * ScaleOf(map_.x1, map_.x2, view_.x1, view_.x2),
          map_.y1 + (sy - view_.y1) * ScaleOf(map_.y1, map_.y2, view_.y1, view_.y2)};
}

ScreenPoint ToViewport(const Graphics& graphics, ScreenPoint p) {
  const auto view = graphics.GetViewSettings();
  return {static_cast<std::int16_t>(p.x - view.x1), static_cast<std::int16_t>(p.y - view.y1)};
}

LongPoint ToViewportLong(const Graphics& graphics, LongPoint p) {
  const auto view = graphics.GetViewSettings();
  return {p.x - view.x1, p.y - view.y1};
}

ScreenPoint FromViewport(const Graphics& graphics, ScreenPoint p) {
  const auto view = graphics.GetViewSettings();
  return {static_cast<std::int16_t>(p.x + view.x1), static_cast<std::int16_t>(p.y + view.y1)};
}

}  // namespace lw
