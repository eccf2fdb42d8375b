#include "base/QuotedText.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/CodePage437.h"

namespace lw {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendEscape(std::string& out, unsigned char byte) {
  out += "\\x";
  out.push_back(kHex[byte >> 4]);
  out.push_back(kHex[byte & 15]);
}

bool IsControl(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch < 0xA0); }

// The text as the pieces a reader sees one after another: a character, or the
// escape of one byte.
std::vector<std::string> PrintablePieces(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    const auto ch = NextUtf8(text, at);
    if (ch && !IsControl(*ch)) {
      pieces.emplace_back(text.substr(start, at - start));
      continue;
    }
    for (std::size_t i = start; i < at; ++i) {
      pieces.emplace_back();
      AppendEscape(pieces.back(), static_cast<unsigned char>(text[i]));
    }
  }
  return pieces;
}

// How many characters a piece takes on the screen.
std::size_t Width(const std::string& piece) {
  return static_cast<std::size_t>(
      std::count_if(piece.begin(), piece.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::size_t Width(const std::vector<std::string>& pieces, std::size_t first, std::size_t last) {
  std::size_t width = 0;
  for (std::size_t i = first; i < last; ++i) width += Width(pieces[i]);
  return width;
}

// Pieces [first, last) lose their middle to "...", so that they take `keep` characters.
void CutMiddle(std::vector<std::string>& pieces, std::size_t first, std::size_t last, std::size_t keep) {
  constexpr std::string_view kCut = "...";
  if (Width(pieces, first, last) <= keep) return;
  const std::size_t room = keep > kCut.size() ? keep - kCut.size() : 0;
  std::size_t head = first, headWidth = 0;
  while (head < last && headWidth + Width(pieces[head]) <= room / 2) headWidth += Width(pieces[head++]);
  // The end gets the larger half: a file's own name, or the reason, is there.
  std::size_t tail = last, tailWidth = 0;
  while (tail > head && tailWidth + Width(pieces[tail - 1]) <= room - headWidth) tailWidth += Width(pieces[--tail]);
  pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(head), pieces.begin() + static_cast<std::ptrdiff_t>(tail));
  pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(head), std::string(kCut));
}

// The widest run of pieces without a blank: a path or a quoted text, as a rule.
std::pair<std::size_t, std::size_t> WidestWord(const std::vector<std::string>& pieces) {
  std::pair<std::size_t, std::size_t> widest{0, 0};
  std::size_t widestWidth = 0;
  for (std::size_t first = 0; first < pieces.size();) {
    std::size_t last = first;
    while (last < pieces.size() && pieces[last] != " ") ++last;
    if (const std::size_t width = Width(pieces, first, last); width > widestWidth) {
      widest = {first, last};
      widestWidth = width;
    }
    first = last + 1;
  }
  return widest;
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (u >= 32 && u < 127) {
      out.push_back(c);
    } else {
      AppendEscape(out, u);
    }
  }
  return out + "\"";
}

std::string QuotedExcerpt(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return Quoted(text);
  return Quoted(text.substr(0, limit)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string PrintableText(std::string_view text) {
  std::string out;
  for (const std::string& piece : PrintablePieces(text)) out += piece;
  return out;
}

std::string MessageLine(std::string_view text, std::size_t limit) {
  // A word is never cut shorter than this: its start and its end still say what it was.
  constexpr std::size_t kShortestWord = 20;
  std::vector<std::string> pieces = PrintablePieces(text);
  std::size_t width = Width(pieces, 0, pieces.size());
  // Long names and quoted texts give way first, so the message's own words stay whole.
  while (width > limit) {
    const auto [first, last] = WidestWord(pieces);
    const std::size_t wordWidth = Width(pieces, first, last);
    if (wordWidth <= kShortestWord) break;
    const std::size_t excess = width - limit;
    CutMiddle(pieces, first, last, wordWidth - std::min(excess, wordWidth - kShortestWord));
    width = Width(pieces, 0, pieces.size());
  }
  if (width > limit) CutMiddle(pieces, 0, pieces.size(), limit);
  std::string out;
  for (const std::string& piece : pieces) out += piece;
  return out;
}

}  // namespace lw
