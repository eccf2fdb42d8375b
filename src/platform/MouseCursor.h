#pragma once
// The mouse driver's 16 x 16 graphics cursor as a host draws it over the picture.

#include <array>
#include <cstdint>

namespace lw {

struct CursorShape {
  int hotX = 0, hotY = 0;
  // 16 words of screen mask, then 16 of cursor mask; one word a row from the top,
  // most significant bit leftmost.
  std::array<std::uint16_t, 32> masks{};
};

struct MouseCursor {
  bool visible = false;
  int x = 0, y = 0;  // the hot spot, in screen pixels
  CursorShape shape;
};

// Whether the two look the same on the screen (two hidden cursors always do).
bool SameOnScreen(const MouseCursor& a, const MouseCursor& b);

// Draws the cursor over a copy of the picture as the driver does: where the screen
// mask bit is 1 the picture shows through, XOR-ed with the cursor mask bit; where it
// is 0 the cursor mask picks black (0) or white (15). `pixels` is 640 x 480 indices.
void ComposeCursor(const MouseCursor& cursor, std::uint8_t* pixels);

}  // namespace lw
