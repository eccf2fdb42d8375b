#pragma once
// Text from a file shown in a message: in double quotes, printable ASCII as it is,
// a quote or backslash after a backslash and every other byte as \xHH, so that no
// control byte reaches a terminal and the reader sees exactly what the file holds.

#include <cstddef>
#include <string>
#include <string_view>

namespace lw {

// The whole text, quoted.
std::string Quoted(std::string_view text);
// At most `limit` bytes of it, quoted; a longer text is cut and its length added:
// "abc"... (1048576 bytes).
std::string QuotedExcerpt(std::string_view text, std::size_t limit = 32);

}  // namespace lw
