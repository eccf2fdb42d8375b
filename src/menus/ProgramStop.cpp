/*
 * Ends the program by throwing ProgramEnd with the kind of ending, after writing the reason to the
 * console where one is given. LookedIn and FoundIn only build optional tails for those reports.
 */
#include "menus/ProgramStop.h"

#include <string>

#include "machine/ProgramEnd.h"

namespace lw {

void QuitProgram() { throw ProgramEnd{Ending::kQuit}; }

void FatalCrash(Console& console) {
  console.WriteLine("*** Fatal Crash ***");
  console.WriteLine("");
  throw ProgramEnd{Ending::kFatal};
}

void StopStartUp(Console& console, std::string_view problem) {
  std::string line = "Cannot start: ";
  line.append(problem);
  console.WriteLine(line);
  throw ProgramEnd{Ending::kCannotStart};
}

void StopStartUp(Console& console, std::string_view fileName, int line, std::string_view problem) {
  std::string where(fileName);
  where.append(" line ").append(std::to_string(line)).append(": ").append(problem);
  StopStartUp(console, where);
}

std::string LookedIn(std::string_view where) {
  // An empty place gives no tail, so the report ends at the problem itself.
  if (where.empty()) return "";
  return " (looked in " + std::string(where) + ")";
}

std::string FoundIn(std::string_view where) {
  if (where.empty()) return "";
  return " (in " + std::string(where) + ")";
}

}  // namespace lw
