/*
 * Maps each Ending to the name a replay reports and to the program's exit status. Only a failed
 * start-up (1) and a timeout (3) give a nonzero status. A value outside the enum gives "unknown"
 * and 1.
 */
#include "machine/ProgramEnd.h"

namespace lw {

const char* EndingName(Ending ending) {
  switch (ending) {
    case Ending::kTapeEnd:
      return "tape-end";
    case Ending::kQuit:
      return "quit";
    case Ending::kFatal:
    case Ending::kCannotStart:
      return "fatal";
    case Ending::kTimeout:
      return "timeout";
  }
  return "unknown";
}

int ExitCode(Ending ending) {
  switch (ending) {
    case Ending::kCannotStart:
      return 1;
    case Ending::kTimeout:
      return 3;
    case Ending::kTapeEnd:
    case Ending::kQuit:
    case Ending::kFatal:
      return 0;
  }
  return 1;
}

}  // namespace lw
