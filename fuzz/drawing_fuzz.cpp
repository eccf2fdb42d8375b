// Any bytes as a drawing file, opened and redrawn as the program does it, then
// redrawn again through a small zoom window that sends most points far outside the
// screen, then UNDO: never a crash, a read outside a buffer, or a hang; and UNDO
// leaves the file as it was or cuts it exactly at its last head record.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <string>
#include <variant>

#include "commands/DrawingFiles.h"
#include "commands/EditCommands.h"
#include "dialogs/DialogBoxes.h"
#include "dialogs/DialogServices.h"
#include "document/Drawing.h"
#include "FuzzSupport.h"
#include "hosts/headless/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "menus/IconMenus.h"

namespace {

const std::string& Directory() {
  static const std::string dir = [] {
    auto path = lw::fuzz::WorkingFolder("drawing_fuzz");
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return dir;
}

// The file after UNDO is the file before, or its first records up to a head record
// that has no head record after it.
void CheckUndo(const std::uint8_t* before, std::size_t size, const std::vector<std::uint8_t>& after) {
  constexpr std::size_t kRecord = lw::DrawRecord::kSize;
  if (after.size() > size || !std::equal(after.begin(), after.end(), before)) std::abort();
  if (after.size() == size) return;
  if (after.size() % kRecord != 0 || after.size() < 2 * kRecord) std::abort();
  auto isHead = [&](std::size_t at) {
    lw::DrawRecord record;
    std::copy(before + at, before + at + kRecord, record.bytes.begin());
    return lw::IsHeadCode(record);
  };
  if (!isHead(after.size())) std::abort();
  for (std::size_t at = after.size() + kRecord; at + kRecord <= size; at += kRecord) {
    if (isHead(at)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // A few hundred records reach every kind of item and damage; a longer file only
  // makes each redraw slower.
  lw::fuzz::AddDefaultFlags(argc, argv, {"-max_len=4096"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(Directory() + "/fuzz.drw", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  lw::HeadlessHost host(std::get<lw::Tape>(lw::ParseTape("")));
  lw::PosixFileSystem files(Directory());
  lw::Machine machine(host, files);
  lw::Screen screen(machine.graphics, machine.mouse, machine.keyboard);
  lw::DialogBoxes dialogs(machine.graphics, machine.keyboard, machine.clock, machine.console, machine.memory,
                          machine.programFiles, screen);
  lw::DialogServices services(machine.graphics, dialogs);
  const lw::ShortString<20> name = "fuzz.drw";
  lw::Drawing drawing(machine.graphics, screen, name);
  lw::DrawingFiles drawingFiles(files, drawing);
  lw::IconMenus menus(machine.graphics, machine.clock, machine.console, machine.memory, machine.programFiles, screen);
  lw::EditCommands edit(menus, services, drawing, machine.console);
  machine.graphics.InitGraph();
  try {
    if (drawingFiles.Open(name) != lw::FileProblem::kNone) return 0;
    drawing.Redraw();
    if (drawing.Window().SetMapWindow(0, 0, 6, 6)) drawing.Redraw();
    edit.UndoLast();
  } catch (const lw::ProgramEnd&) {
    // A message box with no one to answer it.
  }
  std::ifstream in(Directory() + "/fuzz.drw", std::ios::binary);
  const std::vector<std::uint8_t> after{std::istreambuf_iterator<char>(in), {}};
  CheckUndo(data, size, after);
  try {
    drawingFiles.Close(true);
  } catch (const lw::ProgramEnd&) {
  }
  return 0;
}
