/*
 * Turns tape text into a Tape. ParseTape skips a byte-order mark, splits the text into lines and
 * drops a final CR from each, then feeds each line to a Parser. It stops at the first line the
 * Parser rejects and returns that line's number. The Parser keeps a clock in ticks that only
 * `wait` and `click` advance, and stamps each action it adds with that clock and the current line.
 * `type` and `key` take the rest of their line raw; the other commands cut a trailing comment and
 * split what remains into blank-separated words.
 */
#include "hosts/tape/Tape.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>

#include "base/CodePage437.h"
#include "base/QuotedText.h"
#include "machine/Keyboard.h"

namespace lw {

namespace {

using Problem = std::optional<std::string>;

// Only spaces and tabs separate words; any other byte belongs to a word.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) {
    // Only ASCII letters change; bytes of multi-byte UTF-8 characters pass through as they are.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return out;
}

// Runs of blanks count as one separator, and an empty or all-blank text gives no words.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    std::size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// A `#` after a blank starts a comment (so `snap a#b.png` keeps its name).
std::string_view WithoutTrailingComment(std::string_view args) {
  // Starting at 1 means a `#` that opens the text is kept, and `a.png #x` is cut to `a.png `,
  // which the callers trim.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == '#' && IsBlank(args[i - 1])) return args.substr(0, i);
  }
  return args;
}

