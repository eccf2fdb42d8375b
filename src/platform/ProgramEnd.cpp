/*
 * Turns each way of stopping into a thrown ProgramEnd carrying an Ending and an exit status. Each
 * stop function writes its message or restores the screen first, then throws, so control leaves
 * through the catch rather than returning. LookedIn and FoundIn build optional suffixes for those
 * messages.
 */
#include "platform/ProgramEnd.h"

#include <string>

#include "platform/Clock.h"
#include "platform/Graphics.h"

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
  // Only reached for a value outside the four named enumerators.
  return "unknown";
}

void QuitProgram(Graphics& graphics) {
  graphics.RestoreCrtMode();
  throw ProgramEnd{Ending::kQuit, 0};
}

void FatalCrash(Console& console) {
  console.WriteLine("*** Fatal Crash ***");
  console.WriteLine("");
  throw ProgramEnd{Ending::kFatal, 0};
}

void StopStartUp(Console& console, std::string_view problem) {
  std::string line = "Cannot start: ";
  line.append(problem);
  console.WriteLine(line);
  // Status 1, unlike the 0 thrown by QuitProgram and FatalCrash.
  throw ProgramEnd{Ending::kFatal, 1};
}

void StopStartUp(Console& console, std::string_view fileName, int line, std::string_view problem) {
  std::string where(fileName);
  where.append(" line ").append(std::to_string(line)).append(": ").append(problem);
  StopStartUp(console, where);
}

std::string LookedIn(std::string_view where) {
  if (where.empty()) return "";
  return " (looked in " + std::string(where) + ")";
}

std::string FoundIn(std::string_view where) {
  if (where.empty()) return "";
  return " (in " + std::string(where) + ")";
}

}  // namespace lw
