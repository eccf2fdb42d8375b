#include "hosts/tape/TapeHost.h"

#include <algorithm>

#include "machine/Keyboard.h"
#include "machine/ProgramEnd.h"

namespace lw {

namespace {

// Tape times are whole milliseconds, and the program's own steps inside one (a query
// takes 0.01 ms) are finer than a tape can say: a snap shows the screen as the
// program has left it by the end of its millisecond, so a snap at 400 ms sees what is
// drawn when a pause from 0 to 400 ms ends. Commands after a snap wait for it.
std::vector<Ticks> DueTimes(const Tape& tape) {
  std::vector<Ticks> due;
  due.reserve(tape.commands.size());
  Ticks last = 0;
  for (const TapeCommand& command : tape.commands) {
    const bool snap = std::holds_alternative<TapeSnap>(command.action);
    last = std::max(last, command.time + (snap ? kTicksPerMs - 1 : 0));
    due.push_back(last);
  }
  return due;
}

}  // namespace

TapeHost::TapeHost(Tape tape) : tape_(std::move(tape)), due_(DueTimes(tape_)) {}

void TapeHost::Poll() {
  Checkpoint();
  ApplyDue();
  if (next_ == tape_.commands.size() && Now() >= tape_.end) EndOfTape();
  SetNow(Now() + 1);
}

void TapeHost::WaitForInput() {
  Checkpoint();
  // Nothing can arrive any more: the program would wait out the rest of the tape.
  if (next_ == tape_.commands.size()) {
    SetNow(std::max(Now(), tape_.end));
    EndOfTape();
  }
  SetNow(std::max(Now(), due_[next_]));
  ApplyDue();
}

void TapeHost::Delay(unsigned ms) {
  Checkpoint();
  const Ticks end = Now() + Ticks{ms} * kTicksPerMs;
  // The old mouse and keyboard were interrupt-driven: input arrives during a pause,
  // and a snap shows the screen as it is at its own time.
  while (next_ < tape_.commands.size() && due_[next_] < end) {
    SetNow(std::max(Now(), due_[next_]));
    Apply(tape_.commands[next_++].action);
  }
  if (next_ == tape_.commands.size() && tape_.end < end) {
    SetNow(std::max(Now(), tape_.end));
    EndOfTape();
  }
  SetNow(end);
}

void TapeHost::ApplyDue() {
  while (next_ < tape_.commands.size() && due_[next_] <= Now()) {
    // Advance first: a snap that fails must not be applied again.
    Apply(tape_.commands[next_++].action);
  }
}

void TapeHost::Apply(const TapeAction& action) {
  if (const auto* move = std::get_if<TapeMove>(&action)) {
    ports_->MouseMovedTo(move->x, move->y);
  } else if (const auto* button = std::get_if<TapeButton>(&action)) {
    unsigned bit = 1u << button->bit;
    buttons_ = button->down ? (buttons_ | bit) : (buttons_ & ~bit);
    ports_->MouseButtons(buttons_);
  } else if (const auto* key = std::get_if<TapeKey>(&action)) {
    ports_->KeyTyped(key->code, key->extended);
  } else if (const auto* text = std::get_if<TapeText>(&action)) {
    for (char c : text->keys) ports_->KeyTyped(static_cast<std::uint8_t>(c), false);
  } else if (const auto* shift = std::get_if<TapeShift>(&action)) {
    shiftFlags_ = static_cast<std::uint8_t>(shift->down ? (shiftFlags_ | shiftflag::kLeftShift)
                                                        : (shiftFlags_ & ~shiftflag::kLeftShift));
    ports_->ShiftFlags(shiftFlags_);
  } else if (const auto* snap = std::get_if<TapeSnap>(&action)) {
    Snap(snap->file);
  }
}

void TapeHost::EndOfTape() { throw ProgramEnd{Ending::kTapeEnd}; }

}  // namespace lw