// Screen coordinates: any integer; far-off values are saturated, the driver clamps.
std::optional<int> ParseCoordinate(std::string_view word) {
  bool negative = !word.empty() && word.front() == '-';
  std::string_view digits = negative ? word.substr(1) : word;
  // The digits are checked first, so "+5", "", "-" and "5x" are refused before from_chars sees
  // them.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  long long value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // Digits too long for long long still saturate: twenty nines give INT_MAX, and with a minus sign
  // INT_MIN.
  if (error == std::errc::result_out_of_range) {
    return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  }
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  // Values that fit long long but not int are clamped as well; for example, 3000000000 becomes
  // 2147483647.
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

std::optional<std::uint64_t> ParseWholeNumber(std::string_view word) {
  // A leading digit is required, and unlike coordinates an overflowing number is refused rather
  // than saturated.
  if (word.empty() || word.front() < '0' || word.front() > '9') return std::nullopt;
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<unsigned> ParseButton(std::string_view word) {
  std::string name = Lower(word);
  // These numbers are the TapeButton bits: 0 left, 1 right, 2 middle.
  if (name == "left") return 0u;
  if (name == "right") return 1u;
  if (name == "middle") return 2u;
  return std::nullopt;
}

struct NamedKey {
  std::string_view name;
  TapeKey key;
};

// Keys that give a character are ordinary bytes, with extended false; function, arrow and editing
// keys are scan codes, with extended true. `left` and `right` name arrow keys here; they name
// mouse buttons only in ParseButton.
constexpr std::array<NamedKey, 25> kNamedKeys{{
    {"enter", {key::kEnter, false}},   {"tab", {key::kTab, false}},
    {"backspace", {key::kBackspace, false}}, {"escape", {key::kEscape, false}},
    {"space", {key::kSpace, false}},   {"f1", {scan::kF1, true}},
    {"f2", {scan::kF2, true}},         {"f3", {scan::kF3, true}},
    {"f4", {scan::kF4, true}},         {"f5", {scan::kF5, true}},
    {"f6", {scan::kF6, true}},         {"f7", {scan::kF7, true}},
    {"f8", {scan::kF8, true}},         {"f9", {scan::kF9, true}},
    {"f10", {scan::kF10, true}},       {"up", {scan::kUp, true}},
    {"down", {scan::kDown, true}},     {"left", {scan::kLeft, true}},
    {"right", {scan::kRight, true}},   {"home", {scan::kHome, true}},
    {"end", {scan::kEnd, true}},       {"pgup", {scan::kPgUp, true}},
    {"pgdn", {scan::kPgDn, true}},     {"ins", {scan::kIns, true}},
    {"del", {scan::kDel, true}},
}};

// The code-page-437 byte of the character at `at` of a UTF-8 text, which moves past
// it; nullopt for a character no ordinary key gives (a stray byte counts as one).
std::optional<std::uint8_t> TypedByte(std::string_view utf8, std::size_t& at) {
  // Nothing is returned when either step gives nothing, and `at` still moves past what NextUtf8
  // consumed.
  const auto ch = NextUtf8(utf8, at);
  const auto code = ch ? UnicodeToCp437(*ch) : std::nullopt;
  // A zero byte would read as the start of an extended key.
  if (!code || *code == 0) return std::nullopt;
  return code;
}

class Parser {
 public:
  Problem Line(int number, std::string_view text) {
    line_ = number;
    std::string_view content = TrimBlanks(text);
    // Blank lines and lines whose first non-blank byte is `#` add nothing and leave the clock
    // where it was.
    if (content.empty() || content.front() == '#') return std::nullopt;
    std::size_t wordEnd = 0;
    while (wordEnd < content.size() && !IsBlank(content[wordEnd])) ++wordEnd;
    std::string command = Lower(content.substr(0, wordEnd));
    // `type` and `key` take the rest of the line as it stands: `#` is text there.
    std::string_view rest = text.substr(text.find_first_not_of(" \t") + wordEnd);
    // Only the one blank after `type` is dropped, so `type  hi` types a space and then `hi`.
    if (command == "type") return Type(rest.empty() ? rest : rest.substr(1));
    // `key` trims its argument but cuts no comment, so `key #` names the `#` character.
    if (command == "key") return Key(TrimBlanks(rest));
    std::vector<std::string_view> args = Words(WithoutTrailingComment(rest));
    if (command == "wait") return Wait(args);
    if (command == "move") return Move(args);
    if (command == "press" || command == "release") return Button(args, command == "press");
    if (command == "click") return Click(args);
    if (command == "shift") return Shift(args);
    // The file name is the rest of the line, trimmed, and may contain blanks inside it.
    if (command == "snap") return Snap(TrimBlanks(WithoutTrailingComment(rest)));
    return "unknown command " + QuotedExcerpt(content.substr(0, wordEnd));
  }

  Tape Finish() {
    // end is the clock after the last line, so a final `wait` lengthens the tape even though it
    // adds no command.
    tape_.end = clock_;
    return std::move(tape_);
  }

 private:
  // Commands are appended in line order, and the clock only grows, so their times never decrease.
  void Add(TapeAction action) { tape_.commands.push_back({clock_, line_, std::move(action)}); }

  Problem Advance(std::uint64_t ms) {
    // Dividing rather than multiplying keeps the test itself from overflowing; clock_ + ms *
    // kTicksPerMs must fit in Ticks.
    if (ms > (std::numeric_limits<Ticks>::max() - clock_) / kTicksPerMs) return "wait too long";
    clock_ += ms * kTicksPerMs;
    return std::nullopt;
  }

  Problem Wait(const std::vector<std::string_view>& args) {
    if (args.size() != 1) return "wait takes one number of milliseconds";
    auto ms = ParseWholeNumber(args[0]);
    if (!ms) return "bad number of milliseconds " + QuotedExcerpt(args[0]);
    return Advance(*ms);
  }

  Problem Position(std::string_view xWord, std::string_view yWord) {
    auto x = ParseCoordinate(xWord);
    if (!x) return "bad number " + QuotedExcerpt(xWord);
    auto y = ParseCoordinate(yWord);
    if (!y) return "bad number " + QuotedExcerpt(yWord);
    Add(TapeMove{*x, *y});
    return std::nullopt;
  }

  Problem Move(const std::vector<std::string_view>& args) {
    if (args.size() != 2) return "move takes X Y";
    return Position(args[0], args[1]);
  }

  Problem Button(const std::vector<std::string_view>& args, bool down) {
    if (args.size() != 1) return std::string(down ? "press" : "release") + " takes left, right or middle";
    auto bit = ParseButton(args[0]);
    if (!bit) return "unknown button " + QuotedExcerpt(args[0]) + " (left, right or middle)";
    Add(TapeButton{*bit, down});
    return std::nullopt;
  }

  Problem Click(const std::vector<std::string_view>& args) {
    if (args.size() != 2 && args.size() != 3) return "click takes X Y and an optional button";
    // With no third word the click uses the left button.
    unsigned bit = 0;
    if (args.size() == 3) {
      auto named = ParseButton(args[2]);
      if (!named) return "unknown button " + QuotedExcerpt(args[2]) + " (left, right or middle)";
      bit = *named;
    }
    // A click becomes a move, a press, and a release 50 ms later, so it advances the clock by 50
    // ms.
    if (auto problem = Position(args[0], args[1])) return problem;
    Add(TapeButton{bit, true});
    if (auto problem = Advance(50)) return problem;
    Add(TapeButton{bit, false});
    return std::nullopt;
  }

  Problem Shift(const std::vector<std::string_view>& args) {
    // Any number of words other than one gives an empty state, which is refused below.
    std::string state = args.size() == 1 ? Lower(args[0]) : "";
    if (state != "down" && state != "up") return "shift takes down or up";
    Add(TapeShift{state == "down"});
    return std::nullopt;
  }

  Problem Key(std::string_view name) {
    if (name.empty()) return "key takes one character or a key name";
    std::size_t end = 0;
    const auto code = TypedByte(name, end);
    // end reaching the size means the argument was exactly one character or one stray byte. It is
    // typed as it stands, without lowering, so `key A` types `A`; anything longer is looked up as
    // a key name.
    if (end == name.size()) {  // one character
      if (!code) return "key " + QuotedExcerpt(name) + " cannot be typed";
      Add(TapeKey{*code, false});
      return std::nullopt;
    }
    // Names match regardless of ASCII case: `PgUp` finds `pgup`.
    std::string lower = Lower(name);
    auto named = std::find_if(kNamedKeys.begin(), kNamedKeys.end(),
                              [&](const NamedKey& k) { return k.name == lower; });
    if (named == kNamedKeys.end()) return "unknown key " + QuotedExcerpt(name);
    Add(named->key);
    return std::nullopt;
  }

  Problem Type(std::string_view text) {
    std::string keys;
    std::size_t at = 0;
    while (at < text.size()) {
      // The count is checked before each character, so exactly kMaxTypedKeys characters pass and
      // one more is refused.
      if (keys.size() == kMaxTypedKeys) return "type takes at most " + std::to_string(kMaxTypedKeys) + " characters";
      const std::size_t start = at;
      const auto code = TypedByte(text, at);
      if (!code) {
        // The position is counted in characters from 1, and the character is quoted from its raw
        // bytes.
        return "type: character " + std::to_string(keys.size() + 1) + ", " +
               Quoted(text.substr(start, at - start)) + ", cannot be typed";
      }
      keys.push_back(static_cast<char>(*code));
    }
    // An empty `type` line adds nothing; otherwise all its keys go in as one TapeText at a single
    // time.
    if (!keys.empty()) Add(TapeText{std::move(keys)});
    return std::nullopt;
  }

  Problem Snap(std::string_view file) {
    if (file.empty()) return "snap takes a file name";
    Add(TapeSnap{std::string(file)});
    return std::nullopt;
  }

  Tape tape_;
  Ticks clock_ = 0;
  int line_ = 0;
};

}  // namespace

std::variant<Tape, TapeError> ParseTape(std::string_view text) {
  if (text.size() > kMaxTapeBytes) {
    return TapeError{0, "the tape is larger than " + std::to_string(kMaxTapeBytes) + " bytes"};
  }
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // A UTF-8 byte-order mark is skipped only at the very start.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  Parser parser;
  int number = 0;
  while (!text.empty()) {
    std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // A last line without a newline is still read, and text that ends in a newline gives no extra
    // empty line.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    // Lines ending in CR LF are read as if they ended in LF.
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++number;
    // Lines are numbered from 1, and parsing stops at the first problem.
    if (auto problem = parser.Line(number, line)) return TapeError{number, std::move(*problem)};
  }
  return parser.Finish();
}

}  // namespace lw
