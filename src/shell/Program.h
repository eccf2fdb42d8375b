#pragma once
// The composition root: builds the modules in start-up order on a machine and runs
// the start-up and the main loop. Run ends only by throwing ProgramEnd.

#include <string>

#include "menus/IconMenus.h"
#include "platform/Machine.h"
#include "screen/Screen.h"
#include "shell/OpeningScreen.h"

namespace lw {

class Program {
 public:
  explicit Program(Machine& machine);
  [[noreturn]] void Run();

  [[noreturn]] void QuitProgram();
  [[noreturn]] void FatalCrash();
  void StartGraphics();

 private:
  [[noreturn]] void MainLoop();
  // Stays in one sub-menu until the user picks "MAINMENU".
  void SubMenuLoop(std::uint8_t menu);

  Machine& machine_;
  Screen screen_;
  IconMenus menus_;
  OpeningScreen opening_;
};

}  // namespace lw
