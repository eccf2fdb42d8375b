/*
 * Compares the frames in bands of eight rows, skipping equal rows with one memcmp and narrowing a
 * differing row from both ends to its changed columns.
 */
#include "hosts/sdl/FrameDiff.h"

#include <algorithm>
#include <cstring>

#include "graphics/Framebuffer.h"

namespace lw {

std::vector<Rect> ChangedAreas(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after) {
  constexpr int kWidth = Framebuffer::kWidth, kHeight = Framebuffer::kHeight;
  std::vector<Rect> areas;
  for (int top = 0; top < kHeight; top += kFrameDiffBandRows) {
    const int bottom = std::min(top + kFrameDiffBandRows, kHeight);
    int first = kWidth, last = -1;
    for (int y = top; y < bottom; ++y) {
      const std::uint8_t* a = before.data() + static_cast<std::size_t>(y) * kWidth;
      const std::uint8_t* b = after.data() + static_cast<std::size_t>(y) * kWidth;
      if (std::memcmp(a, b, kWidth) == 0) continue;
      int left = 0, right = kWidth - 1;
      while (a[left] == b[left]) ++left;
      while (a[right] == b[right]) --right;
      first = std::min(first, left);
      last = std::max(last, right);
    }
    // One rectangle covers the union of the band's changed columns over all its rows, even if only
    // one row changed.
    if (last >= 0) areas.push_back({first, top, last, bottom - 1});
  }
  return areas;
}

}  // namespace lw
