/*
 * Keeps two copies of the screen as colour numbers. Put builds the next copy from the framebuffer
 * plus the cursor, compares it with the copy last shown, converts only the changed rectangles to
 * RGBA and hands them to the page, then swaps the two. Stale compares the framebuffer version and
 * the pointer with those recorded at the last Put.
 */
#include "hosts/web/CanvasView.h"

#include <algorithm>

#include "graphics/FrameDiff.h"
#include "graphics/Framebuffer.h"
#include "hosts/web/Page.h"

namespace lw {

namespace {

constexpr std::size_t kPixels = static_cast<std::size_t>(Framebuffer::kWidth) * Framebuffer::kHeight;

}  // namespace

CanvasView::CanvasView() : composed_(kPixels), shown_(kPixels), rgba_(kPixels * 4) {}

bool CanvasView::Stale(const HostPorts& ports) const {
  return !shownOnce_ || ports.Picture().Version() != shownVersion_ || !SameOnScreen(ports.Pointer(), shownCursor_);
}

void CanvasView::Show(const HostPorts& ports) { Put(ports, ports.Pointer()); }

void CanvasView::ShowWithoutPointer(const HostPorts& ports) {
  Put(ports, MouseCursor{});
  // Put recorded the live pointer; forgetting it makes Stale true once the pointer is on screen,
  // so the next Show draws it.
  shownCursor_ = MouseCursor{};  // the pointer is still to be shown
}

void CanvasView::Put(const HostPorts& ports, const MouseCursor& cursor) {
  const Framebuffer& picture = ports.Picture();
  std::copy_n(picture.Data(), kPixels, composed_.begin());
  ComposeCursor(cursor, composed_.data());
  const std::vector<Rect> changed = shownOnce_ ? ChangedAreas(shown_, composed_)
                                               : std::vector{Rect::Sized(0, 0, Framebuffer::kWidth, Framebuffer::kHeight)};
  for (const Rect& area : changed) {
    for (int y = area.top; y <= area.bottom; ++y) {
      for (int x = area.left; x <= area.right; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * Framebuffer::kWidth + static_cast<std::size_t>(x);
        const Rgb& c = kPalette[composed_[i] & 15u];
        rgba_[4 * i] = c.r;
        rgba_[4 * i + 1] = c.g;
        rgba_[4 * i + 2] = c.b;
        rgba_[4 * i + 3] = 255;
      }
    }
  }
  if (!changed.empty()) page::Show(rgba_.data(), changed);
  // Swapping instead of copying works because the next Put overwrites all of composed_ with
  // copy_n.
  composed_.swap(shown_);
  shownOnce_ = true;
  shownVersion_ = picture.Version();
  shownCursor_ = ports.Pointer();
}

}  // namespace lw
