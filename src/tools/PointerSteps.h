#pragma once
// The pointer steps the shape tools and ZOOMIN share: where the cursor is in the
// viewport, the start marker, waiting while the button that started a shape is held,
// and one step of a rubber band. What ends a wait differs from one command to the
// next (and each test of the mouse takes time on the tape clock), so callers pass
// their own conditions in the order they test them.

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
