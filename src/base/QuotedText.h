#pragma once
// Text from a file or a command line shown in a message, so that no control byte
// reaches a terminal and the reader sees exactly what was there.

#include <cstddef>
#include <string>
#include <string_view>

namespace lw {

// The whole text in double quotes: printable ASCII as it is, a quote or backslash
// after a backslash and every other byte as \xHH.
std::string Quoted(std::string_view text);
// At most `limit` bytes of it, quoted; a longer text is cut and its length added:
// "abc"... (1048576 bytes).
std::string QuotedExcerpt(std::string_view text, std::size_t limit = 32);

// A name as it stands, where it is valid UTF-8 and printable; every byte of an
// invalid sequence and of a control character (C0, DEL, C1) written as \xHH.
std::string PrintableText(std::string_view text);

// One line of a message: printable as PrintableText makes it, and at most `limit`
// characters (an escape counting as its four). In a longer line the longest words (a
// path, a quoted text) lose their middle to "..." first, down to 20 characters each,
// so the message's own words stay whole; only then the line's own middle goes.
std::string MessageLine(std::string_view text, std::size_t limit = 100);

// The line after the one that says what is wrong with a program's arguments.
inline constexpr std::string_view kTryHelp = "Try --help for the usage.";

}  // namespace lw
