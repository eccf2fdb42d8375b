// Any bytes as a drawing file, opened and redrawn as the program does it, then
// redrawn again through a small zoom window that sends most points far outside the
// screen: never a crash, a read outside a buffer, or a hang.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include <unistd.h>

#include "dialogs/DialogBoxes.h"
#include "dialogs/DialogServices.h"
#include "document/Drawing.h"
#include "platform/ProgramEnd.h"
#include "platform/headless/HeadlessHost.h"
#include "shell/DrawingFiles.h"

namespace {

const std::string& Directory() {
  static const std::string dir = [] {
    auto path = std::filesystem::temp_directory_path() / ("lw_drawing_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(Directory() + "/fuzz.drw", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  lw::HeadlessHost host(std::get<lw::Tape>(lw::ParseTape("")));
  lw::PosixFileSystem files(Directory());
  lw::Machine machine(host, files);
  lw::Screen screen(machine.graphics, machine.mouse, machine.keyboard);
  lw::DialogBoxes dialogs(machine, screen, [] { throw lw::ProgramEnd{lw::Ending::kFatal, 0}; });
  lw::DialogServices services(machine.graphics, dialogs);
  const lw::ShortString<20> name = "fuzz.drw";
  lw::Drawing drawing(machine.graphics, screen, services, name);
  lw::DrawingFiles drawingFiles(files, drawing);
  machine.graphics.InitGraph();
  try {
    if (drawingFiles.Open(name) != lw::FileProblem::kNone) return 0;
    drawing.Redraw();
    if (drawing.Window().SetMapWindow(0, 0, 6, 6)) drawing.Redraw();
    drawingFiles.Close(name, true);
  } catch (const lw::ProgramEnd&) {
    // A message box with no one to answer it.
  }
  return 0;
}
