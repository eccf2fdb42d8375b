#pragma once
// The world window of the open drawing and the mapping between world coordinates
// and screen pixels: the stored window (records 0 and 1 of the file), the mapping
// window in use (the stored one rounded, or a zoom), and the drawing viewport fitted
// to the mapping window's proportions.

#include <cstdint>
#include <optional>

#include "graphics/Graphics.h"

namespace lw {

struct MapRect {
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const MapRect&) const = default;
};

// The stored window: world coordinates of the drawing area's top-left and
// bottom-right corners, as records 0 and 1 of the file hold them.
struct WorldRect {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const WorldRect&) const = default;
};

struct WorldPoint {
  double x = 0, y = 0;
};

// Absolute screen pixels in the 16-bit range, and beyond it for drawing.
struct ScreenPoint {
  std::int16_t x = 0, y = 0;
  bool operator==(const ScreenPoint&) const = default;
};
struct LongPoint {
  std::int32_t x = 0, y = 0;
  bool operator==(const LongPoint&) const = default;
};

// How far out WorldToScreenLong holds a point: far enough outside any screen that
// clipping hides it, near enough that the graphics library's arithmetic cannot overflow.
inline constexpr double kLongLimit = 1 << 30;
// The largest ellipse radius in pixels the redraw draws; a larger one belongs to a
// damaged file or a point far outside the view, and is left out.
inline constexpr std::int64_t kMaxRadius = 32767;

struct PixelRadii {
  std::int64_t x = 0, y = 0;
};
// The radii of an ellipse centred on `centre` through `corner` (absolute pixels), or
// nothing when the redraw leaves it out.
std::optional<PixelRadii> EllipseRadii(LongPoint centre, LongPoint corner);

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

  // Makes `stored` the drawing's window and maps through it, rounded; false, changing
  // nothing, when RoundedWindow refuses it.
  bool UseStoredWindow(WorldRect stored);
  // Maps through another window (a zoom); the stored one stays. Refuses, changing
  // nothing, a window that CanMap refuses.
  bool SetMapWindow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
  // The drawing viewport for a window of this height-to-width ratio.
  MapRect FitViewport(double aspect) const;

  // Absolute screen pixels; a point beyond the 16-bit range is held at its edge.
  ScreenPoint WorldToScreen(double x, double y) const;
  // The same without the 16-bit limit, for drawing: a shape reaching far outside
  // the viewport keeps its geometry and is clipped by the graphics library.
  LongPoint WorldToScreenLong(double x, double y) const;
  WorldPoint ScreenToWorld(std::int16_t sx, std::int16_t sy) const;

  WorldRect Stored() const { return stored_; }
  MapRect MapWindow() const { return map_; }
  MapRect Viewport() const { return view_; }
  double Aspect() const { return aspect_; }

 private:
  int maxX_, maxY_;
  WorldRect stored_;
  MapRect map_;
  MapRect view_;
  double aspect_ = 0;
};

// Between absolute screen pixels and the current graphics viewport.
ScreenPoint ToViewport(const Graphics& graphics, ScreenPoint p);
LongPoint ToViewportLong(const Graphics& graphics, LongPoint p);
ScreenPoint FromViewport(const Graphics& graphics, ScreenPoint p);

}  // namespace lw
