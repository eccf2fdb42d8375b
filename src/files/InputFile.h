#pragma once
// Input files read whole into memory (a drawing, a picture, a tape), so that whatever
// works on them sees the same bytes and no read can fail halfway. They are opened
// through the FileSystem, which never waits on a FIFO or a device.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace lw {

using Bytes = std::vector<std::uint8_t>;

// The whole file, found as the editor finds names (a name differing only in letter
// case will do); or a few words saying why it could not be read ("no such file").
std::variant<Bytes, std::string> ReadInputFile(const std::string& name, std::size_t maxBytes);

}  // namespace lw
