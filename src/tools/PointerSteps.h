#pragma once
// The pointer steps the shape tools and ZOOMIN share: where the cursor is in the
// viewport, the start marker, waiting while the button that started a shape is held,
// and one step of a rubber band. What ends a wait differs from one command to the
// next (and each test of the mouse takes time on the tape clock), so callers pass
// their own conditions in the order they test them.

#include <utility>

#include "graphics/Graphics.h"
#include "graphics/GraphicsState.h"
#include "machine/Clock.h"
#include "pointer/Screen.h"

namespace lw {

// The pause after each movement of a rubber band, so the band is seen between its
// drawing and its erasing.
inline constexpr unsigned kRubberBandPauseMs = 50;

class PointerSteps {
 public:
  PointerSteps(Screen& screen, Clock& clock) : screen_(screen), clock_(clock) {}

  // The cursor in viewport pixels: the mouse is confined to the viewport, so the
  // offsets are small and never negative.
  Point CursorInView() {
    const int x = screen_.MouseViewX();
    const int y = screen_.MouseViewY();
    return {x, y};
  }
  bool CursorAt(Point p) { return screen_.MouseViewX() == p.x && screen_.MouseViewY() == p.y; }

  // Two crossing 11-pixel lines on the point, in the current line style and mode.
  void DrawStartMarker(Point p) {
    screen_.MouseLine(p.x - 5, p.y, p.x + 5, p.y);
    screen_.MouseLine(p.x, p.y - 5, p.x, p.y + 5);
  }
  // The same solid, with the band's own line style back afterwards.
  void DrawSolidStartMarker(Point p) {
    GraphicsState solid(screen_.graphics());
    solid.Line(kSolidLine);
    DrawStartMarker(p);
  }

  // A white band in XOR mode from here on, dotted unless the tool says otherwise,
  // anchored at the cursor.
  Point StartBand(int lineStyle = kDottedLine) {
    Graphics& graphics = screen_.graphics();
    graphics.SetColor(kWhite);
    graphics.SetLineStyle(lineStyle, 0, kNormalWidth);
    graphics.SetWriteMode(kXorPut);
    return CursorInView();
  }

  void WaitWhileLeftUnlessShift() {
    while (screen_.LeftPressed() && !screen_.ShiftDown()) {
    }
  }

  // A band that stays on the screen between steps, as the polygon's last edge does: a
  // click keeps the shape shown as part of the picture instead of erasing it, so it is
  // never drawn over a second time and no XOR pixel is left behind. `draw(p)` draws
  // (or, drawn again, erases) the shape that ends at p.
  template <typename Draw>
  class StandingBand {
   public:
    explicit StandingBand(Draw draw) : draw_(std::move(draw)) {}
    // The shape at `p` in place of the one shown.
    void MoveTo(Point p) {
      if (shown_) draw_(at_);
      draw_(p);
      at_ = p;
      shown_ = true;
    }
    // The shape shown stays in the picture; the next MoveTo draws a new one.
    void Keep() { shown_ = false; }
    void Erase() {
      if (shown_) draw_(at_);
      shown_ = false;
    }

   private:
    Draw draw_;
    Point at_{};
    bool shown_ = false;
  };

  // One step of a standing band: the shape moved to the cursor and left while
  // `unchanged(at)` holds. Returns where the shape is.
  template <typename Draw, typename Unchanged>
  Point StandingBandStep(StandingBand<Draw>& band, Unchanged const& unchanged) {
    const Point at = CursorInView();
    band.MoveTo(at);
    while (unchanged(at)) {
    }
    return at;
  }

  // The shape drawn (in XOR mode), left while `unchanged()` holds, a pause of
  // `pauseMs` if any, and the shape erased by drawing it again; then the cursor.
  template <typename Draw, typename Unchanged>
  Point RubberBandStep(Draw const& draw, Unchanged const& unchanged, unsigned pauseMs) {
    draw();
    while (unchanged()) {
    }
    if (pauseMs > 0) clock_.Delay(pauseMs);
    draw();
    return CursorInView();
  }

 private:
  Screen& screen_;
  Clock& clock_;
};

}  // namespace lw
