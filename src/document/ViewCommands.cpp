/*
 * Runs the view menu's zoom commands. ViewMenu dispatches menu choices to ZoomOut, which maps the
 * drawing's stored window again, and to ZoomIn, which rubber-bands a rectangle in the drawing
 * viewport and maps the world area under it. Both clear the screen and restore the full-screen
 * viewport before Drawing redraws through its WorldWindow.
 */
#include "document/ViewCommands.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "document/WorldWindow.h"
#include "platform/Graphics.h"

namespace lw {

ViewCommands::ViewCommands(Machine& machine, Screen& screen, IconMenus& menus, DialogServices& dialogs,
                           Drawing& drawing, std::function<void()> fatalCrash)
    : machine_(machine),
      graphics_(machine.graphics),
      screen_(screen),
      menus_(menus),
      dialogs_(dialogs),
      drawing_(drawing),
      fatalCrash_(std::move(fatalCrash)) {}

// Loops until the menu returns MAINMENU; a command it does not know calls the fatal crash
// callback.
void ViewCommands::ViewMenu() {
  std::string command;
  do {
    // Reset on each pass because ZoomIn leaves the line style dotted, since DrawStartMarker ends
    // by selecting it.
    graphics_.SetLineStyle(kSolidLine, 0, kNormalWidth);
    graphics_.SetWriteMode(kCopyPut);
    command = menus_.ChooseFromMenu(kViewMenu, menus_.AnimationTicks());
    if (command == "ZOOMOUT") {
      ZoomOut();
    } else if (command == "ZOOMIN") {
      ZoomIn();
    } else if (command != "MAINMENU") {
      fatalCrash_();
    }
  } while (command != "MAINMENU");
}

void ViewCommands::ZoomOut() {
  ClearForRedraw();
  WorldWindow& window = drawing_.Window();
  // OPEN, NEW and WORLD accept only a stored window that maps, so this cannot fail.
  window.UseStoredWindow(window.Stored());
  drawing_.Redraw();
}

// Waits in turn for a held left button to be released, for the press that fixes the anchor, and
// for that press's release. Shift ends any of these waits, and the rectangle loop then cancels
// without changing the window.
void ViewCommands::ZoomIn() {
  WorldWindow& window = drawing_.Window();
  WaitWhileLeftUnlessShift();
  const MapRect view = window.Viewport();
  // Confines the cursor to the drawing viewport, so the anchor and the moving corner are viewport
  // positions.
  screen_.MouseViewport(view.x1, view.y1, view.x2, view.y2, true);
  while (!screen_.ShiftDown() && !screen_.LeftPressed()) {
  }
  graphics_.SetColor(kWhite);
  graphics_.SetLineStyle(kDottedLine, 0, kNormalWidth);
  // In XOR mode, drawing a shape twice restores the pixels beneath it, which is how the marker and
  // the band are erased.
  graphics_.SetWriteMode(kXorPut);

  // The anchor, the moving corner and the last cursor position, in viewport pixels.
  int ax = screen_.MouseViewX(), ay = screen_.MouseViewY();
  int cx = screen_.MouseViewX(), cy = screen_.MouseViewY();
  int bx = cx, by = cy;
  DrawStartMarker(ax, ay);
  WaitWhileLeftUnlessShift();

  // The rubber band: drawn, left while nothing changes, erased by drawing it again.
  while (!screen_.LeftPressed() && !screen_.ShiftDown()) {
    screen_.MouseRectangle(ax, ay, bx, by);
    // Spins while the cursor stays put; a right press only redraws the band in the same place.
    while (!screen_.LeftPressed() && CursorAt(cx, cy) && !screen_.RightPressed() && !screen_.ShiftDown()) {
    }
    machine_.clock.Delay(kBandPauseMs);
    screen_.MouseRectangle(ax, ay, bx, by);
    cx = screen_.MouseViewX();
    cy = screen_.MouseViewY();
    bx = cx;
    by = cy;
  }
  // Shift ends the band as a cancel; a left press accepts it.
  const bool accepted = !screen_.ShiftDown();
  DrawStartMarker(ax, ay);
  graphics_.SetWriteMode(kCopyPut);
  if (!accepted) {
    UseFullScreen();
    return;
  }

  // Orders the corners, e.g. a drag from (300, 200) to (100, 50) becomes (100, 50) to (300, 200).
  if (ax > bx) std::swap(ax, bx);
  if (ay > by) std::swap(ay, by);
  const ScreenPoint s1 =
      FromViewport(graphics_, {static_cast<std::int16_t>(ax), static_cast<std::int16_t>(ay)});
  const ScreenPoint s2 =
      FromViewport(graphics_, {static_cast<std::int16_t>(bx), static_cast<std::int16_t>(by)});
  const WorldPoint w1 = window.ScreenToWorld(s1.x, s1.y), w2 = window.ScreenToWorld(s2.x, s2.y);

  // Rounded because the mapping window holds whole 16-bit values.
  const long x1 = RoundHalfAway(w1.x), y1 = RoundHalfAway(w1.y);
  const long x2 = RoundHalfAway(w2.x), y2 = RoundHalfAway(w2.y);
  // Beyond the smallest size, a window too narrow for any viewport of its shape
  // would divide by zero: refused the same way.
  if (std::labs(x2 - x1) <= kSmallestZoomSide || std::labs(y2 - y1) <= kSmallestZoomSide ||
      !window.CanMap(x1, y1, x2, y2)) {
    dialogs_.ShowMessage("Warning", "Can't go that far.", "", "", "");
    return;
  }
  ClearForRedraw();
  window.SetMapWindow(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
                      static_cast<std::int16_t>(y2));
  drawing_.Redraw();
}

// An 11-pixel cross in solid lines; the style goes back to dotted for the band.
void ViewCommands::DrawStartMarker(int x, int y) {
  graphics_.SetLineStyle(kSolidLine, 0, kNormalWidth);
  screen_.MouseLine(x - 5, y, x + 5, y);
  screen_.MouseLine(x, y - 5, x, y + 5);
  graphics_.SetLineStyle(kDottedLine, 0, kNormalWidth);
}

void ViewCommands::WaitWhileLeftUnlessShift() {
  while (screen_.LeftPressed() && !screen_.ShiftDown()) {
  }
}

bool ViewCommands::CursorAt(int x, int y) { return screen_.MouseViewX() == x && screen_.MouseViewY() == y; }

// Ends with the whole screen as the viewport, so the redraw is not confined to the zoom's
// viewport.
void ViewCommands::ClearForRedraw() {
  screen_.HideMouse();
  graphics_.ClearDevice();
  screen_.ShowMouse();
  UseFullScreen();
}

void ViewCommands::UseFullScreen() { graphics_.SetViewPort(0, 0, graphics_.GetMaxX(), graphics_.GetMaxY(), true); }

}  // namespace lw
