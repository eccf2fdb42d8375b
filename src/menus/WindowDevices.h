#pragma once
// The devices a menu or dialog window works with: it draws through the screen and the
// graphics library, times its icons by the clock, keeps the screen under it in memory
// and reports on the console. The menus and the dialogs hold the same set.

#include "files/ProgramFiles.h"
#include "graphics/Graphics.h"
#include "machine/Clock.h"
#include "machine/Memory.h"
#include "pointer/Screen.h"

namespace lw {

struct WindowDevices {
  Graphics& graphics;
  Clock& clock;
  Console& console;
  Memory& memory;
  const ProgramFiles& programFiles;
  Screen& screen;
};

}  // namespace lw
