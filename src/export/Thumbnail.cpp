/*
 * Fits a picture of palette indices into a square RGBA image by area averaging, in two separable
 * passes. AreaTaps works out, for each target pixel along one axis, which source pixels it
 * overlaps and by what share. FitPicture applies the horizontal taps to every source row,
 * producing a float RGB buffer, then applies the vertical taps down that buffer into the centred
 * square. Pixels outside the fitted picture keep their zero bytes, so the margin is transparent.
 */
#include "export/Thumbnail.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/Framebuffer.h"

namespace lw {

namespace {

// The source pixels one target pixel covers along one axis, with how much of each.
struct Taps {
  int first = 0;
  std::vector<float> weights;  // summing to 1
};

// Target pixel i spans source [i*step, (i+1)*step), and each source pixel it overlaps is weighted
// by the overlap divided by step. For from 3 and to 2, step is 1.5: pixel 0 takes source 0 at 2/3
// and source 1 at 1/3.
std::vector<Taps> AreaTaps(int from, int to) {
  std::vector<Taps> taps(static_cast<std::size_t>(to));
  const double step = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    const double start = i * step, end = (i + 1) * step;
    Taps& t = taps[static_cast<std::size_t>(i)];
    t.first = static_cast<int>(start);
    for (int s = t.first; s < from && s < end; ++s) {
      const double covered = std::min<double>(s + 1, end) - std::max<double>(s, start);
      t.weights.push_back(static_cast<float>(std::max(0.0, covered) / step));
    }
  }
  return taps;
}

}  // namespace

RgbaImage FitPicture(const ViewportPicture& picture, int size) {
  const int w = picture.width, h = picture.height;
  RgbaImage out{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 0)};
  if (w <= 0 || h <= 0) return out;
  const double scale = static_cast<double>(size) / std::max(w, h);
  // The longer side fills the square and the shorter one is rounded, kept at least 1. For example,
  // 300 x 200 into 64 gives 64 x 43, placed 10 rows down.
  const int tw = std::clamp(static_cast<int>(std::lround(w * scale)), 1, size);
  const int th = std::clamp(static_cast<int>(std::lround(h * scale)), 1, size);
  const std::vector<Taps> across = AreaTaps(w, tw), down = AreaTaps(h, th);

  // Rows first: every source row narrowed to the target width, in RGB.
  std::vector<float> narrow(static_cast<std::size_t>(h) * tw * 3, 0.0f);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = &picture.indices[static_cast<std::size_t>(y) * w];
    float* target = &narrow[static_cast<std::size_t>(y) * tw * 3];
    for (int x = 0; x < tw; ++x) {
      const Taps& t = across[static_cast<std::size_t>(x)];
      float r = 0, g = 0, b = 0;
      for (std::size_t k = 0; k < t.weights.size(); ++k) {
        const Rgb& c = kPalette[row[static_cast<std::size_t>(t.first) + k] & 0x0F];
        r += t.weights[k] * c.r;
        g += t.weights[k] * c.g;
        b += t.weights[k] * c.b;
      }
      target[3 * x] = r;
      target[3 * x + 1] = g;
      target[3 * x + 2] = b;
    }
  }
  // Then the columns, into the middle of the square.
  const int left = (size - tw) / 2, top = (size - th) / 2;
  for (int y = 0; y < th; ++y) {
    const Taps& t = down[static_cast<std::size_t>(y)];
    std::uint8_t* target = &out.pixels[(static_cast<std::size_t>(top + y) * size + left) * 4];
    for (int x = 0; x < tw; ++x) {
      float rgb[3] = {0, 0, 0};
      for (std::size_t k = 0; k < t.weights.size(); ++k) {
        const float* source = &narrow[((static_cast<std::size_t>(t.first) + k) * tw + x) * 3];
        for (int c = 0; c < 3; ++c) rgb[c] += t.weights[k] * source[c];
      }
      for (int c = 0; c < 3; ++c) target[4 * x + c] = static_cast<std::uint8_t>(std::clamp(std::lround(rgb[c]), 0L, 255L));
      target[4 * x + 3] = 0xFF;
    }
  }
  return out;
}

}  // namespace lw
