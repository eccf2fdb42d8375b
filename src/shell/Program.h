#pragma once
// The composition root: builds the modules on a machine and runs the start-up and
// the main loop. Run ends only by throwing ProgramEnd.

#include <cstdint>
#include <string>

#include "machine/Machine.h"
#include "shell/Modules.h"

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

  Modules modules_;
  std::string startDrawing_;
};

}  // namespace lw
