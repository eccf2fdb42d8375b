#pragma once
// linework-replay: runs the program as `linework` does, but on the headless host with
// its input from a tape, and reports how it ended:
//
//   linework-replay TAPE [--dir DIR|DRAWING] [--png FILE] [--timeout S]
//
// With a drawing instead of a folder, the program starts in the drawing's folder and
// opens it right after the opening screen, as `linework DRAWING` does.
//
// Output: the program's console text as it goes, then one line
// `replay: ENDING at T ms` (tape-end, quit, fatal; timeout). Exit status 0 when the
// program ended, 2 for a tape that cannot be read or is wrong or bad arguments, 3 when
// S seconds of real time passed, 4 when the program ended but a snap or the --png
// file could not be written.

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace lw {

inline constexpr std::string_view kReplayUsage =
    "usage: linework-replay TAPE [--dir DIR|DRAWING] [--png FILE] [--timeout S]\n"
    "exit status: 0 ended, 2 bad tape or arguments, 3 timed out, 4 a snap or --png not written";

inline constexpr int kReplayEnded = 0;
inline constexpr int kReplayBadInput = 2;
inline constexpr int kReplayTimedOut = 3;
inline constexpr int kReplayNotWritten = 4;

struct ReplayOptions {
  std::string tape;
  std::string dir = ".";            // the program's current directory, or a drawing in it to open
  std::optional<std::string> png;   // where the final screen goes
  double timeoutSeconds = 60;
  bool help = false;
  bool version = false;
  // The folder of the program whose data files a run without its own uses; empty:
  // the running program's.
  std::string programDirectory;
};

// The options, or what is wrong with the arguments (without the program name).
std::variant<ReplayOptions, std::string> ParseReplayArguments(std::span<const std::string> args);

// Reads and checks the tape, then runs the program. The console text and the final
// line go to `out`, problems to `err`. With `armWatchdog`, a thread ends the whole
// process a few seconds after the deadline if the program stops asking for input
// (and so never sees the deadline itself).
int RunReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err, bool armWatchdog = false);

// The whole runner: arguments in, exit status out.
int ReplayMain(std::span<const std::string> args, std::ostream& out, std::ostream& err,
               bool armWatchdog = false);

}  // namespace lw
