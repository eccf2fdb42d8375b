// linework: the editor in an SDL window, working on the files of the current
// directory.

#include <cstdio>
#include <exception>

#include "platform/FileSystem.h"
#include "platform/Machine.h"
#include "platform/ProgramEnd.h"
#include "platform/sdl/SdlHost.h"
#include "shell/Program.h"

int main() {
  try {
    lw::SdlHost host;
    lw::PosixFileSystem files(".");
    lw::Machine machine(host, files);
    lw::Program program(machine);
    program.Run();
  } catch (const lw::ProgramEnd& end) {
    return end.exitCode;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "linework: %s\n", error.what());
    return 1;
  }
}
