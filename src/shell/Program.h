#pragma once
// The composition root: builds the modules in start-up order on a machine and runs
// the start-up and the main loop. Run ends only by throwing ProgramEnd.

#include <cstdint>
#include <string_view>

#include "dialogs/DialogBoxes.h"
#include "dialogs/DialogServices.h"
#include "document/Drawing.h"
#include "menus/IconMenus.h"
#include "platform/Machine.h"
#include "screen/Screen.h"
#include "shell/FileCommands.h"
#include "shell/OpeningScreen.h"
#include "shell/ShellState.h"
#include "tools/DrawTools.h"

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
  // Dialog 10 and, unless a drawing got opened, the notice that one is needed.
  void OfferOpenOrNew();
  void RunMainMenuCommand();

  // The EDIT and VIEW menu loops; their commands are not offered yet.
  void EditMenu();
  void ViewMenu();
  void StayInMenu(std::uint8_t menu, std::initializer_list<std::string_view> commands);

  Machine& machine_;
  Screen screen_;
  IconMenus menus_;
  DialogBoxes dialogs_;
  DialogServices dialogServices_;
  ShellState shell_;
  Drawing drawing_;
  FileCommands files_;
  DrawTools drawTools_;
  OpeningScreen opening_;
};

}  // namespace lw
