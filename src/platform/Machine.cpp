/*
 * Wires each device to the host or file system, then attaches itself to the host.
 */
#include "platform/Machine.h"

namespace lw {

Machine::Machine(Host& host, FileSystem& fileSystem)
    : graphics(screen), mouse(host), keyboard(host), clock(host), console(host), files(fileSystem) {
  host.Attach(*this);
}

}  // namespace lw
