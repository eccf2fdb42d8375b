/*
 * Drags a dotted XOR outline of a window after the pointer while the left button is held, then
 * returns the window's new top-left corner, kept on the 640 x 480 screen. The gap between the
 * corner and the pointer is fixed at the start, so the outline moves with the pointer. Each
 * outline is drawn twice, which leaves the picture as it was.
 */
#include "menus/TrackOutline.h"

namespace lw {

namespace {

constexpr int kMaxX = 639, kMaxY = 479;
constexpr unsigned kBlinkMs = 10;

}  // namespace

Point TrackOutline(Screen& screen, Clock& clock, int x, int y, int width, int height,
                   const std::function<void()>& takeWindow) {
  Graphics& g = screen.graphics();
  screen.HideMouse();
  int mx = screen.MouseX(), my = screen.MouseY();
  if (takeWindow) takeWindow();
  screen.LimitMouse(0, kMaxX, 0, kMaxY);
  // The corner's offset from the pointer, read before the pointer may roam the whole screen.
  const int dx = x - mx, dy = y - my;

  g.SetWriteMode(kXorPut);
  g.SetLineStyle(kDottedLine, 0, kNormalWidth);
  g.SetColor(kWhite);
  // XOR: drawing the outline twice removes it.
  auto outline = [&](int px, int py) { screen.MouseRectangle(dx + px, dy + py, dx + px + width, dy + py + height); };

  bool firstPass = true, accepted = false;
  do {
    // While the pointer stays still, the outline blinks once at its last place.
    if (!firstPass && !accepted) {
      outline(mx, my);
      clock.Delay(kBlinkMs);
      outline(mx, my);
    }
    firstPass = false;
    accepted = false;
    int px = screen.MouseX(), py = screen.MouseY();
    if (px != mx || py != my) {
      outline(px, py);
      const bool offLeft = dx + px < 0, offRight = dx + px + width > kMaxX;
      const bool offBottom = dy + py + height > kMaxY, offTop = dy + py < 0;
      // An outline that would leave the screen is erased, and the pointer is pushed back by the
      // amount it overshot.
      if (offLeft || offRight || offBottom || offTop) {
        outline(px, py);
        // Push the pointer back so that the window stays on the screen.
        if (offLeft) px = -dx;
        if (offRight) px = kMaxX - dx - width;
        if (offBottom) py = kMaxY - 1 - dy - height;
        if (offTop) py = -dy;
        screen.MoveMouse(px, py);
        px = screen.MouseX();
        py = screen.MouseY();
        outline(px, py);
      }
      mx = px;
      my = py;
      accepted = true;
      clock.Delay(kBlinkMs);
      outline(mx, my);
    }
  } while (screen.LeftPressed());

  screen.HideMouse();
  // Final clamp: a corner at x 620 with width 100 becomes x 539.
  Point corner{dx + mx, dy + my};
  if (corner.x < 0) corner.x = 0;
  if (corner.x + width > kMaxX) corner.x = kMaxX - width;
  if (corner.y < 0) corner.y = 0;
  if (corner.y + height > kMaxY) corner.y = kMaxY - height;
  return corner;
}

}  // namespace lw
