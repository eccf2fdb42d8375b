#pragma once
// The VIEW menu: ZOOMIN makes a rectangle picked with the mouse the mapping window,
// ZOOMOUT goes back to the stored world window. Neither touches the drawing file.

#include "machine/Clock.h"
#include "tools/CommandContext.h"
#include "tools/PointerSteps.h"

namespace lw {

class ViewCommands {
 public:
  ViewCommands(const CommandContext& context, Clock& clock, Console& console);

  // The VIEW command loop; returns on MAINMENU.
  void ViewMenu();
  void ZoomOut();
  // The left button that chose the menu item may still be down.
  void ZoomIn();

 private:
  // A cleared screen with the full-screen viewport, ready for the redraw.
  void ClearForRedraw();
  void UseFullScreen();

  Graphics& graphics_;
  Console& console_;
  Screen& screen_;
  IconMenus& menus_;
  DialogServices& dialogs_;
  Drawing& drawing_;
  PointerSteps steps_;
};

}  // namespace lw
