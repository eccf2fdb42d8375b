#pragma once
// The page's input on its way to the PC's devices. Events wait here in the order
// they happened until the program asks; each button or Shift change then stays in
// place long enough for the program to see it, however short the click: the browser
// may hand a press and its release over in one go, and a program that reads the
// buttons between position queries, redraws and pauses would see neither.

#include <cstdint>
#include <deque>

#include "machine/Host.h"
#include "machine/Keyboard.h"

namespace lw {

class PageInput {
 public:
  // A change stays for at least this many queries (the program's loops read the
  // buttons within a few position queries) and at least this long (a dialog moves its
  // focus to the clicked button, redrawing, before it asks again).
  static constexpr unsigned kHeldQueries = 8;
  static constexpr double kHeldMs = 40;

  void PointerAt(int x, int y);
  void Buttons(unsigned bits);
  void Key(KeyStroke stroke);
  void ShiftFlags(std::uint8_t flags);

  bool Empty() const { return events_.empty(); }
  // Counts one query of the program's.
  void Queried() { ++queriesSinceChange_; }
  // Hands the waiting events to `ports` at time `now` (milliseconds), up to and
  // including the next button or Shift change when `changesToo` and the last change
  // has been in place long enough; events behind a change wait with it. True when
  // anything was handed over.
  bool Deliver(HostPorts& ports, double now, bool changesToo);
  // Milliseconds until the change at the front may go, when one is waiting there.
  double HeldFor(double now) const;

 private:
  struct Event {
    enum class Kind { kMove, kButtons, kKey, kShift } kind;
    int x = 0, y = 0;
    unsigned buttons = 0;
    KeyStroke key;
    std::uint8_t shift = 0;
    bool IsChange() const { return kind == Kind::kButtons || kind == Kind::kShift; }
  };

  bool ChangeDue(double now) const;

  std::deque<Event> events_;
  unsigned queriesSinceChange_ = kHeldQueries;
  double changedAt_ = -kHeldMs;
};

}  // namespace lw
