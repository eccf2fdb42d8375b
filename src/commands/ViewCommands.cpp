#include "commands/ViewCommands.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "document/WorldWindow.h"
#include "graphics/Graphics.h"
#include "menus/MenuCommand.h"
#include "menus/MenuNumbers.h"
#include "menus/ProgramStop.h"
#include "tools/DrawingMessages.h"

namespace lw {

namespace {

// Rounded world corners no further apart than this in x or in y make no zoom window.
constexpr long kSmallestZoomSide = 5;

}  // namespace

ViewCommands::ViewCommands(const CommandContext& context, Clock& clock, Console& console)
    : graphics_(context.graphics),
      console_(console),
      screen_(context.screen),
      menus_(context.menus),
      dialogs_(context.dialogs),
      drawing_(context.drawing),
      steps_(context.screen, clock) {}

void ViewCommands::ViewMenu() {
  const MenuCommand commands[] = {
      {"ZOOMOUT", [this] { ZoomOut(); }},
      {"ZOOMIN", [this] { ZoomIn(); }},
      {"MAINMENU", [] {}},
  };
  std::string command;
  do {
    graphics_.SetLineStyle(kSolidLine, 0, kNormalWidth);
    graphics_.SetWriteMode(kCopyPut);
    command = menus_.ChooseFromMenu(menu::kView);
    if (!RunMenuCommand(commands, command)) FatalCrash(console_);
  } while (command != "MAINMENU");
}

void ViewCommands::ZoomOut() {
  ClearForRedraw();
  WorldWindow& window = drawing_.Window();
  // OPEN, NEW and WORLD accept only a stored window that maps, so this cannot fail.
  window.UseStoredWindow(window.Stored());
  RedrawDrawing(drawing_, dialogs_);
}

void ViewCommands::ZoomIn() {
  WorldWindow& window = drawing_.Window();
  steps_.WaitWhileLeftUnlessShift();
  const Rect view = window.Viewport();
  screen_.MouseViewport(view.left, view.top, view.right, view.bottom, true);
  while (!screen_.ShiftDown() && !screen_.LeftPressed()) {
  }
  // The anchor, the moving corner and the last cursor position, in viewport pixels.
  const Point anchor = steps_.StartBand();
  Point last = steps_.CursorInView();
  Point corner = last;
  steps_.DrawSolidStartMarker(anchor);
  steps_.WaitWhileLeftUnlessShift();

  while (!screen_.LeftPressed() && !screen_.ShiftDown()) {
    last = steps_.RubberBandStep(
        [&] { screen_.MouseRectangle(anchor.x, anchor.y, corner.x, corner.y); },
        [&] { return !screen_.LeftPressed() && steps_.CursorAt(last) && !screen_.RightPressed() && !screen_.ShiftDown(); },
        kRubberBandPauseMs);
    corner = last;
  }
  const bool accepted = !screen_.ShiftDown();
  steps_.DrawSolidStartMarker(anchor);
  graphics_.SetWriteMode(kCopyPut);
  if (!accepted) {
    UseFullScreen();
    return;
  }

  const int ax = std::min(anchor.x, corner.x), bx = std::max(anchor.x, corner.x);
  const int ay = std::min(anchor.y, corner.y), by = std::max(anchor.y, corner.y);
  const WorldPoint w1 = window.ScreenToWorld(FromViewport(graphics_, {ax, ay}));
  const WorldPoint w2 = window.ScreenToWorld(FromViewport(graphics_, {bx, by}));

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
  window.SetMapWindow(x1, y1, x2, y2);
  RedrawDrawing(drawing_, dialogs_);
}


void ViewCommands::ClearForRedraw() {
  screen_.HideMouse();
  graphics_.ClearDevice();
  screen_.ShowMouse();
  UseFullScreen();
}

void ViewCommands::UseFullScreen() { graphics_.SetViewPort(0, 0, graphics_.GetMaxX(), graphics_.GetMaxY(), true); }

}  // namespace lw
