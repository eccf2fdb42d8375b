#include "hosts/web/CanvasView.h"

#include <algorithm>

#include "graphics/Framebuffer.h"
#include "hosts/web/Page.h"

namespace lw {

namespace {

constexpr std::size_t kPixels = static_cast<std::size_t>(Framebuffer::kWidth) * Framebuffer::kHeight;

// The smallest rectangle holding every pixel in which two pictures differ; empty
// when they are the same.
Rect Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  constexpr int kWidth = Framebuffer::kWidth;
  int top = -1, bottom = -1, left = kWidth, right = -1;
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    const auto row = static_cast<std::ptrdiff_t>(y) * kWidth;
    const auto mismatch = std::mismatch(a.begin() + row, a.begin() + row + kWidth, b.begin() + row);
    if (mismatch.first == a.begin() + row + kWidth) continue;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, static_cast<int>(mismatch.first - (a.begin() + row)));
    int last = kWidth - 1;
    while (a[static_cast<std::size_t>(row + last)] == b[static_cast<std::size_t>(row + last)]) --last;
    right = std::max(right, last);
  }
  if (top < 0) return {0, 0, -1, -1};
  return {left, top, right, bottom};
}

}  // namespace

CanvasView::CanvasView() : composed_(kPixels), shown_(kPixels), rgba_(kPixels * 4) {}

bool CanvasView::Stale(const HostPorts& ports) const {
  return !shownOnce_ || ports.Picture().Version() != shownVersion_ || !SameOnScreen(ports.Pointer(), shownCursor_);
}

void CanvasView::Show(const HostPorts& ports) { Put(ports, ports.Pointer()); }

void CanvasView::ShowWithoutPointer(const HostPorts& ports) {
  Put(ports, MouseCursor{});
  shownCursor_ = MouseCursor{};  // the pointer is still to be shown
}

void CanvasView::Put(const HostPorts& ports, const MouseCursor& cursor) {
  const Framebuffer& picture = ports.Picture();
  std::copy_n(picture.Data(), kPixels, composed_.begin());
  ComposeCursor(cursor, composed_.data());
  const Rect changed = shownOnce_ ? Difference(composed_, shown_)
                                  : Rect::Sized(0, 0, Framebuffer::kWidth, Framebuffer::kHeight);
  for (int y = changed.top; y <= changed.bottom; ++y) {
    for (int x = changed.left; x <= changed.right; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * Framebuffer::kWidth + static_cast<std::size_t>(x);
      const Rgb& c = kPalette[composed_[i] & 15u];
      rgba_[4 * i] = c.r;
      rgba_[4 * i + 1] = c.g;
      rgba_[4 * i + 2] = c.b;
      rgba_[4 * i + 3] = 255;
    }
  }
  if (!changed.Empty()) page::Show(rgba_.data(), changed);
  composed_.swap(shown_);
  shownOnce_ = true;
  shownVersion_ = picture.Version();
  shownCursor_ = ports.Pointer();
}

}  // namespace lw
