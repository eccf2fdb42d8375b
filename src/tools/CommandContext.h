#pragma once
// What the commands of every menu work with: the graphics library and the screen they
// draw on, the menus and dialogs they ask through, and the drawing they change.

#include "dialogs/DialogServices.h"
#include "document/Drawing.h"
#include "graphics/Graphics.h"
#include "menus/IconMenus.h"
#include "pointer/Screen.h"

namespace lw {

struct CommandContext {
  Graphics& graphics;
  Screen& screen;
  IconMenus& menus;
  DialogServices& dialogs;
  Drawing& drawing;
};

}  // namespace lw
