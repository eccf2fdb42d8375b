// Any input as a user's hand on a drawing tool, an attribute picker or ZOOMIN: the
// first byte picks the command, the rest are mouse moves (anywhere on the screen), button and
// Shift changes, keys and pauses. Never a crash or a read outside a buffer; whenever
// a tool ends, the drawing viewport shows exactly what a fresh redraw of the file
// shows, so no rubber band, marker or preview is ever left behind; and whenever a
// picker closes, wherever it was dragged, the whole screen is as it was before; and
// after ZOOMIN the viewport is a fresh redraw through whatever window is in use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include <unistd.h>

#include "dialogs/DialogBoxes.h"
#include "dialogs/DialogServices.h"
#include "document/Drawing.h"
#include "document/ViewCommands.h"
#include "menus/IconMenus.h"
#include "platform/ProgramEnd.h"
#include "platform/headless/HeadlessHost.h"
#include "tools/DrawTools.h"

namespace {

constexpr const char* kName = "fuzz.drw";

const std::string& Directory() {
  static const std::string dir = [] {
    auto path = std::filesystem::temp_directory_path() / ("lw_tools_fuzz_" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::copy(LINEWORK_DATA_DIR, path);
    return path.string();
  }();
  return dir;
}

void WriteNewDrawing() {
  const lw::DrawRecord records[] = {*lw::PointRecord(lw::codes::kWindow, 0, 0),
                                    *lw::PointRecord(lw::codes::kWindow2, 639, 464),
                                    lw::IntegerRecord(lw::codes::kColor, 14),
                                    lw::IntegerRecord(lw::codes::kPattern, 1, 0, 14),
                                    lw::IntegerRecord(lw::codes::kLineStyle, 0, 0, 1)};
  std::ofstream out(Directory() + "/" + kName, std::ios::binary | std::ios::trunc);
  for (const auto& r : records) out.write(reinterpret_cast<const char*>(r.bytes.data()), 15);
}

std::string Tape(int tool, const std::uint8_t* data, std::size_t size) {
  std::string tape;
  // The text tool asks for its font first.
  if (tool == 7) tape += "click 244 " + std::to_string(204 + 26 * (size % 4)) + "\nwait 500\n";
  static const char* const kKeys[] = {"f1", "f2", "backspace", "enter", "a", "W", "tab", "up"};
  // A few seconds of the tape clock: every moment of it is polled, and a dialog
  // waiting for its button polls and draws at every query.
  int clock = 0;
  for (std::size_t i = 0; i + 2 < size && clock < 4000; i += 3) {
    const int a = data[i + 1], b = data[i + 2];
    switch (data[i] % 8) {
      case 0: tape += "move " + std::to_string(a * 640 / 256) + " " + std::to_string(b * 480 / 256) + "\n"; break;
      case 1: tape += "press left\n"; break;
      case 2: tape += "release left\n"; break;
      case 3: tape += "press right\n"; break;
      case 4: tape += "release right\n"; break;
      case 5: tape += "shift down\n"; break;
      case 6: tape += "shift up\n"; break;
      case 7: tape += std::string("key ") + kKeys[a % 8] + "\n"; break;
    }
    tape += "wait " + std::to_string(b % 120) + "\n";
    clock += b % 120;
  }
  return tape + "release left\nrelease right\nshift down\nkey enter\nwait 200\n";
}

struct Machine {
  explicit Machine(lw::Host& input)
      : files(Directory()),
        machine(input, files),
        screen(machine.graphics, machine.mouse, machine.keyboard),
        menus(machine, screen, Fatal),
        dialogs(machine, screen, Fatal),
        services(machine.graphics, dialogs),
        drawing(machine.graphics, screen, services, name) {
    menus.InitMenus();
    dialogs.InitDialogs();
    dialogs.AnimationTicks() = 80;
    machine.graphics.InitGraph();
    screen.ShowMouse();
    drawing.Attach(lw::DrawingFile::Open(machine.files, kName));
    if (!drawing.HasFile() || !drawing.Window().SetMapWindow(0, 0, 639, 464) || !drawing.Redraw()) std::abort();
  }
  static void Fatal() { throw lw::ProgramEnd{lw::Ending::kFatal, 0}; }

  lw::PosixFileSystem files;
  lw::Machine machine;
  lw::Screen screen;
  lw::IconMenus menus;
  lw::DialogBoxes dialogs;
  lw::DialogServices services;
  lw::ShortString<20> name = kName;
  lw::Drawing drawing;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 3000) return 0;
  WriteNewDrawing();
  const int tool = data[0] % 12;
  lw::HeadlessHost host(std::get<lw::Tape>(lw::ParseTape(Tape(tool, data + 1, size - 1))));
  Machine m(host);
  lw::DrawTools tools(m.machine, m.screen, m.menus, m.services, m.drawing, Machine::Fatal);
  const lw::Framebuffer before = m.machine.screen;
  // The DRAW menu resets the settings before every command.
  lw::ResetDrawState(m.machine.graphics);
  try {
    switch (tool) {
      case 0: tools.LineTool(); break;
      case 1: tools.BoxTool(false); break;
      case 2: tools.BoxTool(true); break;
      case 3: tools.EllipseTool(false); break;
      case 4: tools.EllipseTool(true); break;
      case 5: tools.PolygonTool(false); break;
      case 6: tools.PolygonTool(true); break;
      case 7: tools.TextTool(); break;
      case 8: tools.Pickers().PatternPicker(); break;
      case 9: tools.Pickers().LineStylePicker(); break;
      case 10: tools.Pickers().ColorPicker(); break;
      default: {
        lw::ViewCommands view(m.machine, m.screen, m.menus, m.services, m.drawing, Machine::Fatal);
        view.ZoomIn();
        break;
      }
    }
  } catch (const lw::ProgramEnd&) {
    return 0;  // the tape ended inside the tool
  }
  m.drawing.Detach();
  if (tool >= 8 && tool <= 10) {
    for (int y = 0; y < lw::Framebuffer::kHeight; ++y) {
      for (int x = 0; x < lw::Framebuffer::kWidth; ++x) {
        if (m.machine.screen.At(x, y) != before.At(x, y)) std::abort();
      }
    }
  }

  lw::HeadlessHost quiet(std::get<lw::Tape>(lw::ParseTape("")));
  Machine fresh(quiet);
  const lw::MapRect zoom = m.drawing.Window().MapWindow();
  if (!fresh.drawing.Window().SetMapWindow(zoom.x1, zoom.y1, zoom.x2, zoom.y2)) std::abort();
  fresh.drawing.File().Seek(0);
  if (!fresh.drawing.Redraw()) std::abort();
  const lw::MapRect w = fresh.drawing.Window().Viewport();
  for (int y = w.y1; y <= w.y2; ++y) {
    for (int x = w.x1; x <= w.x2; ++x) {
      if (m.machine.screen.At(x, y) != fresh.machine.screen.At(x, y)) std::abort();
    }
  }
  return 0;
}
