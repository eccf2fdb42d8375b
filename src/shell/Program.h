#pragma once
// The composition root: builds the modules in start-up order on a machine and runs
// the start-up and the main loop. Run ends only by throwing ProgramEnd.

#include <cstdint>
#include <string>

#include "commands/EditCommands.h"
#include "commands/FileCommands.h"
#include "commands/ShellState.h"
#include "commands/ViewCommands.h"
#include "dialogs/DialogBoxes.h"
#include "dialogs/DialogServices.h"
#include "document/Drawing.h"
#include "machine/Machine.h"
#include "menus/IconMenus.h"
#include "pointer/Screen.h"
#include "shell/OpeningScreen.h"
#include "tools/CommandContext.h"
#include "tools/DrawTools.h"

namespace lw {

class Program {
 public:
  // With `startDrawing`, the name of a drawing in the current directory, that drawing is
  // opened right after the opening screen, as OPEN opens it.
  explicit Program(Machine& machine, std::string startDrawing = {});
  [[noreturn]] void Run();

  void StartGraphics();

 private:
  // Ends the start-up with `problem` unless it is "".
  void StopIfMissing(const std::string& problem);
  [[noreturn]] void MainLoop();
  // Dialog 10 and, unless a drawing got opened, the notice that one is needed.
  void OfferOpenOrNew();
  void RunMainMenuCommand();

  Machine& machine_;
  Screen screen_;
  IconMenus menus_;
  DialogBoxes dialogs_;
  DialogServices dialogServices_;
  ShellState shell_;
  Drawing drawing_;
  CommandContext commands_;
  FileCommands files_;
  DrawTools drawTools_;
  EditCommands edit_;
  ViewCommands view_;
  OpeningScreen opening_;
  std::string startDrawing_;
};

}  // namespace lw
