#pragma once
// The mouse driver's 16 x 16 graphics cursor as a host draws it over the picture.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lw {

struct CursorShape {
  int hotX = 0, hotY = 0;
  // 16 words of screen mask, then 16 of cursor mask; one word a row from the top,
  // most significant bit leftmost.
  std::array<std::uint16_t, 32> masks{};
};

// A shape drawn as 16 rows of 16 pixels: '.' lets the picture show through, '#' is
// black, 'o' white and 'x' inverts the picture. A wrong row does not compile.
consteval CursorShape CursorPicture(int hotX, int hotY, const std::array<std::string_view, 16>& rows) {
  CursorShape shape{hotX, hotY, {}};
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].size() != 16) throw "a cursor row is 16 pixels wide";
    std::uint16_t screenMask = 0, cursorMask = 0;
    for (const char pixel : rows[row]) {
      if (std::string_view(".#ox").find(pixel) == std::string_view::npos) throw "a cursor pixel is one of . # o x";
      screenMask = static_cast<std::uint16_t>(screenMask << 1 | (pixel == '.' || pixel == 'x'));
      cursorMask = static_cast<std::uint16_t>(cursorMask << 1 | (pixel == 'o' || pixel == 'x'));
    }
    shape.masks[row] = screenMask;
    shape.masks[row + 16] = cursorMask;
  }
  return shape;
}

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
