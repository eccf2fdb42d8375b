#pragma once
// The world window of the open drawing and the mapping between world coordinates
// and screen pixels: the stored window (records 0 and 1 of the file), the mapping
// window in use (the stored one rounded, or a zoom), and the drawing viewport fitted
// to the mapping window's proportions.

#include <cstdint>
#include <optional>

#include "platform/Graphics.h"

namespace lw {

struct MapRect {
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const MapRect&) const = default;
};

// Halves away from zero.
long RoundHalfAway(double value);

class WorldWindow {
 public:
  // The screen the viewport is fitted to: its largest x and y.
  WorldWindow(int maxX, int maxY);

  // The mapping window as the stored window gives it, or nothing when that cannot be
  // brought into use (a value or a side that does not fit 16 bits, equal sides, a
  // viewport without area).
  std::optional<MapRect> RoundedWindow(double x1, double y1, double x2, double y2) const;
  // Whether SetMapWindow can take this window without dividing by zero.
  bool CanMap(long x1, long y1, long x2, long y2) const;

  // Refuses, changing nothing, a window that CanMap refuses.
  bool SetMapWindow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
  void FitViewport(double aspect, std::int16_t& x1, std::int16_t& y1, std::int16_t& x2, std::int16_t& y2) const;

  // Absolute screen pixels; a point beyond the 16-bit range is held at its edge.
  void WorldToScreen(double x, double y, std::int16_t& sx, std::int16_t& sy) const;
  // The same without the 16-bit limit, for drawing: a shape reaching far outside
  // the viewport keeps its geometry and is clipped by the graphics library.
  void WorldToScreenLong(double x, double y, std::int32_t& sx, std::int32_t& sy) const;
  void ScreenToWorld(std::int16_t sx, std::int16_t sy, double& wx, double& wy) const;

  MapRect Viewport() const { return {ViewX1, ViewY1, ViewX2, ViewY2}; }
  MapRect MapWindow() const { return {MapX1, MapY1, MapX2, MapY2}; }

  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  std::int16_t MapX1 = 0, MapY1 = 0, MapX2 = 0, MapY2 = 0;
  std::int16_t ViewX1 = 0, ViewY1 = 0, ViewX2 = 0, ViewY2 = 0;
  double Aspect = 0;

 private:
  int maxX_, maxY_;
};

// Between absolute screen pixels and the current graphics viewport.
void ToViewport(const Graphics& graphics, std::int16_t& x, std::int16_t& y);
void ToViewportLong(const Graphics& graphics, std::int32_t& x, std::int32_t& y);
void FromViewport(const Graphics& graphics, std::int16_t& x, std::int16_t& y);
void FromViewportLong(const Graphics& graphics, std::int32_t& x, std::int32_t& y);

}  // namespace lw
