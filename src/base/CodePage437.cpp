/*
 * Converts between code page 437 bytes and Unicode characters, and between UTF-8 text and code
 * page 437 strings. A byte maps to its character through two tables plus the identity for 32 to
 * 126. The reverse direction searches those same mappings, so a character goes back to the byte it
 * came from. NextUtf8 decodes one strictly formed UTF-8 character at a time and is the step
 * Utf8ToCp437 loops over.
 */
#include "base/CodePage437.h"

#include <array>

namespace lw {

namespace {

// 0-31 are the PC's pictures for control codes, 127 the house; 128-255 the upper half.
constexpr std::array<char32_t, 32> kLow{
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Indexed by the byte minus 128.
constexpr std::array<char32_t, 128> kHigh{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Standard UTF-8 lengths by value: 0xE9 is below 0x800, so it becomes 0xC3 (0xC0 | 0x03) then 0xA9
// (0x80 | 0x29).
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t code) {
  if (code < 32) return kLow[code];
  if (code == 127) return 0x2302;
  if (code < 128) return code;
  return kHigh[code - 128];
}

// Printable ASCII maps straight across. Any other character is found by scanning all remaining
// bytes, and the lowest matching byte wins.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch) {
  if (ch >= 32 && ch < 127) return static_cast<std::uint8_t>(ch);
  for (int code = 0; code < 256; ++code) {
    if (code >= 32 && code < 127) continue;
    if (Cp437ToUnicode(static_cast<std::uint8_t>(code)) == ch) return static_cast<std::uint8_t>(code);
  }
  return std::nullopt;
}

// `at` must be below utf8.size(), since the lead byte is read unchecked; every caller here loops
// while at < size.
std::optional<char32_t> NextUtf8(std::string_view utf8, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  // Only the shortest form of each character, no surrogates, nothing above U+10FFFF:
  // the second byte's range says so for each lead byte.
  std::size_t length = 0;
  // For example, E0 80 80 would be an overlong form, so after E0 the second byte must be A0 to BF.
  // ED tops out at 9F, which leaves out the surrogates. F0 starts at 90 and F4 stops at 8F, which
  // keeps the value within U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  // The second byte is read only after the length check passes. A lead with no length (80 to C1,
  // F5 to FF) is never whole.
  bool whole = length > 0 && at + length <= utf8.size() && byte(1) >= low && byte(1) <= high;
  // The mask keeps the lead's payload bits. For C3 A9, length 2 gives 0x1F, so ch starts at 0x03
  // and then becomes (0x03 << 6) | 0x29 = 0xE9.
  char32_t ch = lead & (0x7F >> length);
  for (std::size_t i = 1; whole && i < length; ++i) {
    whole = (byte(i) & 0xC0) == 0x80;
    ch = (ch << 6) | (byte(i) & 0x3F);
  }
  if (!whole) {
    ++at;  // a stray or cut byte is not a character
    return std::nullopt;
  }
  at += length;
  return ch;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const auto ch = NextUtf8(utf8, at);
    if (!ch) continue;
    // Byte 0 is dropped along with characters that have no byte, so the result never holds a NUL.
    if (auto code = UnicodeToCp437(*ch); code && *code != 0) out += static_cast<char>(*code);
  }
  return out;
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  // Every byte has a character, so no byte is ever dropped and the result is at least as long as
  // the input.
  for (char c : text) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace lw
