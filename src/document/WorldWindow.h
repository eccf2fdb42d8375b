#pragma once
// The world window of the open drawing and the mapping between world coordinates
// and screen pixels: the stored window (records 0 and 1 of the file), the mapping
// window in use (the stored one rounded, or a zoom), and the drawing viewport fitted
// to the mapping window's proportions.

#include <cstdint>
#include <optional>

#include "base/Geometry.h"
#include "graphics/Graphics.h"

namespace lw {

// The stored window: world coordinates of the drawing area's top-left and
// bottom-right corners, as records 0 and 1 of the file hold them.
struct WorldRect {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const WorldRect&) const = default;
};

struct WorldPoint {
  double x = 0, y = 0;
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
std::optional<PixelRadii> EllipseRadii(Point centre, Point corner);

// Halves away from zero.
long RoundHalfAway(double value);

class WorldWindow {
 public:
  // The screen the viewport is fitted to: its largest x and y.
  WorldWindow(int maxX, int maxY);

  // The mapping window as the stored window gives it, or nothing when that cannot be
  // brought into use (a value or a side that does not fit 16 bits, equal sides, a
  // viewport without area).
  std::optional<Rect> RoundedWindow(double x1, double y1, double x2, double y2) const;
  // Whether SetMapWindow can take this window without dividing by zero.
  bool CanMap(long x1, long y1, long x2, long y2) const;

  // Makes `stored` the drawing's window and maps through it, rounded; false, changing
  // nothing, when RoundedWindow refuses it.
  bool UseStoredWindow(WorldRect stored);
  // Maps through another window (a zoom); the stored one stays. Refuses, changing
  // nothing, a window that CanMap refuses.
  bool SetMapWindow(long x1, long y1, long x2, long y2);
  // The drawing viewport for a window of this height-to-width ratio.
  Rect FitViewport(double aspect) const;

  // Absolute screen pixels; a point beyond the 16-bit range is held at its edge.
  Point WorldToScreen(double x, double y) const;
  // The same without the 16-bit limit, for drawing: a shape reaching far outside
  // the viewport keeps its geometry and is clipped by the graphics library.
  Point WorldToScreenLong(double x, double y) const;
  WorldPoint ScreenToWorld(Point screen) const;

  WorldRect Stored() const { return stored_; }
  Rect MapWindow() const { return map_; }
  Rect Viewport() const { return view_; }
  double Aspect() const { return aspect_; }

 private:
  int maxX_, maxY_;
  WorldRect stored_;
  Rect map_;
  Rect view_;
  double aspect_ = 0;
};

// Between absolute screen pixels and the current graphics viewport. FromViewport
// takes the driver's unsigned position back into the signed 16-bit range, so a
// position left of or above the viewport becomes a negative screen position.
Point ToViewport(const Graphics& graphics, Point p);
Point FromViewport(const Graphics& graphics, Point p);

}  // namespace lw
