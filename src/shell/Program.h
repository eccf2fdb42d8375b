#pragma once
// The composition root: builds the modules in start-up order on a machine and runs
// the start-up and the main loop. Run ends only by throwing ProgramEnd.

#include "platform/Machine.h"
#include "screen/Screen.h"

namespace lw {

class Program {
 public:
  explicit Program(Machine& machine);
  [[noreturn]] void Run();

  [[noreturn]] void QuitProgram();
  [[noreturn]] void FatalCrash();
  void StartGraphics();

 private:
  void EmptyKeyboard();

  Machine& machine_;
  Screen screen_;
};

}  // namespace lw
