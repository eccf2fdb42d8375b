#pragma once
// The window's input on its way to the PC's devices. The program polls the mouse
// buttons; a click shorter than the time between two of its looks (or wholly inside
// a pause) would never be seen. So a button change waits for the program's looks
// (ButtonWatch), and the pointer's moves after it wait with it. Keys and Shift flags
// never wait: the keyboard buffer keeps every keystroke anyway.

#include <cstdint>
#include <deque>
#include <functional>

#include "machine/ButtonWatch.h"
#include "machine/Host.h"
#include "machine/Keyboard.h"

namespace lw {

struct InputEvent {
  enum class Kind { kMove, kButtons, kKey, kShift } kind = Kind::kMove;
  int x = 0, y = 0;             // kMove: the screen pixel
  unsigned buttons = 0;         // kButtons: the driver's bits after the change
  KeyStroke key;                // kKey
  std::uint8_t shift = 0;       // kShift: the BIOS flag byte
  std::uint32_t timestamp = 0;  // when the window system saw it, in its milliseconds

  static InputEvent Move(int x, int y, std::uint32_t at = 0) {
    InputEvent e = Made(Kind::kMove, at);
    e.x = x;
    e.y = y;
    return e;
  }
  static InputEvent Buttons(unsigned bits, std::uint32_t at = 0) {
    InputEvent e = Made(Kind::kButtons, at);
    e.buttons = bits;
    return e;
  }
  static InputEvent Key(KeyStroke stroke, std::uint32_t at = 0) {
    InputEvent e = Made(Kind::kKey, at);
    e.key = stroke;
    return e;
  }
  static InputEvent Shift(std::uint8_t flags, std::uint32_t at = 0) {
    InputEvent e = Made(Kind::kShift, at);
    e.shift = flags;
    return e;
  }

 private:
  static InputEvent Made(Kind kind, std::uint32_t at) {
    InputEvent event;
    event.kind = kind;
    event.timestamp = at;
    return event;
  }
};

class InputQueue {
 public:
  void Push(const InputEvent& event) { events_.push_back(event); }
  // Hands the waiting events to `ports` in order, as far as the rule above lets
  // them; `delivered` hears of each. `now` in milliseconds. True when any went.
  bool Deliver(HostPorts& ports, std::uint64_t now, const std::function<void(const InputEvent&)>& delivered = {});
  // The program has just looked at `buttons`.
  void ButtonsSeen(unsigned buttons, std::uint64_t now) { watch_.Looked(buttons, static_cast<double>(now)); }
  // The program has begun a pause.
  void Paused() { watch_.Paused(); }
  bool Empty() const { return events_.empty(); }

 private:
  std::deque<InputEvent> events_;
  ButtonWatch watch_;
  unsigned buttons_ = 0;  // as last handed over
};

}  // namespace lw
