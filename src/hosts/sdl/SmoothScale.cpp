/*
 * Scales the 640 x 480 picture of colour numbers to the window, with each picture pixel first
 * repeated `whole` times and then blended smoothly. The constructor works out one Tap per window
 * column and one per window row, and packs the 16 palette colours once. Row then takes the two
 * picture rows that its row's Tap names. For each column it either copies a packed colour, when
 * all four neighbours share one colour, or blends the four colours by the two weights and packs
 * the result.
 */
#include "hosts/sdl/SmoothScale.h"

#include <algorithm>
#include <cmath>

#include "graphics/Framebuffer.h"

namespace lw {

// Each channel drops its low `Loss` bits and then moves to its place. For example, with redLoss 3
// and redShift 11, r = 255 becomes 31 in bits 11 to 15; alwaysSet is ORed in last.
std::uint32_t ChannelLayout::Pack(int r, int g, int b) const {
  return (static_cast<std::uint32_t>(r >> redLoss) << redShift) |
         (static_cast<std::uint32_t>(g >> greenLoss) << greenShift) |
         (static_cast<std::uint32_t>(b >> blueLoss) << blueShift) | alwaysSet;
}

SmoothScale::SmoothScale(const Letterbox& box, const ChannelLayout& layout)
    : columns_(Taps(box.width, Framebuffer::kWidth, box.whole)),
      rows_(Taps(box.height, Framebuffer::kHeight, box.whole)),
      layout_(layout) {
  // A window pixel inside a block of one colour needs no blending, so each palette colour is
  // packed here once and Row looks it up by colour number.
  for (std::size_t c = 0; c < kPalette.size(); ++c) packed_[c] = layout.Pack(kPalette[c].r, kPalette[c].g, kPalette[c].b);
}

// Worked example, with pixels 640, whole 2 and shown 1600: enlarged is 1280. For d = 1, at = 1.5 *
// 0.8 - 0.5 = 0.7, so the enlarged pixels are 0 and 1. Both divide to picture pixel 0, with weight
// 179, so the colours match. For d = 2, at = 1.5, so the picture pixels are 0 and 1 with weight
// 128: blending only happens across a block border.
std::vector<SmoothScale::Tap> SmoothScale::Taps(int shown, int pixels, int whole) {
  // Window pixel centres placed on the enlarged picture, whose pixel centres lie at
  // whole numbers plus a half.
  const int enlarged = pixels * whole;
  // A negative `shown` gives an empty table, and the loop below does not run.
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(shown, 0)));
  for (int d = 0; d < shown; ++d) {
    // The clamp keeps the outermost window pixels from reading outside the enlarged picture; d = 0
    // above gives -0.1, which becomes 0.
    const double at = std::clamp((d + 0.5) * enlarged / shown - 0.5, 0.0, enlarged - 1.0);
    const int first = static_cast<int>(at);
    // On the last enlarged pixel the second tap repeats the first, so the right and bottom edges
    // read no further than the picture.
    const int second = std::min(first + 1, enlarged - 1);
    // Dividing by `whole` turns enlarged pixels back into picture pixels; the weight is the
    // fraction past `first`, rounded to 0 through 256.
    taps[static_cast<std::size_t>(d)] = {first / whole, second / whole,
                                         static_cast<int>(std::lround((at - first) * 256))};
  }
  return taps;
}

// `y` and `x` index rows_ and columns_ directly, so both must lie within the letterbox's height
// and width.
void SmoothScale::Row(const std::uint8_t* picture, int y, int x0, int x1, std::uint32_t* out) const {
  const Tap& row = rows_[static_cast<std::size_t>(y)];
  const std::uint8_t* upper = picture + static_cast<std::size_t>(row.first) * Framebuffer::kWidth;
  const std::uint8_t* lower = picture + static_cast<std::size_t>(row.second) * Framebuffer::kWidth;
  for (int x = x0; x < x1; ++x) {
    const Tap& column = columns_[static_cast<std::size_t>(x)];
    // Only the low four bits are used, so any byte picks one of the 16 palette entries.
    const unsigned a = upper[column.first] & 15u, b = upper[column.second] & 15u;
    const unsigned c = lower[column.first] & 15u, d = lower[column.second] & 15u;
    if (a == b && a == c && a == d) {
      *out++ = packed_[a];  // inside a block of one colour, as most pixels are
      continue;
    }
    const int wx = column.weight, wy = row.weight;
    // The four weights always add up to 256 * 256 = 65536. The blend divides by that with >> 16,
    // and adds 1 << 15 first to round to the nearest value.
    const int wa = (256 - wx) * (256 - wy), wb = wx * (256 - wy), wc = (256 - wx) * wy, wd = wx * wy;
    auto blend = [&](auto channel) {
      return (channel(kPalette[a]) * wa + channel(kPalette[b]) * wb + channel(kPalette[c]) * wc +
              channel(kPalette[d]) * wd + (1 << 15)) >> 16;
    };
    *out++ = layout_.Pack(blend([](const Rgb& p) { return int{p.r}; }), blend([](const Rgb& p) { return int{p.g}; }),
                          blend([](const Rgb& p) { return int{p.b}; }));
  }
}

}  // namespace lw
