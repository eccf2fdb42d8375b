/*
 * Runs the program. Run loads and checks menus and dialogs before graphics start, so a missing
 * file is reported on the text screen. It then shows the opening screen and enters MainLoop, which
 * never exits by itself. With no drawing open, the loop offers OPEN or NEW; with one open, it runs
 * a main-menu command.
 */
#include "shell/Program.h"

#include <utility>

#include "dialogs/named/MessageDialog.h"
#include "dialogs/named/StartDialog.h"
#include "menus/MenuCommand.h"
#include "menus/MenuNumbers.h"
#include "menus/ProgramStop.h"
#include "shell/StartUpChecks.h"

namespace lw {

Program::Program(Machine& machine, std::string startDrawing)
    : modules_(machine), startDrawing_(std::move(startDrawing)) {}

void Program::Run() {
  modules_.menus.InitMenus();
  // An empty problem means nothing is missing.
  StopIfMissing(MissingMenus(modules_.menus.Menus(), modules_.menus.MenuCount()));
  modules_.dialogs.InitDialogs();
  StopIfMissing(MissingDialogs(modules_.dialogs.Table(), modules_.dialogs.DialogCount()));
  StartGraphics();
  modules_.screen.EmptyKeyboard();
  modules_.opening.ShowOpeningImage();
  modules_.opening.AnimateOpeningIcons();
  // The screen is cleared after the opening screen, before icon animation and the mouse are turned
  // on.
  modules_.machine.graphics.ClearDevice();
  modules_.menus.EnableIconAnimation();
  modules_.screen.ShowMouse();
  modules_.shell.drawingOpen = false;
  // A drawing handed over at the start; when it cannot be opened, OPEN's message and
  // then dialog 10 as after any failed OPEN.
  if (!startDrawing_.empty()) modules_.files.OpenNamed(startDrawing_);
  MainLoop();
}

void Program::StopIfMissing(const std::string& problem) {
  if (problem.empty()) return;
  StopStartUp(modules_.machine.console, problem + FoundIn(modules_.machine.programFiles.dataWhere));
}

void Program::StartGraphics() { modules_.machine.graphics.InitGraph(); }

void Program::MainLoop() {
  for (;;) {
    if (!modules_.shell.drawingOpen) {
      OfferOpenOrNew();
    } else {
      RunMainMenuCommand();
    }
  }
}

// Any answer other than the open button leads to NEW. When neither opens a drawing, a notice
// follows and the loop comes back here.
void Program::OfferOpenOrNew() {
  DialogStrings& lines = modules_.dialogServices.Lines();
  modules_.dialogServices.ClearDialogStrings();
  modules_.dialogServices.RunDialog(start_dialog::kNumber, start_dialog::kDefaultLine);
  if (lines[start_dialog::kOpen] == kPressed) {
    modules_.files.OpenDrawing();
  } else {
    modules_.files.NewDrawing();
  }
  if (modules_.shell.drawingOpen) return;
  // Lines 6 to 20 keep what the dialogs left there; the texts carry their own blanks.
  lines[message_dialog::kTitle] = "Notice";
  lines[message_dialog::kFirstLine] = "    You must open a";
  lines[message_dialog::kFirstLine + 1] = "    file or create";
  lines[message_dialog::kFirstLine + 2] = "      a new one.";
  lines[message_dialog::kFirstLine + 3] = "";
  modules_.dialogServices.RunDialog(message_dialog::kNumber, message_dialog::kDefaultLine);
}

// A name that matches none of the four commands ends in FatalCrash.
void Program::RunMainMenuCommand() {
  const MenuCommand commands[] = {
      {"FILE", [this] { modules_.files.FileMenu(); }},
      {"EDIT", [this] { modules_.edit.EditMenu(); }},
      {"DRAW", [this] { modules_.drawTools.DrawMenu(); }},
      {"VIEW", [this] { modules_.view.ViewMenu(); }},
  };
  const std::string command = modules_.menus.ChooseFromMenu(menu::kMain);
  if (!RunMenuCommand(commands, command)) FatalCrash(modules_.machine.console);
}

}  // namespace lw
