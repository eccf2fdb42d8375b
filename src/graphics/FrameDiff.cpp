/*
 * Compares the frames in bands of rows: each differing row marks its differing columns in one
 * array shared by all bands, and the band's leftmost and rightmost differences bound the span that
 * AddBandAreas cuts into inclusive rectangles at long unchanged gaps, after which only that span
 * is cleared.
 */
#include "graphics/FrameDiff.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "graphics/Framebuffer.h"

namespace lw {

namespace {

constexpr int kWidth = Framebuffer::kWidth;

// Adds the areas of the band from `top` to `bottom` whose columns `changed` marks.
void AddBandAreas(const std::array<bool, kWidth>& changed, int first, int last, int top, int bottom,
                  std::vector<Rect>& areas) {
  int start = first, end = first;
  for (int x = first + 1; x <= last; ++x) {
    if (!changed[static_cast<std::size_t>(x)]) continue;
    // x - end - 1 counts unchanged columns since the last change: changes at columns 10 and 43
    // leave a gap of 32, which starts a new area.
    if (x - end - 1 >= kFrameDiffGapColumns) {
      areas.push_back({start, top, end, bottom - 1});
      start = x;
    }
    end = x;
  }
  // The last area is pushed unconditionally; first is itself a marked column, so it holds a
  // change.
  areas.push_back({start, top, end, bottom - 1});
}

}  // namespace

std::vector<Rect> ChangedAreas(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after) {
  constexpr int kHeight = Framebuffer::kHeight;
  std::vector<Rect> areas;
  std::array<bool, kWidth> changed{};
  for (int top = 0; top < kHeight; top += kFrameDiffBandRows) {
    const int bottom = std::min(top + kFrameDiffBandRows, kHeight);
    int first = kWidth, last = -1;
    for (int y = top; y < bottom; ++y) {
      const std::uint8_t* a = before.data() + static_cast<std::size_t>(y) * kWidth;
      const std::uint8_t* b = after.data() + static_cast<std::size_t>(y) * kWidth;
      if (std::memcmp(a, b, kWidth) == 0) continue;
      // memcmp found a difference, so both scans stop inside the row.
      int left = 0, right = kWidth - 1;
      while (a[left] == b[left]) ++left;
      while (a[right] == b[right]) --right;
      for (int x = left; x <= right; ++x) changed[static_cast<std::size_t>(x)] |= a[x] != b[x];
      first = std::min(first, left);
      last = std::max(last, right);
    }
    if (last < 0) continue;
    AddBandAreas(changed, first, last, top, bottom, areas);
    // Only the columns a changed row marked are cleared: most bands hold no change.
    std::fill(changed.begin() + first, changed.begin() + last + 1, false);
  }
  return areas;
}

}  // namespace lw
