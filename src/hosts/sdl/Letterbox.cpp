#include "hosts/sdl/Letterbox.h"

#include <algorithm>

#include "graphics/Framebuffer.h"

namespace lw {

namespace {

constexpr int kWidth = Framebuffer::kWidth, kHeight = Framebuffer::kHeight;
constexpr int kMaxInitialScale = 2;
// Of the usable desktop's height, what a new window may take: the rest is left for
// its title bar.
constexpr int kInitialHeightPercent = 95;

int FloorDiv(long long a, long long b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }
int CeilDiv(long long a, long long b) { return -FloorDiv(-a, b); }

// The largest 4:3 size within w x h (at least one pixel each way).
WindowSize Largest43(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (static_cast<long long>(w) * kHeight <= static_cast<long long>(h) * kWidth) {
    return {w, std::max(1, w * kHeight / kWidth)};
  }
  return {std::max(1, h * kWidth / kHeight), h};
}

bool FillsWell(int whole, int height) { return whole * kHeight * 10 >= height * kFillsWellTenths; }

// The first window pixel (from the picture's edge) whose centre maps to screen pixel
// `s` or later, along a side of `shown` window pixels for `pixels` screen pixels.
int FirstShowing(int s, int shown, int pixels) {
  return std::max(0, CeilDiv(2LL * s * shown - pixels, 2LL * pixels));
}

int ScreenAlong(int offset, int shown, int pixels) {
  return std::clamp(FloorDiv((2LL * offset + 1) * pixels, 2LL * shown), 0, pixels - 1);
}

int WindowAlong(int s, int shown, int pixels) {
  const int first = FirstShowing(s, shown, pixels);
  const int last = std::max(first, FirstShowing(s + 1, shown, pixels) - 1);
  return (first + last + 1) / 2;
}

}  // namespace

bool Letterbox::Smooth() const { return width != kWidth * whole || height != kHeight * whole; }

Letterbox FitPicture(int windowWidth, int windowHeight, FitMode mode) {
  const WindowSize area = Largest43(windowWidth, windowHeight);
  const int whole = std::min(windowWidth / kWidth, windowHeight / kHeight);
  WindowSize shown = area;
  if (whole >= 1 && (mode == FitMode::kWholePixels || FillsWell(whole, area.height))) {
    shown = {kWidth * whole, kHeight * whole};
  }
  return Letterbox{(windowWidth - shown.width) / 2, (windowHeight - shown.height) / 2, shown.width, shown.height,
                   std::max(whole, 1)};
}

WindowSize InitialWindowSize(int usableWidth, int usableHeight) {
  WindowSize size = Largest43(std::min(usableWidth, kWidth * kMaxInitialScale),
                              std::min(usableHeight * kInitialHeightPercent / 100, kHeight * kMaxInitialScale));
  const int whole = size.width / kWidth;
  if (whole >= 1 && FillsWell(whole, size.height)) size = {kWidth * whole, kHeight * whole};
  // Where the picture fits as it is, it never opens smaller.
  if (whole == 0 && usableWidth >= kWidth && usableHeight >= kHeight) size = {kWidth, kHeight};
  return size;
}

Point WindowToScreen(const Letterbox& box, int windowX, int windowY) {
  return Point{ScreenAlong(windowX - box.x, box.width, kWidth), ScreenAlong(windowY - box.y, box.height, kHeight)};
}

Point ScreenToWindow(const Letterbox& box, int screenX, int screenY) {
  return Point{box.x + WindowAlong(screenX, box.width, kWidth), box.y + WindowAlong(screenY, box.height, kHeight)};
}

Rect WindowAreaOf(const Letterbox& box, const Rect& area) {
  // The smooth step blends each window pixel from its neighbours a pixel away.
  const int margin = box.Smooth() ? 2 : 0;
  const int left = std::max(FirstShowing(area.left, box.width, kWidth) - margin, 0);
  const int top = std::max(FirstShowing(area.top, box.height, kHeight) - margin, 0);
  // The first window pixel past the area.
  const int right = std::min(FirstShowing(area.right + 1, box.width, kWidth) + margin, box.width);
  const int bottom = std::min(FirstShowing(area.bottom + 1, box.height, kHeight) + margin, box.height);
  return Rect::Sized(box.x + left, box.y + top, std::max(right - left, 0), std::max(bottom - top, 0));
}

}  // namespace lw
