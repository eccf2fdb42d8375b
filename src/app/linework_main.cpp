// linework: the editor in an SDL window, working on the drawings of a folder (the
// current directory unless one is named), or on a drawing named, opened at once.

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "base/Version.h"
#include "hosts/sdl/SdlHost.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "shell/DataFolders.h"
#include "shell/Program.h"
#include "shell/StartPlace.h"

namespace {

constexpr int kBadArguments = 2;

constexpr std::string_view kUsage =
    "usage: linework [--desktop] [--whole-pixels] [FOLDER | DRAWING]\n"
    "Starts the drawing editor on the drawings in FOLDER (default: the current directory),\n"
    "or in DRAWING's folder with DRAWING open.\n"
    "Options: --desktop  a start from the desktop: without a path, the editor works in\n"
    "                    the folder Linework in your documents folder (made when missing)\n"
    "         --whole-pixels  every picture pixel a whole number of screen pixels, with\n"
    "                    black bars round it (the default scales smoothly where whole\n"
    "                    pixels would leave wide bars); Ctrl+Alt+P switches while it runs\n"
    "         --help, --version";

// The folders, host, machine and program are built in this order inside the try. An ending becomes
// its exit code, and any other standard exception is reported with status 1.
int RunEditor(const lw::StartPlace& place, lw::FitMode fit) {
  try {
    lw::RunFolders folders(place.folder, lw::ProgramDirectory());
    lw::SdlHost host(fit);
    lw::Machine machine(host, folders.Current(), folders.Program());
    lw::Program program(machine, place.drawing);
    program.Run();
  } catch (const lw::ProgramEnd& end) {
    return ExitCode(end.ending);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "linework: %s\n", error.what());
    return 1;
  }
}

int Refuse(const std::string& problem) {
  // %.*s is used because a string_view is not NUL-terminated.
  std::fprintf(stderr, "linework: %s\n%.*s\n", problem.c_str(), static_cast<int>(kUsage.size()), kUsage.data());
  return kBadArguments;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> path;
  bool desktop = false, optionsEnded = false;
  lw::FitMode fit = lw::FitMode::kSharp;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // "-" is a path, not an option. After "--" every argument is a path, so "linework -- --help"
    // opens a folder named --help.
    const bool option = !optionsEnded && arg.starts_with("-") && arg != "-";
    if (option && arg == "--") {
      optionsEnded = true;
    } else if (option && (arg == "-h" || arg == "--help")) {
      std::printf("%.*s\n", static_cast<int>(kUsage.size()), kUsage.data());
      return 0;
    } else if (option && arg == "--version") {
      std::printf("linework %s\n%s\n", lw::kVersion, lw::kLicenceNotice);
      return 0;
    } else if (option && arg == "--desktop") {
      desktop = true;
    } else if (option && arg == "--whole-pixels") {
      fit = lw::FitMode::kWholePixels;
    } else if (option) {
      // Options are handled in order: "--bogus --help" is refused with status 2, while "--help
      // --bogus" prints usage and exits 0.
      return Refuse("unknown option " + std::string(arg));
    } else if (path) {
      // A second folder or drawing is refused rather than ignored.
      return Refuse("more than one folder or drawing: " + std::string(arg));
    } else {
      path = arg;
    }
  }
  if (path) {
    const auto place = lw::StartPlaceFor(*path);
    // A path that names neither a folder nor a drawing exits 2 before any window opens.
    if (!place) return Refuse("no such folder " + *path);
    return RunEditor(*place, fit);
  }
  // From a terminal the current directory, as always; from the desktop never the
  // home folder, where the backup file would land among the user's own files.
  if (!desktop) return RunEditor({".", ""}, fit);
  // A desktop start whose folder cannot be found or made reports the reason and exits 1.
  const auto place = lw::DesktopStartPlace(lw::HomeFolders::FromEnvironment());
  if (const auto* problem = std::get_if<std::string>(&place)) {
    std::fprintf(stderr, "linework: %s\n", problem->c_str());
    return 1;
  }
  return RunEditor(std::get<lw::StartPlace>(place), fit);
}
