#pragma once
// The mouse driver reached through INT 33h: position, buttons, the show/hide
// counter, limits and the graphics cursor. Every query first lets the host deliver
// new input, so a query always sees the mouse as it is now.

#include <cstdint>
#include <span>

#include "graphics/MouseCursor.h"
#include "machine/Host.h"

namespace lw {

// The driver's function numbers, in AX on entry.
namespace mousefunction {
constexpr std::uint16_t kShow = 1;
constexpr std::uint16_t kHide = 2;
constexpr std::uint16_t kStatus = 3;  // buttons in BX, position in CX and DX
constexpr std::uint16_t kMoveTo = 4;
constexpr std::uint16_t kLimitX = 7;  // range from CX to DX
constexpr std::uint16_t kLimitY = 8;
}  // namespace mousefunction

struct MouseRegisters {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

class MouseDriver {
 public:
  explicit MouseDriver(Host& host);

  // The functions above, with the registers of the INT 33h convention. Other
  // functions change nothing.
  MouseRegisters Interrupt(MouseRegisters in);
  // Function 9: the masks arrive by address (ES:DX), the hot spot in BX and CX.
  void SetGraphicsCursor(int hotX, int hotY, std::span<const std::uint16_t, 32> masks);
  // The caller of a function 3 looked at the buttons in BX (not only the position):
  // a host that holds a short click back until it has been looked at lets it go on.
  void ButtonsLookedAt(unsigned buttons);

  // The host side: the hardware moved or a button changed.
  void HardwareMovedTo(int x, int y);
  void HardwareButtons(unsigned bits);
  MouseCursor Cursor() const;

  // Without asking the host: for the host and for tests.
  int X() const { return x_; }
  int Y() const { return y_; }
  unsigned Buttons() const { return buttons_; }
  int ShowCounter() const { return showCounter_; }

 private:
  void Clamp();

  Host& host_;
  int x_ = 320, y_ = 240;
  unsigned buttons_ = 0;
  int showCounter_ = -1;  // visible exactly at 0
  int minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 479;
  CursorShape shape_;
};

}  // namespace lw
