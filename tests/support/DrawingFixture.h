#pragma once
// A drawing on a machine with no input, over a real directory: for tests of the
// redraw and of the file steps, and the records of small drawings.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialogs/DialogBoxes.h"
#include "dialogs/DialogServices.h"
#include "document/Drawing.h"
#include "document/DrawRecord.h"
#include "machine/Machine.h"
#include "menus/IconMenus.h"
#include "pointer/Screen.h"
#include "support/DataFixtures.h"
#include "support/NullHost.h"
#include "tools/CommandContext.h"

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

// The machine, the screen and a drawing whose name is `name`; the files live in `dir`.
// Without a host of its own the machine has no input, and the dialogs are not loaded.
class DrawingFixture {
 public:
  explicit DrawingFixture(const std::filesystem::path& dir, FileSystem* files = nullptr, Host* input = nullptr)
      : disk(dir.string()),
        machine(input != nullptr ? *input : host, files != nullptr ? *files : disk),
        screen(machine.graphics, machine.mouse, machine.keyboard),
        menus(machine.graphics, machine.clock, machine.console, machine.memory, machine.programFiles, screen),
        dialogs(machine.graphics, machine.keyboard, machine.clock, machine.console, machine.memory,
                machine.programFiles, screen),
        services(machine.graphics, dialogs),
        drawing(machine.graphics, screen, name) {
    machine.graphics.InitGraph();
  }

  // The menus and dialogs of the built data files, which must be in the directory.
  void LoadDialogs() {
    menus.InitMenus();
    dialogs.InitDialogs();
    dialogs.AnimationTicks() = 80;
    machine.graphics.InitGraph();
    screen.ShowMouse();
  }

  // Opens the drawing file `name` and redraws it through a new drawing's window,
  // (0, 0)-(639, 464), as OPEN shows such a file.
  bool OpenAndRedraw() {
    drawing.Attach(DrawingFile::Open(machine.files, name));
    return drawing.HasFile() && drawing.Window().SetMapWindow(0, 0, 639, 464) && drawing.Redraw();
  }

  // What a menu's commands are built from.
  CommandContext Commands() { return {machine.graphics, screen, menus, services, drawing}; }

  NullHost host;
  PosixFileSystem disk;
  Machine machine;
  Screen screen;
  IconMenus menus;
  DialogBoxes dialogs;
  DialogServices services;
  ShortString<20> name = "test.drw";
  Drawing drawing;
};

}  // namespace lw::test
