#pragma once
// The host of tests and of linework-replay: the program runs on a virtual clock and
// its input comes from a tape. Nothing here waits in real time.
//
// A command is due at its tape time; a snap at the end of that millisecond, and the
// commands after a snap not before it. Every query of the mouse, the keyboard or
// Shift happens at the virtual time v: first every command due by v is applied; once
// the whole tape has been applied and v has reached the tape's end, the program is
// stopped (ProgramEnd kTapeEnd); otherwise the query is answered and v moves on by
// one tick (0.01 ms). A Delay is cut at the commands that fall due inside it: each is
// applied at its own time, and a tape that ends inside a Delay stops the program there.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/headless/Tape.h"

namespace lw {

class HeadlessHost final : public Host {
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

  void Attach(HostPorts& ports) override { ports_ = &ports; }
  void Poll() override;
  void WaitForInput() override;
  void Delay(unsigned ms) override;
  std::uint64_t Millis() override { return Now() / kTicksPerMs; }
  void WarpPointer(int, int) override {}  // the driver already moved the pointer
  void ConsoleWrite(std::string_view text) override;

  // The virtual time in ticks. Safe to read from another thread (a watchdog).
  Ticks Now() const { return now_.load(std::memory_order_relaxed); }
  // Tape commands not yet applied.
  std::size_t Pending() const { return tape_.commands.size() - next_; }
  // The console text, when no console stream was given.
  std::string ConsoleText() const { return ownConsole_.str(); }
  // Snaps that could not be written (each was reported on the diagnostics stream).
  unsigned FailedSnaps() const { return failedSnaps_; }

 private:
  void ApplyDue();
  void Apply(const TapeAction& action);
  void CheckDeadline();
  [[noreturn]] void EndOfTape();
  void SetNow(Ticks t) { now_.store(t, std::memory_order_relaxed); }

  Tape tape_;
  std::vector<Ticks> due_;  // when each command is applied
  std::size_t next_ = 0;
  std::atomic<Ticks> now_{0};
  HostPorts* ports_ = nullptr;
  unsigned buttons_ = 0;
  std::uint8_t shiftFlags_ = 0;
  unsigned callsSinceCheck_ = 0;
  unsigned failedSnaps_ = 0;
  Deadline deadline_;
  std::ostringstream ownConsole_;
  std::ostream& console_;
  std::ostream& diagnostics_;
};

}  // namespace lw
