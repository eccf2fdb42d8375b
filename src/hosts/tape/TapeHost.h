#pragma once
// A host whose input comes from a tape, on a virtual clock. The headless host (tests,
// linework-replay) and the browser's tape mode both play tapes through it, so the two
// apply every command at the same virtual time and show the same screens.
//
// A command is due at its tape time; a snap at the end of that millisecond, and the
// commands after a snap not before it. Every query of the mouse, the keyboard or
// Shift happens at the virtual time v: first every command due by v is applied; once
// the whole tape has been applied and v has reached the tape's end, the program is
// stopped (ProgramEnd kTapeEnd); otherwise the query is answered and v moves on by
// one tick (0.01 ms). A Delay is cut at the commands that fall due inside it: each is
// applied at its own time, and a tape that ends inside a Delay stops the program there.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/tape/Tape.h"
#include "machine/Host.h"

namespace lw {

class TapeHost : public Host {
 public:
  explicit TapeHost(Tape tape);

  void Attach(HostPorts& ports) override { ports_ = &ports; }
  void Poll() override;
  void WaitForInput() override;
  void Delay(unsigned ms) override;
  std::uint64_t Millis() override { return Now() / kTicksPerMs; }
  void WarpPointer(int, int) override {}  // the driver already moved the pointer

  // The virtual time in ticks. Safe to read from another thread (a watchdog).
  Ticks Now() const { return now_.load(std::memory_order_relaxed); }
  // Tape commands not yet applied.
  std::size_t Pending() const { return tape_.commands.size() - next_; }

 protected:
  HostPorts& Ports() const { return *ports_; }

 private:
  // Called before every step of the clock: a host may stop the run here (a deadline)
  // or let the world around it go on (a browser tab).
  virtual void Checkpoint() = 0;
  // The tape asks for the screen as it is now.
  virtual void Snap(const std::string& file) = 0;

  void ApplyDue();
  void Apply(const TapeAction& action);
  [[noreturn]] void EndOfTape();
  void SetNow(Ticks t) { now_.store(t, std::memory_order_relaxed); }

  Tape tape_;
  std::vector<Ticks> due_;  // when each command is applied
  std::size_t next_ = 0;
  std::atomic<Ticks> now_{0};
  HostPorts* ports_ = nullptr;
  unsigned buttons_ = 0;
  std::uint8_t shiftFlags_ = 0;
};

}  // namespace lw
