/*
 * Drives the program from a tape on a virtual clock. Every host query first checks the real-time
 * deadline, then applies the tape commands already due: pointer moves, buttons, keys or Shift go
 * through the attached ports, and a snap writes the picture to a file. Poll and WaitForInput throw
 * ProgramEnd kTapeEnd once nothing is left to apply, and CheckDeadline throws kTimeout once the
 * deadline has passed. Attach has to come before the first command is applied.
 */
#include "platform/headless/HeadlessHost.h"

#include <algorithm>
#include <iostream>

#include "platform/Keyboard.h"
#include "platform/PngFile.h"
#include "platform/ProgramEnd.h"

namespace lw {

HeadlessHost::HeadlessHost(Tape tape, Options options)
    : tape_(std::move(tape)),
      deadline_(options.deadline),
      console_(options.console != nullptr ? *options.console : ownConsole_),
      diagnostics_(options.diagnostics != nullptr ? *options.diagnostics : std::cerr) {}

void HeadlessHost::Poll() {
  CheckDeadline();
  ApplyDue();
  // Stops only when every command has been applied and the virtual time has reached the tape's
  // end; otherwise the query costs one tick.
  if (next_ == tape_.commands.size() && Now() >= tape_.end) EndOfTape();
  SetNow(Now() + 1);
}

void HeadlessHost::WaitForInput() {
  CheckDeadline();
  // Nothing can arrive any more: the program would wait out the rest of the tape.
  if (next_ == tape_.commands.size()) {
    SetNow(std::max(Now(), tape_.end));
    // EndOfTape throws, so the read below never indexes past the last command.
    EndOfTape();
  }
  SetNow(std::max(Now(), tape_.commands[next_].time));
  ApplyDue();
}

void HeadlessHost::Delay(unsigned ms) {
  CheckDeadline();
  SetNow(Now() + Ticks{ms} * kTicksPerMs);
}

void HeadlessHost::ConsoleWrite(std::string_view text) {
  // Flushed at once, so the text is out even if the watchdog has to end the run.
  console_ << text << std::flush;
}

void HeadlessHost::ApplyDue() {
  while (next_ < tape_.commands.size() && tape_.commands[next_].time <= Now()) {
    // Advance first: a snap that fails to write must not be applied again.
    Apply(tape_.commands[next_++].action);
  }
}

void HeadlessHost::Apply(const TapeAction& action) {
  if (const auto* move = std::get_if<TapeMove>(&action)) {
    ports_->MouseMovedTo(move->x, move->y);
  } else if (const auto* button = std::get_if<TapeButton>(&action)) {
    // The bit number selects the mask: bit 1 gives 2.
    unsigned bit = 1u << button->bit;
    buttons_ = button->down ? (buttons_ | bit) : (buttons_ & ~bit);
    ports_->MouseButtons(buttons_);
  } else if (const auto* key = std::get_if<TapeKey>(&action)) {
    ports_->KeyTyped(key->code, key->extended);
  } else if (const auto* shift = std::get_if<TapeShift>(&action)) {
    shiftFlags_ = static_cast<std::uint8_t>(shift->down ? (shiftFlags_ | shiftflag::kLeftShift)
                                                        : (shiftFlags_ & ~shiftflag::kLeftShift));
    ports_->ShiftFlags(shiftFlags_);
  } else if (const auto* snap = std::get_if<TapeSnap>(&action)) {
    if (!WriteIndexedPng(snap->file, ports_->Picture())) {
      diagnostics_ << "replay: cannot write snap " << snap->file << "\n" << std::flush;
    }
  }
}

void HeadlessHost::CheckDeadline() {
  // The counter makes only every 4096th call read the real clock.
  if (++callsSinceCheck_ < kPollsPerDeadlineCheck) return;
  callsSinceCheck_ = 0;
  if (std::chrono::steady_clock::now() >= deadline_) throw ProgramEnd{Ending::kTimeout, 3};
}

void HeadlessHost::EndOfTape() { throw ProgramEnd{Ending::kTapeEnd, 0}; }

}  // namespace lw
