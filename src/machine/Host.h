#pragma once
// What runs the PC: an SDL window for people, a tape-driven virtual machine for
// tests. The program cannot tell the two apart.

#include <cstdint>
#include <string_view>

#include "graphics/Framebuffer.h"
#include "graphics/MouseCursor.h"

namespace lw {

// The driver's button bits, as hosts hand them over and the program tests them.
namespace mousebutton {
constexpr unsigned kLeft = 1;
constexpr unsigned kRight = 2;
constexpr unsigned kMiddle = 4;
}  // namespace mousebutton

// The PC as a host sees it: the devices it feeds and the picture it shows.
class HostPorts {
 public:
  virtual ~HostPorts() = default;
  // The pointer is at screen pixel (x, y); the mouse driver clamps it into its limits.
  virtual void MouseMovedTo(int x, int y) = 0;
  // Bit 0 left, bit 1 right, bit 2 middle.
  virtual void MouseButtons(unsigned bits) = 0;
  // One keystroke: an ordinary key's code-page-437 byte, or an extended key's scan
  // code (the buffer then holds 0 followed by it).
  virtual void KeyTyped(std::uint8_t code, bool extended) = 0;
  // The BIOS shift-flag byte: bit 0 right Shift, bit 1 left Shift, bit 2 Ctrl, bit 3 Alt.
  virtual void ShiftFlags(std::uint8_t flags) = 0;
  virtual const Framebuffer& Picture() const = 0;
  virtual MouseCursor Pointer() const = 0;
  virtual bool InGraphicsMode() const = 0;
};

class Host {
 public:
  virtual ~Host() = default;
  // The machine introduces itself once, before the program starts.
  virtual void Attach(HostPorts& ports) = 0;
  // Called on every query of the mouse, the keyboard or the Shift flags: new input
  // arrives here. May throw ProgramEnd (tape finished, window closed).
  virtual void Poll() = 0;
  // The program has just looked at these mouse buttons (after the Poll of its query):
  // a host that holds a button change back until the one before has been seen
  // counts the look.
  virtual void ButtonsSeen(unsigned /*buttons*/) {}
  // A blocking key read found the buffer empty: wait for input to arrive.
  virtual void WaitForInput() = 0;
  virtual void Delay(unsigned ms) = 0;
  virtual std::uint64_t Millis() = 0;
  // The mouse driver moved the pointer (MoveMouse); a real pointer follows.
  virtual void WarpPointer(int x, int y) = 0;
  // Text for the console (the text screen of the old PC).
  virtual void ConsoleWrite(std::string_view text) = 0;
};

}  // namespace lw
