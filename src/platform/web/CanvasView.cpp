/*
 * Renders the framebuffer with the cursor into an RGBA buffer for the page. It remembers the
 * picture version and pointer it last showed, so Stale can tell whether another Show is needed.
 */
#include "platform/web/CanvasView.h"

#include <algorithm>

#include "platform/Framebuffer.h"
#include "platform/web/Page.h"

namespace lw {

namespace {
constexpr std::size_t kPixels = static_cast<std::size_t>(Framebuffer::kWidth) * Framebuffer::kHeight;
}

CanvasView::CanvasView() : indices_(kPixels), rgba_(kPixels * 4) {}

bool CanvasView::Stale(const HostPorts& ports) const {
  return !shownOnce_ || ports.Picture().Version() != shownVersion_ || !SameOnScreen(ports.Pointer(), shownCursor_);
}

void CanvasView::Show(const HostPorts& ports) { Put(ports, ports.Pointer()); }

void CanvasView::ShowWithoutPointer(const HostPorts& ports) {
  Put(ports, MouseCursor{});
  shownOnce_ = false;  // the pointer is still to be shown
}

void CanvasView::Put(const HostPorts& ports, const MouseCursor& cursor) {
  const Framebuffer& picture = ports.Picture();
  // The cursor is composed into this copy, so the framebuffer itself never holds it.
  std::copy_n(picture.Data(), kPixels, indices_.begin());
  ComposeCursor(cursor, indices_.data());
  for (std::size_t i = 0; i < kPixels; ++i) {
    // Masking to the low four bits keeps the index within 0 to 15.
    const Rgb& c = kPalette[indices_[i] & 15u];
    rgba_[4 * i] = c.r;
    rgba_[4 * i + 1] = c.g;
    rgba_[4 * i + 2] = c.b;
    rgba_[4 * i + 3] = 255;
  }
  page::Show(rgba_.data());
  shownOnce_ = true;
  shownVersion_ = picture.Version();
  shownCursor_ = ports.Pointer();
}

}  // namespace lw
