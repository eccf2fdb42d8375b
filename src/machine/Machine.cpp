/*
 * Builds every device around one host and file system, then hands itself to the host as its
 * HostPorts.
 */
#include "machine/Machine.h"

#include <utility>

namespace lw {

Machine::Machine(Host& host, FileSystem& fileSystem) : Machine(host, fileSystem, {fileSystem, fileSystem, "", ""}) {}

Machine::Machine(Host& host, FileSystem& fileSystem, ProgramFiles ownFiles)
    : graphics(screen),
      mouse(host),
      keyboard(host),
      clock(host),
      console(host),
      files(fileSystem),
      programFiles(std::move(ownFiles)) {
  // Attach comes after every member is constructed, so the ports the host receives are complete.
  host.Attach(*this);
}

}  // namespace lw
