/*
 * Hands queued window input to the PC's devices in arrival order, holding mouse events back while
 * the ButtonWatch is not settled.
 */
#include "hosts/sdl/InputQueue.h"

namespace lw {

bool InputQueue::Deliver(HostPorts& ports, std::uint64_t now,
                         const std::function<void(const InputEvent&)>& delivered) {
  bool held = false;  // a button change waits, and the pointer with it
  bool any = false;
  for (auto it = events_.begin(); it != events_.end();) {
    const InputEvent& event = *it;
    const bool mouse = event.kind == InputEvent::Kind::kMove || event.kind == InputEvent::Kind::kButtons;
    // Once one mouse event is held, every later mouse event in this pass is held too, so moves
    // never overtake a held button change, while keys and Shift still go.
    held = held || (mouse && !watch_.Settled(static_cast<double>(now)));
    if (mouse && held) {
      ++it;
      continue;
    }
    switch (event.kind) {
      case InputEvent::Kind::kMove:
        ports.MouseMovedTo(event.x, event.y);
        break;
      case InputEvent::Kind::kButtons:
        ports.MouseButtons(event.buttons);
        // The watch is told the change from the buttons last handed over, so buttons_ is updated
        // only after it.
        watch_.Changed(buttons_, event.buttons);
        buttons_ = event.buttons;
        break;
      case InputEvent::Kind::kKey:
        ports.KeyTyped(event.key.code, event.key.extended);
        break;
      case InputEvent::Kind::kShift:
        ports.ShiftFlags(event.shift);
        break;
    }
    if (delivered) delivered(event);
    any = true;
    it = events_.erase(it);
  }
  return any;
}

}  // namespace lw
