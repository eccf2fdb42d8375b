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
#include "document/Drawing.h"
#include "FuzzSupport.h"
#include "hosts/headless/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "shell/Modules.h"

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
  lw::Modules modules(machine);
  modules.shell.drawingFileName = "fuzz.drw";
  const lw::ShortString<20>& name = modules.shell.drawingFileName;
  lw::Drawing& drawing = modules.drawing;
  lw::DrawingFiles drawingFiles(files, drawing);
  machine.graphics.InitGraph();
  try {
    if (drawingFiles.Open(name) != lw::FileProblem::kNone) return 0;
    drawing.Redraw();
    if (drawing.Window().SetMapWindow(0, 0, 6, 6)) drawing.Redraw();
    modules.edit.UndoLast();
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
