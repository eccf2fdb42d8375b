#pragma once
// The second step of "sharp bilinear": the picture, each pixel repeated `whole`
// times, scaled smoothly to the size it is shown at. Each window pixel is worked out
// on its own, so a part of the window repainted alone matches a whole repaint.

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/Framebuffer.h"
#include "hosts/sdl/Letterbox.h"

namespace lw {

// How a window surface holds red, green and blue in a pixel (SDL_PixelFormat's
// losses and shifts, and the bits that must be set).
struct ChannelLayout {
  int redLoss = 0, greenLoss = 0, blueLoss = 0;
  int redShift = 16, greenShift = 8, blueShift = 0;
  std::uint32_t alwaysSet = 0;
  std::uint32_t Pack(int r, int g, int b) const;
};

class SmoothScale {
 public:
  // The picture in the 16 colours of the palette.
  SmoothScale(const Letterbox& box, const ChannelLayout& layout);

  // Window pixels [x0, x1) of row y, counted from the picture's top-left corner, into
  // `out` (x1 - x0 pixel values); `picture` holds 640 x 480 colour numbers.
  void Row(const std::uint8_t* picture, int y, int x0, int x1, std::uint32_t* out) const;

 private:
  // One axis of a window pixel: the two picture pixels it lies between and the
  // weight of the second, in 256ths.
  struct Tap {
    int first = 0, second = 0, weight = 0;
  };
  static std::vector<Tap> Taps(int shown, int pixels, int whole);

  std::vector<Tap> columns_, rows_;
  std::array<std::uint32_t, 16> packed_{};
  ChannelLayout layout_;
};

}  // namespace lw
