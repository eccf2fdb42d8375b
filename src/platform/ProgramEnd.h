#pragma once
// How the program stops. QuitProgram and FatalCrash do not return: they throw this,
// and only the two main()s catch it. The headless host throws it too when its tape
// is finished.

#include <string>
#include <string_view>

namespace lw {

enum class Ending { kTapeEnd, kQuit, kFatal, kTimeout };

struct ProgramEnd {
  Ending ending;
  int exitCode = 0;
};

const char* EndingName(Ending ending);

class Console;
class Graphics;
// The program's orderly end: the screen back in text mode, then the end of the program.
[[noreturn]] void QuitProgram(Graphics& graphics);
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
