/*
 * Converts between window points and framebuffer pixels through a Letterbox that FitPicture
 * computes from the window size. WindowToScreen and ScreenToWindow divide and multiply by the
 * box's scale, which FitPicture keeps at 1 or more.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>

#include "platform/Framebuffer.h"

namespace lw {

namespace {

constexpr int kMaxInitialScale = 2;

}  // namespace

Letterbox FitPicture(int windowWidth, int windowHeight) {
  // A 1400 x 1000 window with a 640 x 480 picture: scale min(2, 2) = 2, offsets (1400-1280)/2 = 60
  // and (1000-960)/2 = 20.
  int scale = std::max(1, std::min(windowWidth / Framebuffer::kWidth, windowHeight / Framebuffer::kHeight));
  return Letterbox{scale, (windowWidth - Framebuffer::kWidth * scale) / 2,
                   (windowHeight - Framebuffer::kHeight * scale) / 2};
}

int InitialScale(int usableWidth, int usableHeight) {
  return std::clamp(std::min(usableWidth / Framebuffer::kWidth, usableHeight / Framebuffer::kHeight), 1,
                    kMaxInitialScale);
}

PixelPoint WindowToScreen(const Letterbox& box, int windowX, int windowY) {
  // Clamping first keeps the division away from negative numbers, which round the
  // wrong way.
  int x = std::max(windowX - box.offsetX, 0) / box.scale;
  int y = std::max(windowY - box.offsetY, 0) / box.scale;
  return PixelPoint{std::min(x, Framebuffer::kWidth - 1), std::min(y, Framebuffer::kHeight - 1)};
}

PixelPoint ScreenToWindow(const Letterbox& box, int screenX, int screenY) {
  // Scale 2, offset 60, pixel 10: 60 + 20 + 1 = 81, and WindowToScreen gives (81 - 60) / 2 = 10
  // back.
  return PixelPoint{box.offsetX + screenX * box.scale + box.scale / 2,
                    box.offsetY + screenY * box.scale + box.scale / 2};
}

}  // namespace lw
