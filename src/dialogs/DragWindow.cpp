/*
 * Moves a caller's small window to where its outline was dragged. The window's picture is captured
 * into a buffer, and TrackOutline gives the new corner. Then the old place is restored from
 * background, the screen under the new place is saved into it, and the picture is drawn there.
 */
#include "dialogs/DragWindow.h"

#include <new>
#include <vector>

#include "menus/TrackOutline.h"

namespace lw {

void DragWindow(Screen& screen, Clock& clock, Point& corner, int width, int height,
                std::span<std::uint8_t> background, Point& savedAt) {
  Graphics& g = screen.graphics();
  // The window's own picture while the outline moves; without room for it the
  // window simply stays where it is.
  const Point from = corner;
  std::vector<std::uint8_t> window;
  try {
    window.resize(Graphics::ImageSize(from.x, from.y, from.x + width, from.y + height));
  } catch (const std::bad_alloc&) {
    return;
  }
  corner = TrackOutline(screen, clock, from.x, from.y, width, height,
                        [&] { g.GetImage(from.x, from.y, from.x + width, from.y + height, window); });
  const auto [x, y] = corner;

  // The old place is restored before the new one is read, so background never holds part of the
  // window itself.
  g.PutImage(savedAt.x, savedAt.y, background, kCopyPut);
  g.GetImage(x, y, x + width, y + height, background);
  savedAt = corner;
  g.PutImage(x, y, window, kCopyPut);

  screen.ShowMouse();
  screen.LimitMouse(x, x + width, y, y + height);
  g.SetWriteMode(kCopyPut);
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
  screen.ShowMouse();
}

}  // namespace lw
