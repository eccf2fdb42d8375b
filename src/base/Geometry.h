#pragma once
// Screen pixels as plain ints: a point, and a rectangle whose four edges are all part
// of it, as every rectangle on the screen is (a window, a viewport, a clip, a button).
// The driver's registers and the files' 16-bit fields are filled from these values
// only where they are written.

#include <algorithm>

namespace lw {

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// Inclusive: left..right by top..bottom; empty when left > right or top > bottom.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;

  // The rectangle of `width` by `height` pixels at (x, y).
  static constexpr Rect Sized(int x, int y, int width, int height) {
    return {x, y, x + width - 1, y + height - 1};
  }

  constexpr bool Empty() const { return left > right || top > bottom; }
  // In pixels: both edges counted.
  constexpr int Width() const { return right - left + 1; }
  constexpr int Height() const { return bottom - top + 1; }
  // Wide arguments, so a far point of a drawing is compared without overflow.
  constexpr bool Contains(long long x, long long y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
  // The pixels both hold; Empty when none.
  constexpr Rect Intersection(const Rect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace lw
