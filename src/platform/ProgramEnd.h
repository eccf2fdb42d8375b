#pragma once
// How the program stops. QuitProgram and FatalCrash do not return: they throw this,
// and only the two main()s catch it. The headless host throws it too when its tape
// is finished.

namespace lw {

enum class Ending { kTapeEnd, kQuit, kFatal, kTimeout };

struct ProgramEnd {
  Ending ending;
  int exitCode = 0;
};

const char* EndingName(Ending ending);

}  // namespace lw
