#include "platform/ProgramEnd.h"

namespace lw {

const char* EndingName(Ending ending) {
  switch (ending) {
    case Ending::kTapeEnd:
      return "tape-end";
    case Ending::kQuit:
      return "quit";
    case Ending::kFatal:
      return "fatal";
    case Ending::kTimeout:
      return "timeout";
  }
  return "unknown";
}

}  // namespace lw
