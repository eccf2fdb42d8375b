/*
 * Each module is built on one machine in the order the members are declared, so every reference
 * handed in is to a member built already; drawing, for one, gets shell's file name after shell
 * exists.
 */
#include "shell/Modules.h"

namespace lw {

Modules::Modules(Machine& computer)
    : machine(computer),
      screen(machine.graphics, machine.mouse, machine.keyboard),
      menus(machine.graphics, machine.clock, machine.console, machine.memory, machine.programFiles, screen),
      dialogs(machine.graphics, machine.keyboard, machine.clock, machine.console, machine.memory, machine.programFiles,
              screen),
      dialogServices(machine.graphics, dialogs),
      drawing(machine.graphics, screen, shell.drawingFileName),
      commands{machine.graphics, screen, menus, dialogServices, drawing},
      files(commands, machine.files, shell),
      drawTools(commands, machine.clock, machine.keyboard, machine.console),
      edit(menus, dialogServices, drawing, machine.console),
      view(commands, machine.clock, machine.console),
      opening(machine.graphics, machine.keyboard, machine.clock, machine.console, machine.programFiles, screen) {
  // Runs once menus and dialogs both exist, so dialogs can follow the menus' animation.
  dialogs.FollowAnimation(menus.Animation());
}

}  // namespace lw
