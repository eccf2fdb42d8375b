/*
 * Emulates the INT 33h mouse driver. The program calls Interrupt with register values, the host
 * feeds in hardware position and buttons, and Cursor reports what should be drawn. The status call
 * polls the host first, so it sees input that has just arrived. Every change of position or limits
 * is clamped into the current limits.
 */
#include "machine/MouseDriver.h"

#include <algorithm>
#include <utility>

namespace lw {

namespace {

// The driver's own cursor until the program sets one: a plain arrow.
constexpr CursorShape kDriverDefaultCursor = CursorPicture(0, 0, {
    "##..............",
    "#o#.............",
    "#oo#............",
    "#ooo#...........",
    "#oooo#..........",
    "#ooooo#.........",
    "#oooooo#........",
    "#ooooooo#.......",
    "#oooooooo#......",
    "#ooooo#####.....",
    "#oo#oo#.........",
    "#o#.#oo#........",
    "##..#oo#........",
    ".....#oo#.......",
    ".....#oo#.......",
    "......####......",
});

}  // namespace

MouseDriver::MouseDriver(Host& host) : host_(host), shape_(kDriverDefaultCursor) {}

MouseRegisters MouseDriver::Interrupt(MouseRegisters in) {
  // The output starts as a copy of the input, so functions that return nothing leave every
  // register as given.
  MouseRegisters out = in;
  switch (in.ax) {
    case mousefunction::kShow:
      // Show never raises the counter above 0, so extra shows cannot cancel later hides. For
      // example, from 0, two hides and one show leave -1, and the cursor stays hidden.
      if (showCounter_ < 0) ++showCounter_;
      break;
    case mousefunction::kHide:
      --showCounter_;
      break;
    case mousefunction::kStatus:
      host_.Poll();
      out.bx = static_cast<std::uint16_t>(buttons_);
      out.cx = static_cast<std::uint16_t>(x_);
      out.dx = static_cast<std::uint16_t>(y_);
      break;
    case mousefunction::kMoveTo:
      // CX and DX are unsigned 16-bit values. After clamping, the position goes to the host so
      // that a real pointer follows.
      x_ = in.cx;
      y_ = in.dx;
      Clamp();
      host_.WarpPointer(x_, y_);
      break;
    case mousefunction::kLimitX:
      // Either order of CX and DX gives the same range, and the current position is pulled into it
      // at once.
      minX_ = std::min(in.cx, in.dx);
      maxX_ = std::max(in.cx, in.dx);
      Clamp();
      break;
    case mousefunction::kLimitY:
      minY_ = std::min(in.cx, in.dx);
      maxY_ = std::max(in.cx, in.dx);
      Clamp();
      break;
    default:
      break;
  }
  return out;
}

void MouseDriver::SetGraphicsCursor(int hotX, int hotY, std::span<const std::uint16_t, 32> masks) {
  shape_.hotX = hotX;
  shape_.hotY = hotY;
  std::copy(masks.begin(), masks.end(), shape_.masks.begin());
}

void MouseDriver::ButtonsLookedAt(unsigned buttons) { host_.ButtonsSeen(buttons); }

void MouseDriver::HardwareMovedTo(int x, int y) {
  x_ = x;
  y_ = y;
  Clamp();
}

void MouseDriver::HardwareButtons(unsigned bits) {
  // Bits beyond the three buttons are dropped.
  buttons_ = bits & (mousebutton::kLeft | mousebutton::kRight | mousebutton::kMiddle);
}

MouseCursor MouseDriver::Cursor() const { return MouseCursor{showCounter_ == 0, x_, y_, shape_}; }

void MouseDriver::Clamp() {
  x_ = std::clamp(x_, minX_, maxX_);
  y_ = std::clamp(y_, minY_, maxY_);
}

}  // namespace lw
