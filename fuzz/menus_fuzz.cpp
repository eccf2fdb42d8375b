// Any bytes as a menu definition file, and as the input while each of its menus is
// open: the program stops with its one-line report or runs the menus, never crashes,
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

#include "hosts/headless/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "menus/IconMenus.h"
#include "shell/Modules.h"

namespace {

constexpr lw::Ticks kLongestTape = 20'000 * lw::kTicksPerMs;

const std::string& Directory() {
  static const std::string dir = [] {
    auto path = std::filesystem::temp_directory_path() / ("lw_menus_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::vector<char> icon(4 * 806, 0);
    icon[0] = icon[2] = 39;  // one 40 x 40 frame, black
    std::ofstream(path / "a.blk", std::ios::binary).write(icon.data(), 806);
    std::ofstream(path / "b.blk", std::ios::binary).write(icon.data(), static_cast<std::streamsize>(icon.size()));
    return path.string();
  }();
  return dir;
}

lw::Tape TapeFrom(std::string_view text) {
  auto parsed = lw::ParseTape(text);
  if (auto* tape = std::get_if<lw::Tape>(&parsed); tape && tape->end <= kLongestTape) return *tape;
  return std::get<lw::Tape>(lw::ParseTape("move 100 100\nwait 500\nclick 300 300\nwait 500\n"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t split = input.find("\n%%\n");
  std::string_view menus = input.substr(0, split);
  std::string_view tape = split == std::string_view::npos ? std::string_view() : input.substr(split + 4);
  std::ofstream(Directory() + "/menus.", std::ios::binary).write(menus.data(), static_cast<std::streamsize>(menus.size()));

  for (int menu = 0; menu < lw::kMaxMenus; ++menu) {
    lw::HeadlessHost host(TapeFrom(tape));
    lw::PosixFileSystem files(Directory());
    lw::Machine machine(host, files);
    lw::Modules modules(machine);
    lw::IconMenus& iconMenus = modules.menus;
    try {
      iconMenus.InitMenus();
      if (menu >= iconMenus.MenuCount()) break;
      machine.graphics.InitGraph();
      iconMenus.EnableIconAnimation();
      modules.screen.ShowMouse();
      (void)iconMenus.ChooseFromMenu(static_cast<std::uint8_t>(menu));
    } catch (const lw::ProgramEnd&) {
      if (menu >= iconMenus.MenuCount()) break;
    }
  }
  return 0;
}
