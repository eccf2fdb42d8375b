#pragma once
// A drawing on a machine with no input, over a real directory: for tests of the
// redraw and of the file steps, and the records of small drawings.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/DrawRecord.h"
#include "machine/Machine.h"
#include "shell/Modules.h"
#include "support/DataFixtures.h"
#include "support/NullHost.h"

namespace lw::test {

// The five records of a new drawing of the window (x1, y1)-(x2, y2).
inline std::vector<DrawRecord> NewDrawingRecords(double x1 = 0, double y1 = 0, double x2 = 639, double y2 = 464) {
  return {*PointRecord(codes::kWindow, x1, y1), *PointRecord(codes::kWindow2, x2, y2),
          IntegerRecord(codes::kColor, 14), IntegerRecord(codes::kPattern, 1, 0, 14),
          IntegerRecord(codes::kLineStyle, 0, 0, 1)};
}

inline std::vector<std::uint8_t> RecordBytes(const std::vector<DrawRecord>& records) {
  std::vector<std::uint8_t> bytes;
  for (const DrawRecord& r : records) bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
  return bytes;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The host, the disk and the machine of a fixture, built before the modules on them.
struct FixtureMachine {
  FixtureMachine(const std::filesystem::path& dir, FileSystem* files, Host* input)
      : disk(dir.string()), computer(input != nullptr ? *input : host, files != nullptr ? *files : disk) {}

  NullHost host;
  PosixFileSystem disk;
  Machine computer;
};

// The program's modules and a drawing whose name is `name`; the files live in `dir`.
// Without a host of its own the machine has no input, and the dialogs are not loaded.
class DrawingFixture : public FixtureMachine, public Modules {
 public:
  explicit DrawingFixture(const std::filesystem::path& dir, FileSystem* fileSystem = nullptr, Host* input = nullptr)
      : FixtureMachine(dir, fileSystem, input), Modules(computer) {
    name = "test.drw";
    machine.graphics.InitGraph();
  }

  // The menus and dialogs of the built data files, which must be in the directory.
  void LoadDialogs() {
    menus.InitMenus();
    dialogs.InitDialogs();
    machine.graphics.InitGraph();
    screen.ShowMouse();
  }

  // Opens the drawing file `name` as OPEN does: its stored window from records 0 and 1
  // brought into use, and a redraw.
  bool OpenAndRedraw() {
    drawing.Attach(DrawingFile::Open(machine.files, name));
    DrawRecord first, second;
    if (!drawing.HasFile() || drawing.File().Read(first) != DrawingFile::ReadResult::kRecord ||
        drawing.File().Read(second) != DrawingFile::ReadResult::kRecord) {
      return false;
    }
    return drawing.Window().UseStoredWindow({first.X(), first.Y(), second.X(), second.Y()}) && drawing.Redraw();
  }

  ShortString<20>& name = shell.drawingFileName;  // the drawing's title
};

}  // namespace lw::test
