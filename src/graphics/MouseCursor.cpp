/*
 * Decides whether two cursor states look the same on screen, and paints a cursor over a
 * screen-sized buffer of one byte per pixel.
 */
#include "graphics/MouseCursor.h"

#include "graphics/Framebuffer.h"

namespace lw {

// Two hidden cursors match whatever their position or shape, so moving a hidden cursor changes
// nothing on screen.
bool SameOnScreen(const MouseCursor& a, const MouseCursor& b) {
  if (!a.visible && !b.visible) return true;
  return a.visible == b.visible && a.x == b.x && a.y == b.y && a.shape.hotX == b.shape.hotX &&
         a.shape.hotY == b.shape.hotY && a.shape.masks == b.shape.masks;
}

void ComposeCursor(const MouseCursor& cursor, std::uint8_t* pixels) {
  if (!cursor.visible) return;
  // Words 0-15 of masks are the screen mask rows and words 16-31 the cursor mask rows, with bit 15
  // as the leftmost column.
  for (int row = 0; row < 16; ++row) {
    int y = cursor.y - cursor.shape.hotY + row;
    if (y < 0 || y >= Framebuffer::kHeight) continue;
    std::uint16_t screenMask = cursor.shape.masks[row];
    std::uint16_t cursorMask = cursor.shape.masks[16 + row];
    for (int col = 0; col < 16; ++col) {
      int x = cursor.x - cursor.shape.hotX + col;
      if (x < 0 || x >= Framebuffer::kWidth) continue;
      bool screenBit = (screenMask >> (15 - col)) & 1u;
      bool cursorBit = (cursorMask >> (15 - col)) & 1u;
      std::uint8_t& pixel = pixels[static_cast<std::size_t>(y) * Framebuffer::kWidth + x];
      // A set screen bit keeps the pixel, inverted if the cursor bit is also set; a clear one
      // paints white or black.
      if (screenBit) {
        if (cursorBit) pixel ^= 15;
      } else {
        pixel = cursorBit ? 15 : 0;
      }
    }
  }
}

}  // namespace lw
