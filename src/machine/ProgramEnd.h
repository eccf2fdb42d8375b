#pragma once
// How the program stops: the editor's stops and the hosts throw this, and only the
// main()s catch it. The headless host throws it too when its tape is finished.

namespace lw {

enum class Ending {
  kTapeEnd,
  kQuit,
  kFatal,
  // Start-up could not go on (a data file missing or damaged): a fatal end that
  // reports failure.
  kCannotStart,
  kTimeout,
};

struct ProgramEnd {
  Ending ending;
};

// The name a replay reports; a failed start-up is "fatal" too.
const char* EndingName(Ending ending);
// The program's exit status for each way of ending.
int ExitCode(Ending ending);

}  // namespace lw
