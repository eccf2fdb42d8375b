#pragma once
// The host of tests and of linework-replay: the program runs on a virtual clock and
// its input comes from a tape (see TapeHost for when each command is applied).
// Nothing here waits in real time; snaps are written as PNG files.

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <sstream>
#include <string>

#include "hosts/tape/TapeHost.h"

namespace lw {

class HeadlessHost final : public TapeHost {
 public:
  using Deadline = std::chrono::steady_clock::time_point;

  struct Options {
    // Where the program's console text goes; null keeps it in the host (ConsoleText).
    std::ostream* console = nullptr;
    // Where problems of the host itself go (a snap that cannot be written); null: std::cerr.
    std::ostream* diagnostics = nullptr;
    // Real time after which the program is stopped with ProgramEnd kTimeout.
    Deadline deadline = Deadline::max();
  };

  // The real clock is read only every this many calls, so polling stays cheap.
  static constexpr unsigned kPollsPerDeadlineCheck = 4096;

  explicit HeadlessHost(Tape tape) : HeadlessHost(std::move(tape), Options{}) {}
  HeadlessHost(Tape tape, Options options);

  void ConsoleWrite(std::string_view text) override;

  // The console text, when no console stream was given.
  std::string ConsoleText() const { return ownConsole_.str(); }
  // Snaps that could not be written (each was reported on the diagnostics stream).
  unsigned FailedSnaps() const { return failedSnaps_; }

 private:
  void Checkpoint() override;
  void Snap(const std::string& file) override;

  unsigned callsSinceCheck_ = 0;
  unsigned failedSnaps_ = 0;
  Deadline deadline_;
  std::ostringstream ownConsole_;
  std::ostream& console_;
  std::ostream& diagnostics_;
};

}  // namespace lw
