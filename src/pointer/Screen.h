#pragma once
// The program's side of the mouse and the screen: thin calls to the mouse driver,
// the drawing primitives that hide the mouse cursor around each graphics call, and
// the Shift-key test that lets the user abort a tool.

#include <cstdint>
#include <string_view>

#include "graphics/Graphics.h"
#include "machine/Keyboard.h"
#include "machine/MouseDriver.h"
#include "machine/PointerGuard.h"

namespace lw {

enum MouseShape : int { kArrowShape = 0, kCrosshairShape = 1 };

class Screen final : public PointerGuard {
 public:
  Screen(Graphics& graphics, MouseDriver& driver, Keyboard& keyboard);

  // --- the mouse interface (INT 33h) ---------------------------------------
  MouseRegisters MouseCall(std::uint16_t function, std::uint16_t bx, std::uint16_t cx, std::uint16_t dx);
  void ShowMouse();
  void HideMouse();
  // Positions are screen pixels; they become the driver's 16-bit registers only in
  // the call itself.
  void MoveMouse(int x, int y);
  void LimitMouse(int xmin, int xmax, int ymin, int ymax);
  bool LeftPressed();
  bool RightPressed();
  std::uint16_t MouseX();
  std::uint16_t MouseY();
  void SetMouseShape(int shape);
  std::uint16_t MouseViewX();
  std::uint16_t MouseViewY();
  bool MouseIn(int x1, int y1, int x2, int y2);

  // --- guarded drawing primitives ------------------------------------------
  void MouseOutText(int x, int y, std::string_view text);
  void MouseRectangle(int x1, int y1, int x2, int y2);
  void MouseBar(int x1, int y1, int x2, int y2);
  void MouseLine(int x1, int y1, int x2, int y2);
  void MouseFillEllipse(int x, int y, int xRadius, int yRadius);
  void MouseEllipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius);
  void MouseLineTo(int x, int y);
  // Not guarded: sets the viewport and confines the mouse to it.
  void MouseViewport(int x1, int y1, int x2, int y2, bool clip);

  // --- the keyboard --------------------------------------------------------
  bool ShiftDown();
  // While a key is waiting, read it and throw it away.
  void EmptyKeyboard();

  Graphics& graphics() { return graphics_; }

  // --- the pointer around a picture drawn by the document ----------------------
  void HidePointer() override { HideMouse(); }
  void ShowPointer() override { ShowMouse(); }
  void ConfinePointer(int x1, int y1, int x2, int y2) override {
    LimitMouse(x1, x2, y1, y2);
  }

 private:
  Graphics& graphics_;
  MouseDriver& driver_;
  Keyboard& keyboard_;
};

}  // namespace lw
