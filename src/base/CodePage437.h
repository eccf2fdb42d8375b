#pragma once
// Code page 437, the character set of the old PC's screen and keyboard.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lw {

char32_t Cp437ToUnicode(std::uint8_t code);
// The byte for a Unicode character; nullopt when code page 437 cannot hold it.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);
// The character of a UTF-8 text that starts at `at`, which moves past it; nullopt for
// a byte that starts no whole character (`at` moves past that byte alone).
std::optional<char32_t> NextUtf8(std::string_view utf8, std::size_t& at);
// Text typed as UTF-8, turned into code page 437; characters it cannot hold are dropped.
std::string Utf8ToCp437(std::string_view utf8);
std::string Cp437ToUtf8(std::string_view text);

}  // namespace lw
