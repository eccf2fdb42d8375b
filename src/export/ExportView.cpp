#include "export/ExportView.h"

#include <limits>
#include <memory>
#include <stdexcept>

#include "dialogs/DialogBoxes.h"
#include "dialogs/DialogServices.h"
#include "document/Drawing.h"
#include "export/InputFile.h"
#include "platform/Framebuffer.h"
#include "platform/Machine.h"
#include "platform/ProgramEnd.h"
#include "platform/headless/HeadlessHost.h"
#include "screen/Screen.h"

namespace lw {

std::optional<WorldWindow> MapWindow(const WindowCorners& c) {
  WorldWindow window(Framebuffer::kWidth - 1, Framebuffer::kHeight - 1);
  if (!window.UseStoredWindow({c.x1, c.y1, c.x2, c.y2})) return std::nullopt;
  return window;
}

ViewportPicture RedrawViewport(std::span<const std::uint8_t> drawing, const WorldWindow& window,
                               const DrawAttributes& attributes) {
  // No input ever arrives, and the tape never ends: the redraw asks for none.
  Tape tape;
  tape.end = std::numeric_limits<Ticks>::max();
  HeadlessHost host(std::move(tape));
  PosixFileSystem files(".");  // the drawing comes from memory; nothing else is opened
  Machine machine(host, files);
  Screen screen(machine.graphics, machine.mouse, machine.keyboard);
  // The redraw needs the dialogs only to report a failed read, which memory cannot have.
  DialogBoxes dialogs(machine, screen, [] { throw std::logic_error("the redraw stopped the program"); });
  DialogServices services(machine.graphics, dialogs);
  const ShortString<20> title;
  Drawing document(machine.graphics, screen, services, title);
  machine.graphics.InitGraph();
  document.Window() = window;
  document.Attributes() = attributes;
  document.Attach(std::make_unique<DrawingFile>(std::make_unique<MemoryFile>(drawing)));
  try {
    document.Redraw();
  } catch (const ProgramEnd&) {
    throw std::logic_error("the redraw asked for input");
  }

  const MapRect view = window.Viewport();
  ViewportPicture picture;
  picture.width = view.x2 - view.x1 + 1;
  picture.height = view.y2 - view.y1 + 1;
  picture.indices.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  for (int y = view.y1; y <= view.y2; ++y) {
    const std::uint8_t* row = machine.screen.Row(y);
    picture.indices.insert(picture.indices.end(), row + view.x1, row + view.x2 + 1);
  }
  return picture;
}

}  // namespace lw
