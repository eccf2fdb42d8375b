#pragma once
// The program's pieces on a headless machine with the largest drawing the format
// allows, written once beside a copy of the data files: for the benchmarks that
// redraw it or draw over it.

#include <stdexcept>
#include <string>
#include <string_view>

#include "BenchData.h"
#include "commands/DrawingFiles.h"
#include "dialogs/DialogServices.h"
#include "GeneratedDrawing.h"
#include "hosts/headless/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "menus/IconMenus.h"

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

// The program's pieces on a headless machine; Open brings the drawing into use as
// FILE OPEN does.
struct OpenDrawing {
  // `input` is the tape the machine's mouse and keyboard follow; by default nothing happens.
  explicit OpenDrawing(const std::string& input = "wait 100000000\n")
      : host(std::get<Tape>(ParseTape(input))),
        files(DrawingDataCopy()),
        machine(host, files),
        screen(machine.graphics, machine.mouse, machine.keyboard),
        menus(machine.graphics, machine.clock, machine.console, machine.memory, machine.programFiles, screen),
        dialogs(machine.graphics, machine.keyboard, machine.clock, machine.console, machine.memory,
                machine.programFiles, screen),
        services(machine.graphics, dialogs),
        drawing(machine.graphics, screen, title),
        drawingFiles(files, drawing) {
    menus.InitMenus();
    dialogs.InitDialogs();
    machine.graphics.InitGraph();
    screen.ShowMouse();
  }

  bool Open() { return drawingFiles.Open(kDrawingName) == FileProblem::kNone; }

  HeadlessHost host;
  PosixFileSystem files;
  Machine machine;
  Screen screen;
  IconMenus menus;
  DialogBoxes dialogs;
  DialogServices services;
  ShortString<20> title{kDrawingName};
  Drawing drawing;
  DrawingFiles drawingFiles;
};

}  // namespace lw::bench
