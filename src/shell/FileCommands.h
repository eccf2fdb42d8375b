#pragma once
// The FILE menu and its commands. Until drawings are read and written, OPEN checks
// that the named file can be opened and NEW only takes the name: neither writes a file.

#include <functional>

#include "dialogs/DialogServices.h"
#include "menus/IconMenus.h"
#include "platform/Machine.h"
#include "screen/Screen.h"
#include "shell/ShellState.h"

namespace lw {

class FileCommands {
 public:
  // `quitProgram` is the program's orderly end; it must not return.
  FileCommands(Machine& machine, Screen& screen, IconMenus& menus, DialogServices& dialogs, ShellState& shell,
               std::function<void()> quitProgram);

  // Until the user picks "MAINMENU".
  void FileMenu();
  void OpenDrawing();
  void NewDrawing();
  void SaveDrawing(bool silent);
  void CloseDrawing(bool silent);
  void ExitProgram();

 private:
  void ResetDrawState();
  // False, after telling the user, while a drawing is open.
  bool NoDrawingOpen();
  void ClearScreen();

  Machine& machine_;
  Screen& screen_;
  IconMenus& menus_;
  DialogServices& dialogs_;
  ShellState& shell_;
  std::function<void()> quitProgram_;
};

}  // namespace lw
