// linework in the browser: the editor on the page's canvas, working on the drawing
// folder the page has made its current directory; or, when the page hands over a
// tape, the same run linework-replay makes of it.

#include <string>

#include "files/FileSystem.h"
#include "hosts/tape/Tape.h"
#include "hosts/web/Page.h"
#include "hosts/web/SyncedFileSystem.h"
#include "hosts/web/WebHost.h"
#include "hosts/web/WebTapeHost.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "shell/Program.h"

namespace {

int Run(lw::Host& host, lw::FileSystem& files) {
  try {
    lw::Machine machine(host, files);
    lw::Program program(machine);
    program.Run();
  } catch (const lw::ProgramEnd& end) {
    lw::page::Ended(lw::EndingName(end.ending), host.Millis());
    return lw::ExitCode(end.ending);
  }
}

}  // namespace

int main() {
  lw::PosixFileSystem disk(".");
  // Every change goes to the browser's storage at once: a closed tab loses nothing.
  lw::SyncedFileSystem files(disk, [] { lw::page::SyncDrawingFolder(); });
  auto tapeText = lw::page::TapeText();
  if (!tapeText) {
    lw::WebHost host;
    return Run(host, files);
  }
  auto parsed = lw::ParseTape(*tapeText);
  if (const auto* error = std::get_if<lw::TapeError>(&parsed)) {
    lw::page::ConsoleWrite("tape:" + std::to_string(error->line) + ": " + error->problem + "\n");
    lw::page::Ended("bad-tape", 0);
    return 2;
  }
  lw::WebTapeHost host(std::move(std::get<lw::Tape>(parsed)));
  return Run(host, files);
}
