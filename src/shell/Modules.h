#pragma once
// The program's modules wired on one machine, in start-up order, each handed the
// devices and the modules it works with. Program runs them; the tests, benchmarks and
// fuzz targets build the same wiring, so what they drive is what the program runs.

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

struct Modules {
  explicit Modules(Machine& computer);
  Modules(const Modules&) = delete;
  Modules& operator=(const Modules&) = delete;

  Machine& machine;
  Screen screen;
  IconMenus menus;
  DialogBoxes dialogs;
  DialogServices dialogServices;
  ShellState shell;
  Drawing drawing;  // titled with shell.drawingFileName
  CommandContext commands;
  FileCommands files;
  DrawTools drawTools;
  EditCommands edit;
  ViewCommands view;
  OpeningScreen opening;
};

}  // namespace lw
