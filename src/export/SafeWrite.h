#pragma once
// Writing an output file whole or not at all: the bytes go to a file beside the
// target, which is moved into place only once complete.

#include <cstdint>
#include <span>
#include <string>

namespace lw {

// An empty string on success, else a short description of what failed.
std::string WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace lw
