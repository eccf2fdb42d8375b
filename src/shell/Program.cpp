#include "shell/Program.h"

#include <utility>

#include "dialogs/named/MessageDialog.h"
#include "dialogs/named/StartDialog.h"
#include "menus/MenuCommand.h"
#include "menus/MenuNumbers.h"
#include "menus/ProgramStop.h"
#include "shell/StartUpChecks.h"

namespace lw {

namespace {

constexpr std::int16_t kStartTicks = 80;

}  // namespace

Program::Program(Machine& machine, std::string startDrawing)
    : machine_(machine),
      screen_(machine.graphics, machine.mouse, machine.keyboard),
      menus_(machine.graphics, machine.clock, machine.console, machine.memory, machine.programFiles, screen_),
      dialogs_(machine.graphics, machine.keyboard, machine.clock, machine.console, machine.memory, machine.programFiles,
               screen_),
      dialogServices_(machine.graphics, dialogs_),
      drawing_(machine.graphics, screen_, shell_.drawingFileName),
      commands_{machine.graphics, screen_, menus_, dialogServices_, drawing_},
      files_(commands_, machine.files, shell_),
      drawTools_(commands_, machine.clock, machine.keyboard, machine.console),
      edit_(menus_, dialogServices_, drawing_, machine.console),
      view_(commands_, machine.clock, machine.console),
      opening_(machine.graphics, machine.keyboard, machine.clock, machine.console, machine.programFiles, screen_),
      startDrawing_(std::move(startDrawing)) {}

void Program::Run() {
  menus_.InitMenus();
  StopIfMissing(MissingMenus(menus_.Menus(), menus_.MenuCount()));
  dialogs_.InitDialogs();
  StopIfMissing(MissingDialogs(dialogs_.Table(), dialogs_.DialogCount()));
  StartGraphics();
  screen_.EmptyKeyboard();
  opening_.ShowOpeningImage();
  opening_.AnimateOpeningIcons();
  machine_.graphics.ClearDevice();
  menus_.EnableIconAnimation();
  IconMenus::SetAnimationTicks(kStartTicks, menus_.AnimationTicks());
  dialogs_.AnimationTicks() = menus_.AnimationTicks();
  screen_.ShowMouse();
  shell_.drawingOpen = false;
  // A drawing handed over at the start; when it cannot be opened, OPEN's message and
  // then dialog 10 as after any failed OPEN.
  if (!startDrawing_.empty()) files_.OpenNamed(startDrawing_);
  MainLoop();
}

void Program::StopIfMissing(const std::string& problem) {
  if (!problem.empty()) StopStartUp(machine_.console, problem + FoundIn(machine_.programFiles.dataWhere));
}

void Program::StartGraphics() { machine_.graphics.InitGraph(); }

void Program::MainLoop() {
  for (;;) {
    if (!shell_.drawingOpen) {
      OfferOpenOrNew();
    } else {
      RunMainMenuCommand();
    }
  }
}

void Program::OfferOpenOrNew() {
  DialogStrings& lines = dialogServices_.Lines();
  dialogServices_.ClearDialogStrings();
  dialogServices_.RunDialog(start_dialog::kNumber, start_dialog::kDefaultLine);
  if (lines[start_dialog::kOpen] == kPressed) {
    files_.OpenDrawing();
  } else {
    files_.NewDrawing();
  }
  if (shell_.drawingOpen) return;
  // Lines 6 to 20 keep what the dialogs left there; the texts carry their own blanks.
  lines[message_dialog::kTitle] = "Notice";
  lines[message_dialog::kFirstLine] = "    You must open a";
  lines[message_dialog::kFirstLine + 1] = "    file or create";
  lines[message_dialog::kFirstLine + 2] = "      a new one.";
  lines[message_dialog::kFirstLine + 3] = "";
  dialogServices_.RunDialog(message_dialog::kNumber, message_dialog::kDefaultLine);
}

void Program::RunMainMenuCommand() {
  const MenuCommand commands[] = {
      {"FILE", [this] { files_.FileMenu(); }},
      {"EDIT", [this] { edit_.EditMenu(); }},
      {"DRAW", [this] { drawTools_.DrawMenu(); }},
      {"VIEW", [this] { view_.ViewMenu(); }},
  };
  const std::string command = menus_.ChooseFromMenu(menu::kMain, menus_.AnimationTicks());
  if (!RunMenuCommand(commands, command)) FatalCrash(machine_.console);
}

}  // namespace lw
