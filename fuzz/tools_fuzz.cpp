// Any input as a user's hand on a drawing tool, an attribute picker or ZOOMIN: the
// first byte picks the command, the rest are mouse moves (anywhere on the screen), button and
// Shift changes, keys and pauses. Never a crash or a read outside a buffer; whenever
// a tool ends, the drawing viewport shows exactly what a fresh redraw of the file
// shows, so no rubber band, marker or preview is ever left behind; and whenever a
// picker closes, wherever it was dragged, the whole screen is as it was before; and
// after ZOOMIN the viewport is a fresh redraw through whatever window is in use.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "document/Drawing.h"
#include "FuzzSupport.h"
#include "hosts/headless/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "shell/Modules.h"
#include "tools/DrawTools.h"

namespace {

constexpr const char* kName = "fuzz.drw";
// Enough for a few shapes; a message box left open polls and draws until the end.
constexpr int kLongestTapeMs = 1500;
// How long an input may hold the mouse buttons down, all presses together, where a
// held button is dear: a picker drags its window at every query while a button is
// down, and ZOOMIN's message box (for a rectangle too small, opened while the press
// that ended it is still down) takes each such query for a click and redraws a
// control. At 100 queries a tape millisecond, a second held there cost 3 to 6 seconds
// under the sanitizers, and such inputs came to fill the corpus. A picker needs a
// click and a short drag; ZOOMIN two clicks held past its 50 ms rubber-band pause,
// which leaves little for the message box. Once the limit is reached, a held button
// lets no more time pass. The drawing tools hold buttons cheaply and keep the tape.
constexpr int kLongestPickerHoldMs = 40;
constexpr int kLongestZoomHoldMs = 110;

const std::string& Directory() {
  static const std::string dir = [] {
    auto path = lw::fuzz::WorkingFolder("tools_fuzz");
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
  using lw::fuzz::Action;
  std::string tape;
  // The text tool asks for its font first: a click once its dialog is up (a press
  // already down when the dialog first looks is no click on it, and the text tool
  // never got past its font).
  if (tool == 7) tape += "wait 20\nclick 244 " + std::to_string(204 + 26 * (size % 4)) + "\nwait 500\n";
  // A few seconds of the tape clock at most: every moment of it is polled, and a
  // dialog waiting for its button polls and draws at every query.
  const int holdLimit = tool == 11 ? kLongestZoomHoldMs : tool >= 8 ? kLongestPickerHoldMs : kLongestTapeMs;
  int clock = 0, held = 0;
  bool left = false, right = false;
  for (std::size_t i = 0; i + 2 < size && clock < kLongestTapeMs; i += 3) {
    const int a = data[i + 1], b = data[i + 2];
    const auto action = static_cast<Action>(data[i] % 8);
    if (action == Action::kPressLeft || action == Action::kReleaseLeft) left = action == Action::kPressLeft;
    if (action == Action::kPressRight || action == Action::kReleaseRight) right = action == Action::kPressRight;
    switch (action) {
      case Action::kMove:
        tape += "move " + std::to_string(a * lw::fuzz::kScreenWidth / 256) + " " +
                std::to_string(b * lw::fuzz::kScreenHeight / 256) + "\n";
        break;
      case Action::kPressLeft: tape += "press left\n"; break;
      case Action::kReleaseLeft: tape += "release left\n"; break;
      case Action::kPressRight: tape += "press right\n"; break;
      case Action::kReleaseRight: tape += "release right\n"; break;
      case Action::kShiftDown: tape += "shift down\n"; break;
      case Action::kShiftUp: tape += "shift up\n"; break;
      case Action::kKey: tape += std::string("key ") + lw::fuzz::kKeys[a % 8] + "\n"; break;
    }
    const int pause = data[i] / 8 * lw::fuzz::kPauseUnitMs;
    const int wait = left || right ? std::min(pause, holdLimit - held) : pause;
    tape += "wait " + std::to_string(wait) + "\n";
    clock += wait;
    if (left || right) held += wait;
  }
  return tape + "release left\nrelease right\nshift down\nkey enter\nwait 200\n";
}

// The disk and the machine, built before the modules on them.
struct FuzzMachine {
  explicit FuzzMachine(lw::Host& input) : disk(Directory()), computer(input, disk) {}

  lw::PosixFileSystem disk;
  lw::Machine computer;
};

struct Session : FuzzMachine, lw::Modules {
  // The menus and dialogs take a third of an input's time to load: only the machine the
  // tool runs on needs them, not the one that redraws the file to compare with.
  enum class Dialogs { kLoad, kNone };

  Session(lw::Host& input, Dialogs load) : FuzzMachine(input), lw::Modules(computer) {
    shell.drawingFileName = kName;
    if (load == Dialogs::kLoad) {
      menus.InitMenus();
      dialogs.InitDialogs();
    }
    machine.graphics.InitGraph();
    screen.ShowMouse();
    drawing.Attach(lw::DrawingFile::Open(machine.files, kName));
    if (!drawing.HasFile() || !drawing.Window().SetMapWindow(0, 0, 639, 464) || !drawing.Redraw()) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 4096) return 0;
  WriteNewDrawing();
  const int tool = data[0] % 12;
  lw::HeadlessHost host(std::get<lw::Tape>(lw::ParseTape(Tape(tool, data + 1, size - 1))));
  Session m(host, Session::Dialogs::kLoad);
  lw::DrawTools& tools = m.drawTools;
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
        m.view.ZoomIn();
        break;
      }
    }
  } catch (const lw::ProgramEnd&) {
    return 0;  // the tape ended inside the tool
  }
  m.drawing.Detach();
  if (tool >= 8 && tool <= 10 && !(m.machine.screen == before)) std::abort();

  lw::HeadlessHost quiet(std::get<lw::Tape>(lw::ParseTape("")));
  Session fresh(quiet, Session::Dialogs::kNone);
  const lw::Rect zoom = m.drawing.Window().MapWindow();
  if (!fresh.drawing.Window().SetMapWindow(zoom.left, zoom.top, zoom.right, zoom.bottom)) std::abort();
  fresh.drawing.File().Seek(0);
  if (!fresh.drawing.Redraw()) std::abort();
  const lw::Rect w = fresh.drawing.Window().Viewport();
  // Row by row in one call each: a loop over pixels here would cost more than the tool.
  const auto width = static_cast<std::size_t>(w.Width());
  for (int y = w.top; y <= w.bottom; ++y) {
    if (std::memcmp(m.machine.screen.Row(y) + w.left, fresh.machine.screen.Row(y) + w.left, width) != 0) std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Inputs long enough for a tool's later steps from the start: a polygon of a few
  // corners, a text typed and sized, a picker dragged and clicked.
  lw::fuzz::AddDefaultFlags(argc, argv, {"-max_len=600", "-len_control=0"});
  return 0;
}
