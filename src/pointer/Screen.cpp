/*
 * Wraps the mouse driver's register interface, the graphics calls and the keyboard into the calls
 * the drawing code uses. Each mouse query is one driver interrupt with a function number and three
 * registers. The position comes back in cx and dx and the button word in bx. Each drawing call
 * hides the driver's cursor, draws, then shows the cursor again. A mouse viewport sets the
 * graphics viewport and the driver's limits to the same rectangle.
 */
#include "pointer/Screen.h"

#include "pointer/CursorShapes.h"

namespace lw {

// Only references are held, so the graphics, driver and keyboard must outlive the Screen.
Screen::Screen(Graphics& graphics, MouseDriver& driver, Keyboard& keyboard)
    : graphics_(graphics), driver_(driver), keyboard_(keyboard) {}

MouseRegisters Screen::MouseCall(std::uint16_t function, std::uint16_t bx, std::uint16_t cx, std::uint16_t dx) {
  return driver_.Interrupt(MouseRegisters{function, bx, cx, dx});
}

void Screen::ShowMouse() { MouseCall(mousefunction::kShow, 0, 0, 0); }
void Screen::HideMouse() { MouseCall(mousefunction::kHide, 0, 0, 0); }
namespace {

// Negative values wrap: -1 becomes 65535.
std::uint16_t Register(int value) { return static_cast<std::uint16_t>(value); }

}  // namespace

void Screen::MoveMouse(int x, int y) { MouseCall(mousefunction::kMoveTo, 0, Register(x), Register(y)); }

void Screen::LimitMouse(int xmin, int xmax, int ymin, int ymax) {
  MouseCall(mousefunction::kLimitX, 0, Register(xmin), Register(xmax));
  MouseCall(mousefunction::kLimitY, 0, Register(ymin), Register(ymax));
}

// The whole status word is compared, so a middle button held as well makes both false.
bool Screen::LeftPressed() {
  std::uint16_t bx = MouseCall(mousefunction::kStatus, 0, 0, 0).bx;
  driver_.ButtonsLookedAt(mousebutton::kLeft);
  // True for left alone or for left with right, never for right alone.
  return bx == mousebutton::kLeft || bx == (mousebutton::kLeft | mousebutton::kRight);
}

bool Screen::RightPressed() {
  std::uint16_t bx = MouseCall(mousefunction::kStatus, 0, 0, 0).bx;
  driver_.ButtonsLookedAt(mousebutton::kRight);
  return bx == mousebutton::kRight || bx == (mousebutton::kLeft | mousebutton::kRight);
}

std::uint16_t Screen::MouseX() { return MouseCall(mousefunction::kStatus, 0, 0, 0).cx; }
// Each call is a separate status query, so an X and a Y read in turn can come from different
// moments.
std::uint16_t Screen::MouseY() { return MouseCall(mousefunction::kStatus, 0, 0, 0).dx; }

void Screen::SetMouseShape(int shape) {
  // Any shape number other than kCrosshairShape gives the arrow.
  const CursorShape& chosen = shape == kCrosshairShape ? kCrosshair : kArrow;
  driver_.SetGraphicsCursor(chosen.hotX, chosen.hotY, chosen.masks);
}

std::uint16_t Screen::MouseViewX() {
  ViewPortSettings view = graphics_.GetViewSettings();
  // A point left of the viewport wraps: cx 5 with x1 10 gives 65531.
  return static_cast<std::uint16_t>(MouseCall(mousefunction::kStatus, 0, 0, 0).cx - view.x1);
}

std::uint16_t Screen::MouseViewY() {
  ViewPortSettings view = graphics_.GetViewSettings();
  return static_cast<std::uint16_t>(MouseCall(mousefunction::kStatus, 0, 0, 0).dx - view.y1);
}

// Each comparison asks the driver afresh, in this order; the position is unsigned
// and the bounds signed, so both are compared as plain ints.
bool Screen::MouseIn(int x1, int y1, int x2, int y2) {
  if (!(int{MouseX()} <= x2)) return false;
  if (!(int{MouseX()} >= x1)) return false;
  if (!(int{MouseY()} <= y2)) return false;
  return int{MouseY()} >= y1;
}

void Screen::MouseOutText(int x, int y, std::string_view text) {
  // Hiding first keeps the cursor off the screen while the graphics call draws.
  HideMouse();
  graphics_.OutTextXY(x, y, text);
  ShowMouse();
}

void Screen::MouseRectangle(int x1, int y1, int x2, int y2) {
  HideMouse();
  graphics_.Rectangle(x1, y1, x2, y2);
  ShowMouse();
}

void Screen::MouseBar(int x1, int y1, int x2, int y2) {
  HideMouse();
  graphics_.Bar(x1, y1, x2, y2);
  ShowMouse();
}

void Screen::MouseLine(int x1, int y1, int x2, int y2) {
  HideMouse();
  graphics_.Line(x1, y1, x2, y2);
  ShowMouse();
}

void Screen::MouseFillEllipse(int x, int y, int xRadius, int yRadius) {
  HideMouse();
  graphics_.FillEllipse(x, y, xRadius, yRadius);
  ShowMouse();
}

void Screen::MouseEllipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
  HideMouse();
  graphics_.Ellipse(x, y, startAngle, endAngle, xRadius, yRadius);
  ShowMouse();
}

void Screen::MouseLineTo(int x, int y) {
  HideMouse();
  graphics_.LineTo(x, y);
  ShowMouse();
}

void Screen::MouseViewport(int x1, int y1, int x2, int y2, bool clip) {
  graphics_.SetViewPort(x1, y1, x2, y2, clip);
  // LimitMouse takes both x bounds first, then both y bounds, unlike the corner order of
  // SetViewPort.
  LimitMouse(x1, x2, y1, y2);
}

// The flag byte is read once for each bit, left Shift first.
bool Screen::ShiftDown() {
  if (keyboard_.ShiftFlags() & shiftflag::kLeftShift) return true;
  return (keyboard_.ShiftFlags() & shiftflag::kRightShift) != 0;
}

// Discards every pending key, reading until KeyPressed reports none.
void Screen::EmptyKeyboard() {
  while (keyboard_.KeyPressed()) keyboard_.ReadKey();
}

}  // namespace lw
