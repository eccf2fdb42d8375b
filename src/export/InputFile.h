#pragma once
// Input files read whole into memory: the drawing is read once, and the redraw, the
// listing and the SVG all work on the same bytes (through a MemoryFile), so they
// cannot disagree and no read can fail halfway.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/MemoryFile.h"

namespace lw {

using Bytes = std::vector<std::uint8_t>;

// The whole file, found as the editor finds names (a name differing only in letter
// case will do); or a one-line description of why it could not be read.
std::variant<Bytes, std::string> ReadInputFile(const std::string& name, std::size_t maxBytes);

}  // namespace lw
