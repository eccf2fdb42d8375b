// linework: the editor in an SDL window, working on the drawings of a folder (the
// current directory unless one is named).

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Version.h"
#include "platform/Machine.h"
#include "platform/ProgramEnd.h"
#include "platform/sdl/SdlHost.h"
#include "shell/DataFolders.h"
#include "shell/Program.h"

namespace {

constexpr int kBadArguments = 2;

constexpr std::string_view kUsage =
    "usage: linework [FOLDER]\n"
    "Starts the drawing editor on the drawings in FOLDER (default: the current directory).\n"
    "Options: --help, --version";

int RunEditor(const std::string& folder) {
  try {
    lw::RunFolders folders(folder, lw::ProgramDirectory());
    lw::SdlHost host;
    lw::Machine machine(host, folders.Current(), folders.Program());
    lw::Program program(machine);
    program.Run();
  } catch (const lw::ProgramEnd& end) {
    return end.exitCode;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "linework: %s\n", error.what());
    return 1;
  }
}

int Refuse(const std::string& problem) {
  std::fprintf(stderr, "linework: %s\n%.*s\n", problem.c_str(), static_cast<int>(kUsage.size()), kUsage.data());
  return kBadArguments;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = ".";
  bool folderGiven = false, optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool option = !optionsEnded && arg.starts_with("-") && arg != "-";
    if (option && arg == "--") {
      optionsEnded = true;
    } else if (option && (arg == "-h" || arg == "--help")) {
      std::printf("%.*s\n", static_cast<int>(kUsage.size()), kUsage.data());
      return 0;
    } else if (option && arg == "--version") {
      std::printf("linework %s\n%s\n", lw::kVersion, lw::kLicenceNotice);
      return 0;
    } else if (option) {
      return Refuse("unknown option " + std::string(arg));
    } else if (folderGiven) {
      return Refuse("more than one folder: " + std::string(arg));
    } else {
      folder = arg;
      folderGiven = true;
    }
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return Refuse("no such folder " + folder);
  return RunEditor(folder);
}
