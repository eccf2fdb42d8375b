#include "export/ExportView.h"

#include <memory>

#include "document/Drawing.h"
#include "files/MemoryFile.h"
#include "graphics/Framebuffer.h"
#include "graphics/Graphics.h"
#include "machine/PointerGuard.h"

namespace lw {

std::optional<WorldWindow> MapWindow(const WindowCorners& c) {
  WorldWindow window(Framebuffer::kWidth - 1, Framebuffer::kHeight - 1);
  if (!window.UseStoredWindow({c.x1, c.y1, c.x2, c.y2})) return std::nullopt;
  return window;
}

ViewportPicture RedrawViewport(std::span<const std::uint8_t> drawing, const WorldWindow& window,
                               const DrawAttributes& attributes) {
  // The editor's redraw on a screen of its own: there is no pointer to keep out of
  // the way, and the bytes in memory cannot fail to read.
  const auto screen = std::make_unique<Framebuffer>();
  Graphics graphics(*screen);
  NoPointer pointer;
  const ShortString<20> title;
  Drawing document(graphics, pointer, title);
  graphics.InitGraph();
  document.Window() = window;
  document.Attributes() = attributes;
  document.Attach(std::make_unique<DrawingFile>(std::make_unique<MemoryFile>(drawing)));
  document.Redraw();

  const Rect view = window.Viewport();
  ViewportPicture picture;
  picture.width = view.Width();
  picture.height = view.Height();
  picture.indices.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  for (int y = view.top; y <= view.bottom; ++y) {
    const std::uint8_t* row = screen->Row(y);
    picture.indices.insert(picture.indices.end(), row + view.left, row + view.right + 1);
  }
  return picture;
}

}  // namespace lw
