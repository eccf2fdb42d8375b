#pragma once
// What the fuzz targets share: the libFuzzer settings they run with unless told
// otherwise, a working folder, and the layout of a tools input, which the seed writer
// writes too.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <unistd.h>

namespace lw::fuzz {

// Adds each default flag whose name is not on the command line. libFuzzer reads its
// flags after LLVMFuzzerInitialize, so this is the place to change them.
inline void AddDefaultFlags(int* argc, char*** argv, std::initializer_list<const char*> defaults) {
  static std::vector<std::string> storage;
  static std::vector<char*> args;
  storage.assign(*argv, *argv + *argc);
  for (const char* flag : defaults) {
    const std::string name = std::string(flag).substr(0, std::string(flag).find('=') + 1);
    bool given = false;
    for (int i = 1; i < *argc; ++i) given = given || std::strncmp((*argv)[i], name.c_str(), name.size()) == 0;
    if (!given) storage.insert(storage.begin() + 1, flag);
  }
  args.clear();
  for (std::string& s : storage) args.push_back(s.data());
  args.push_back(nullptr);
  *argc = static_cast<int>(storage.size());
  *argv = args.data();
}

// A fresh folder for this process, in memory where there is such a file system: the
// program syncs every file it replaces, which costs nothing there. It goes when the
// run ends (a run stopped by a finding keeps it, with the files the input left).
inline std::filesystem::path WorkingFolder(const std::string& target) {
  const std::filesystem::path memory = "/dev/shm";
  const auto base = std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
  auto path = base / ("lw_" + target + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(path);
  struct RemovedAtExit {
    std::filesystem::path path;
    ~RemovedAtExit() {
      std::error_code ignored;  // nothing to tell anyone at exit
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const RemovedAtExit folder{path};
  return path;
}

// A tools input: one byte that picks the command, then steps of three bytes. A step's
// first byte holds the action in its low three bits and the pause after it, in 4 ms
// units, in the other five; a move takes its x and y from the next two bytes (0-255 for
// the screen's width and height), a key its name from the next byte.
enum class Action : std::uint8_t {
  kMove,
  kPressLeft,
  kReleaseLeft,
  kPressRight,
  kReleaseRight,
  kShiftDown,
  kShiftUp,
  kKey
};
inline constexpr int kToolCommands = 12;  // line, box, bar, 2 ellipses, 2 polygons, text, 3 pickers, zoom
inline constexpr const char* kKeys[] = {"f1", "f2", "backspace", "enter", "a", "W", "tab", "up"};
inline constexpr int kPauseUnitMs = 4;
inline constexpr int kScreenWidth = 640, kScreenHeight = 480;

}  // namespace lw::fuzz
