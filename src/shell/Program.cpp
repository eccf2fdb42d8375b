#include "shell/Program.h"

#include "platform/ProgramEnd.h"

namespace lw {

namespace {

constexpr std::int16_t kStartTicks = 80;

}  // namespace

Program::Program(Machine& machine)
    : machine_(machine),
      screen_(machine.graphics, machine.mouse, machine.keyboard),
      menus_(machine, screen_, [this] { FatalCrash(); }),
      opening_(machine, screen_) {}

void Program::Run() {
  menus_.InitMenus();
  StartGraphics();
  screen_.EmptyKeyboard();
  opening_.ShowOpeningImage();
  opening_.AnimateOpeningIcons();
  machine_.graphics.ClearDevice();
  menus_.EnableIconAnimation();
  IconMenus::SetAnimationTicks(kStartTicks, menus_.AnimationTicks());
  screen_.ShowMouse();
  MainLoop();
}

void Program::StartGraphics() { machine_.graphics.InitGraph(); }

void Program::MainLoop() {
  for (;;) {
    const std::string command = menus_.ChooseFromMenu(0, menus_.AnimationTicks());
    if (command == "FILE") {
      SubMenuLoop(1);
    } else if (command == "EDIT") {
      SubMenuLoop(2);
    } else if (command == "DRAW") {
      SubMenuLoop(3);
    } else if (command == "VIEW") {
      SubMenuLoop(4);
    } else {
      FatalCrash();
    }
  }
}

void Program::SubMenuLoop(std::uint8_t menu) {
  for (;;) {
    const std::string command = menus_.ChooseFromMenu(menu, menus_.AnimationTicks());
    if (command == "MAINMENU") return;
    if (command == "EXIT") QuitProgram();
  }
}

void Program::QuitProgram() {
  machine_.graphics.RestoreCrtMode();
  throw ProgramEnd{Ending::kQuit, 0};
}

void Program::FatalCrash() {
  machine_.console.WriteLine("*** Fatal Crash ***");
  machine_.console.WriteLine("");
  throw ProgramEnd{Ending::kFatal, 0};
}

}  // namespace lw
