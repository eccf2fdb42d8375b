#pragma once
// Writing an output file whole or not at all: the content goes to a file beside the
// target, which is moved into place only once complete, so a failed export never
// leaves a half file under the name asked for.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace lw {

// An empty string on success, else a short description of what failed.
std::string WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes);
std::string WriteFileSafely(const std::string& path, std::string_view text);
// The same for content a writer puts into the file it is given (the temporary one);
// the writer returns false when it could not.
std::string WriteFileSafely(const std::string& path, const std::function<bool(const std::string&)>& writer);

}  // namespace lw
