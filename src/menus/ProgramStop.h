#pragma once
// How the editor stops. None of these return: each ends the program by throwing
// ProgramEnd, which only the main()s catch.

#include <string>
#include <string_view>

#include "machine/Clock.h"

namespace lw {

// The program's orderly end (the caller has put the screen back in text mode).
[[noreturn]] void QuitProgram();
// The program's fatal stop: "*** Fatal Crash ***" and a blank line on the console,
// then the end of the program.
[[noreturn]] void FatalCrash(Console& console);
// The start-up cannot go on without one of its data files: one line saying why, and
// the end of the program with a failure status.
[[noreturn]] void StopStartUp(Console& console, std::string_view problem);
// The same for a problem at a line of a definition file: "FILE line N: problem".
[[noreturn]] void StopStartUp(Console& console, std::string_view fileName, int line, std::string_view problem);

// Ends of a stop report that say where a file was looked for (" (looked in WHERE)") or
// where the damaged one is (" (in WHERE)"); nothing when `where` is empty.
std::string LookedIn(std::string_view where);
std::string FoundIn(std::string_view where);

}  // namespace lw
