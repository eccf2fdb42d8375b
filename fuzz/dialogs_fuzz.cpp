// Any bytes as a dialog definition file, and as the input while each of its dialogs
// runs: the program stops with its one-line report or runs the dialogs, never crashes,
// reads outside its buffers or hangs. The input is the file, then optionally a line
// "%%" and a tape.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <unistd.h>

#include "dialogs/DialogBoxes.h"
#include "hosts/headless/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "shell/Modules.h"

namespace {

constexpr lw::Ticks kLongestTape = 20'000 * lw::kTicksPerMs;

const std::string& Directory() {
  static const std::string dir = [] {
    auto path = std::filesystem::temp_directory_path() / ("lw_dialogs_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::vector<char> icon(806, 0);
    icon[0] = icon[2] = 39;  // one 40 x 40 frame, black; the others stay blank
    std::ofstream(path / "a.blk", std::ios::binary).write(icon.data(), static_cast<std::streamsize>(icon.size()));
    std::ofstream(path / "menus.") << "menu:\n0 0\n100 100\nM\n-\nitem:\na.blk\nA\nA\n5 5\nh\n-\nnochoice:\n";
    return path.string();
  }();
  return dir;
}

lw::Tape TapeFrom(std::string_view text) {
  auto parsed = lw::ParseTape(text);
  if (auto* tape = std::get_if<lw::Tape>(&parsed); tape && tape->end <= kLongestTape) return *tape;
  return std::get<lw::Tape>(lw::ParseTape("key tab\nwait 500\nclick 300 300\nwait 500\nkey enter\nwait 500\n"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t split = input.find("\n%%\n");
  std::string_view dialogs = input.substr(0, split);
  std::string_view tape = split == std::string_view::npos ? std::string_view() : input.substr(split + 4);
  std::ofstream(Directory() + "/Dialogs", std::ios::binary)
      .write(dialogs.data(), static_cast<std::streamsize>(dialogs.size()));

  for (std::int16_t dialog = 1; dialog <= lw::kMaxDialogs; ++dialog) {
    lw::HeadlessHost host(TapeFrom(tape));
    lw::PosixFileSystem files(Directory());
    lw::Machine machine(host, files);
    lw::Modules modules(machine);
    lw::DialogBoxes& boxes = modules.dialogs;
    try {
      modules.menus.InitMenus();
      boxes.InitDialogs();
      if (dialog > boxes.DialogCount()) break;
      machine.graphics.InitGraph();
      modules.screen.ShowMouse();
      lw::DialogStrings lines;
      for (int line = 1; line <= lw::DialogStrings::kLines; ++line) lines[line] = line % 2 ? "***" : "TRUE";
      boxes.RunDialog(dialog, lines, static_cast<std::int16_t>(dialog % 20 + 1));
    } catch (const lw::ProgramEnd&) {
      if (dialog > boxes.DialogCount()) break;
    }
  }
  return 0;
}
