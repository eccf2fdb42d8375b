#pragma once
// The program's pieces on a headless machine with the largest drawing the format
// allows, written once beside a copy of the data files: for the benchmarks that
// redraw it or draw over it.

#include <stdexcept>
#include <string>
#include <string_view>

#include "BenchData.h"
#include "commands/DrawingFiles.h"
#include "GeneratedDrawing.h"
#include "hosts/headless/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "shell/Modules.h"

namespace lw::bench {

inline constexpr std::string_view kDrawingName = "bench.drw";

// The data files and the generated drawing beside them, written once.
inline const std::string& DrawingDataCopy() {
  static const std::string dir = [] {
    std::string copy = DataCopy("drawing_bench");
    PosixFileSystem files(copy);
    if (!WriteDrawing(files, kDrawingName, GenerateDrawing())) throw std::runtime_error("cannot write");
    return copy;
  }();
  return dir;
}

// The headless machine over the data copy, built before the modules on it.
struct BenchMachine {
  explicit BenchMachine(const std::string& input)
      : host(std::get<Tape>(ParseTape(input))), disk(DrawingDataCopy()), computer(host, disk) {}

  HeadlessHost host;
  PosixFileSystem disk;
  Machine computer;
};

// The program's pieces on a headless machine; Open brings the drawing into use as
// FILE OPEN does.
struct OpenDrawing : BenchMachine, Modules {
  // `input` is the tape the machine's mouse and keyboard follow; by default nothing happens.
  explicit OpenDrawing(const std::string& input = "wait 100000000\n")
      : BenchMachine(input), Modules(computer), drawingFiles(disk, drawing) {
    shell.drawingFileName = kDrawingName;
    menus.InitMenus();
    dialogs.InitDialogs();
    machine.graphics.InitGraph();
    screen.ShowMouse();
  }

  bool Open() { return drawingFiles.Open(kDrawingName) == FileProblem::kNone; }

  DrawingFiles drawingFiles;
};

}  // namespace lw::bench
