#pragma once
// The page's input on its way to the PC's devices. Events wait here in the order
// they happened until the program asks; each button or Shift change then stays in
// place long enough for the program to see it, however short the click: the browser
// may hand a press and its release over in one go, and a program that reads the
// buttons between position queries, redraws and pauses would see neither. A button
// change waits for the program's looks (ButtonWatch), however long its redrawing
// takes on a busy machine.

#include <cstdint>
#include <deque>

#include "machine/ButtonWatch.h"
#include "machine/Host.h"
#include "machine/Keyboard.h"

namespace lw {

class PageInput {
 public:
  // A Shift change, which the program reads with the keyboard, stays for at least this
  // many queries and at least this long.
  static constexpr unsigned kHeldQueries = 8;
  static constexpr double kHeldMs = 40;

  void PointerAt(int x, int y);
  void Buttons(unsigned bits);
  void Key(KeyStroke stroke);
  void ShiftFlags(std::uint8_t flags);

  bool Empty() const { return events_.empty(); }
  // Counts one query of the program's.
  void Queried() { ++queriesSinceChange_; }
  // The program has just looked at `buttons`, at time `now`.
  void ButtonsSeen(unsigned buttons, double now) { watch_.Looked(buttons, now); }
  // The program has begun a pause.
  void Paused() { watch_.Paused(); }
  // Hands the waiting events to `ports` at time `now` (milliseconds), up to and
  // including the next button or Shift change when `changesToo` and the last change
  // has been in place long enough; events behind a change wait with it. True when
  // anything was handed over.
  bool Deliver(HostPorts& ports, double now, bool changesToo);
  // Milliseconds until the events may go on: 0 while a button change waits for the
  // program's looks and `looking` (its queries look at the buttons), else until the
  // program is no longer watching; for a Shift change at the front, until it is due.
  double HeldFor(double now, bool looking) const;

 private:
  struct Event {
    enum class Kind { kMove, kButtons, kKey, kShift } kind;
    int x = 0, y = 0;
    unsigned buttons = 0;
    KeyStroke key;
    std::uint8_t shift = 0;
    bool IsChange() const { return kind == Kind::kButtons || kind == Kind::kShift; }
  };

  bool ShiftDue(double now) const;

  std::deque<Event> events_;
  unsigned queriesSinceChange_ = kHeldQueries;
  double changedAt_ = -kHeldMs;
  ButtonWatch watch_;
  unsigned buttons_ = 0;  // as last handed over
};

}  // namespace lw
