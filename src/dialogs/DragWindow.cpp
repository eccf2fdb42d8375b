#include "dialogs/DragWindow.h"

#include <new>
#include <vector>

#include "menus/TrackOutline.h"

namespace lw {

void DragWindow(Screen& screen, Clock& clock, std::int16_t& x, std::int16_t& y, std::int16_t width,
                std::int16_t height, std::span<std::uint8_t> background, std::int16_t& oldX, std::int16_t& oldY) {
  Graphics& g = screen.graphics();
  // The window's own picture while the outline moves; without room for it the
  // window simply stays where it is.
  std::vector<std::uint8_t> window;
  try {
    window.resize(Graphics::ImageSize(x, y, x + width, y + height));
  } catch (const std::bad_alloc&) {
    return;
  }
  const Point corner = TrackOutline(screen, clock, x, y, width, height,
                                    [&] { g.GetImage(x, y, x + width, y + height, window); });
  x = static_cast<std::int16_t>(corner.x);
  y = static_cast<std::int16_t>(corner.y);

  g.PutImage(oldX, oldY, background, kCopyPut);
  g.GetImage(x, y, x + width, y + height, background);
  oldX = x;
  oldY = y;
  g.PutImage(x, y, window, kCopyPut);

  screen.ShowMouse();
  screen.LimitMouse(x, x + width, y, y + height);
  g.SetWriteMode(kCopyPut);
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
  screen.ShowMouse();
}

}  // namespace lw
