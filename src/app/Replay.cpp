/*
 * Parses the replay command line into ReplayOptions, then reads and checks the tape, finds the
 * start folder or drawing, and runs the program on a headless host until a ProgramEnd carries its
 * ending out. The host enforces the deadline whenever the program asks for input. A Watchdog
 * thread covers the case where the program stops asking, ending the whole process a grace period
 * later. After the run, the final screen may be written as a PNG, the ending line is printed, and
 * the exit status is chosen from the ending, the PNG result and the host's failed snaps.
 * ReplayMain answers help and version before any tape is touched.
 */
#include "app/Replay.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>

#include "base/QuotedText.h"
#include "base/Version.h"
#include "files/InputFile.h"
#include "files/png/PngFile.h"
#include "hosts/headless/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "shell/DataFolders.h"
#include "shell/Program.h"
#include "shell/StartPlace.h"

namespace lw {

namespace {

using std::chrono::steady_clock;

// Longer than any run needs; keeps the deadline arithmetic far from overflow.
constexpr double kMaxTimeoutSeconds = 1e9;
// How long the watchdog gives the program to notice its deadline by itself.
constexpr auto kWatchdogGrace = std::chrono::seconds(5);

// The whole text must be one number. "2.5" gives 2.5, while "2.5s", "+3", "0", "-1", "inf" and
// "nan" all give nullopt, through from_chars stopping early or failing, or through the range
// check.
std::optional<double> ParseSeconds(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value) || value <= 0 || value > kMaxTimeoutSeconds) return std::nullopt;
  return value;
}

// A problem: one line, however long or strange the name or text it quotes.
void Say(std::ostream& err, const std::string& problem) { err << MessageLine(problem) << "\n"; }

void PrintEnding(std::ostream& out, Ending ending, std::uint64_t millis) {
  // The flush matters because the watchdog leaves through _exit, which does not flush stream
  // buffers; without it the timeout line could be lost.
  out << "replay: " << EndingName(ending) << " at " << millis << " ms\n" << std::flush;
}

// Ends the process when the program keeps running past its deadline without asking
// for input, the one case the host cannot see.
class Watchdog {
 public:
  // The thread sleeps until `when` unless stopped_ turns true first. wait_until with a predicate
  // returns true in that case, so a stopped watchdog returns quietly. Otherwise it calls the last
  // words and _exit runs no destructors, so it does not wait on the program still running on the
  // main thread.
  Watchdog(steady_clock::time_point when, std::function<void()> lastWords)
      : thread_([this, when, words = std::move(lastWords)] {
          std::unique_lock lock(mutex_);
          if (wake_.wait_until(lock, when, [this] { return stopped_; })) return;
          words();
          ::_exit(kReplayTimedOut);
        }) {}
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
  // stopped_ is set under the same mutex the waiting thread checks it with, so the wake cannot
  // slip between its check and its sleep. The join keeps the thread from touching members after
  // they are gone.
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopped_ = false;
  std::thread thread_;  // last: starts once the members above exist
};

// The program's ending arrives only as a ProgramEnd exception; any other exception passes on to
// the caller.
Ending RunProgram(Machine& machine, const std::string& startDrawing) {
  try {
    Program program(machine, startDrawing);
    program.Run();
  } catch (const ProgramEnd& end) {
    return end.ending;
  }
}

}  // namespace

// Help and version may come anywhere. Any argument not starting with "-", or "-" itself, is the
// tape, and only one is allowed.
std::variant<ReplayOptions, std::string> ParseReplayArguments(std::span<const std::string> args) {
  ReplayOptions options;
  bool haveTape = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "-h" || arg == "--help") {
      options.help = true;
      continue;
    }
    if (arg == "--version") {
      options.version = true;
      continue;
    }
    if (!arg.starts_with("-") || arg == "-") {
      if (haveTape) return "more than one tape: " + std::string(arg);
      options.tape = arg;
      haveTape = true;
      continue;
    }
    // Both "--dir DIR" and "--dir=DIR".
    std::string_view name = arg.substr(0, arg.find('='));
    std::optional<std::string> value;
    if (name.size() < arg.size()) {
      value = std::string(arg.substr(name.size() + 1));
    } else if (i + 1 < args.size()) {
      // The next argument is taken even if it looks like an option: "--dir --png" sets dir to
      // "--png".
      value = args[++i];
    }
    // The value is consumed before the name is checked, so "--foo bar" reports the unknown --foo
    // rather than a stray tape "bar".
    if (name != "--dir" && name != "--png" && name != "--timeout") return "unknown option " + std::string(name);
    if (!value || value->empty()) return std::string(name) + " needs a value";
    if (name == "--dir") {
      options.dir = *value;
    } else if (name == "--png") {
      options.png = *value;
    } else {
      auto seconds = ParseSeconds(*value);
      if (!seconds) return "bad timeout " + *value + " (seconds, more than 0)";
      options.timeoutSeconds = *seconds;
    }
  }
  // Help and version need no tape.
  if (!haveTape && !options.help && !options.version) return "no tape given";
  return options;
}

int RunReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err, bool armWatchdog) {
  // Refused by its size before it is read, so a huge tape is never held whole.
  auto read = ReadInputFile(options.tape, kMaxTapeBytes);
  if (const auto* problem = std::get_if<std::string>(&read)) {
    Say(err, "replay: cannot read tape " + options.tape + ": " + *problem);
    return kReplayBadInput;
  }
  const Bytes& tape = std::get<Bytes>(read);
  auto parsed = ParseTape(std::string_view(reinterpret_cast<const char*>(tape.data()), tape.size()));
  if (const auto* error = std::get_if<TapeError>(&parsed)) {
    Say(err, options.tape + ":" + std::to_string(error->line) + ": " + error->problem);
    return kReplayBadInput;
  }
  // A folder, or a drawing opened in its folder right after the opening screen.
  const auto place = StartPlaceFor(options.dir);
  if (!place) {
    Say(err, "replay: no such directory " + options.dir);
    return kReplayBadInput;
  }

  // The 1e9-second cap keeps this in range: 1e9 s is 1e18 ns, well below the roughly 9.2e18 a
  // signed 64-bit count holds.
  auto deadline = steady_clock::now() + std::chrono::duration_cast<steady_clock::duration>(
                                            std::chrono::duration<double>(options.timeoutSeconds));
  HeadlessHost host(std::move(std::get<Tape>(parsed)), {.console = &out, .diagnostics = &err, .deadline = deadline});
  RunFolders folders(place->folder,
                     options.programDirectory.empty() ? ProgramDirectory() : options.programDirectory);
  auto machine = std::make_unique<Machine>(host, folders.Current(), folders.Program());

  std::optional<Watchdog> watchdog;
  if (armWatchdog) {
    // It fires 5 s after the host's own deadline. It captures out and host by reference, so it
    // must be reset before they go away.
    watchdog.emplace(deadline + kWatchdogGrace, [&out, &host] {
      PrintEnding(out, Ending::kTimeout, host.Millis());
    });
  }
  Ending ending = RunProgram(*machine, place->drawing);
  // Stopping the watchdog here, before the PNG is written and the ending is printed, means a slow
  // write is never cut off and a second ending line is never printed.
  watchdog.reset();

  bool pngFailed = options.png && !WriteIndexedPng(*options.png, machine->screen);
  if (pngFailed) Say(err, "replay: cannot write " + *options.png);
  PrintEnding(out, ending, host.Millis());
  // A timeout outranks a failed PNG or snap.
  if (ending == Ending::kTimeout) return kReplayTimedOut;
  return pngFailed || host.FailedSnaps() > 0 ? kReplayNotWritten : kReplayEnded;
}

int ReplayMain(std::span<const std::string> args, std::ostream& out, std::ostream& err, bool armWatchdog) {
  auto parsed = ParseReplayArguments(args);
  if (const auto* problem = std::get_if<std::string>(&parsed)) {
    Say(err, "linework-replay: " + *problem);
    err << kTryHelp << "\n";
    return kReplayBadInput;
  }
  const auto& options = std::get<ReplayOptions>(parsed);
  if (options.help) {
    out << kReplayUsage << "\n";
    return kReplayEnded;
  }
  if (options.version) {
    out << "linework-replay " << kVersion << "\n" << kLicenceNotice << "\n";
    return kReplayEnded;
  }
  return RunReplay(options, out, err, armWatchdog);
}

}  // namespace lw
