// Text shown in messages: nothing that is not a printable character reaches the
// terminal, and a line stays one line of at most a hundred characters.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "base/QuotedText.h"
#include "support/MessageLines.h"

namespace lw {
namespace {

TEST(PrintableText, KeepsValidPrintableUtf8AndEscapesEveryOtherByte) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"plain.drw", "plain.drw"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"a\\x41", "a\\x41"},  // a backslash as it is: message text holds quoted excerpts
      {"\xFF.drw", "\\xFF.drw"},
      {"a\nb\tc\x1B[31m", "a\\x0Ab\\x09c\\x1B[31m"},
      {"\x7F", "\\x7F"},
      {"\xC2\x85", "\\xC2\\x85"},                 // C1 control
      {"\xC0\xAF", "\\xC0\\xAF"},                 // overlong
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},        // surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // beyond U+10FFFF
      {"x\xE2\x82", "x\\xE2\\x82"},               // cut short by the end
      {"\xE2(", "\\xE2("},
      {std::string("a\0b", 3), "a\\x00b"},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintableText(c.text), c.shown) << c.shown;
}

TEST(MessageLine, CutsALongLineInTheMiddleWithoutSplittingACharacter) {
  const std::string reason = ": no such file";
  const struct {
    std::string text;
    std::string start, end;  // of the line shown
  } cases[] = {
      {std::string(100, 'x'), std::string(100, 'x'), ""},
      {"prog: cannot read " + std::string(200, 'd') + "/f.drw" + reason, "prog: cannot read ddd", "f.drw" + reason},
      {"prog: " + std::string(300, '\xFF') + reason, "prog: \\xFF", "\\xFF" + reason},
      {"prog: " + std::string(50, '\xFF') + std::string(40, 'a') + reason, "prog: \\xFF", "aa" + reason},
      {"prog: " + [] {
         std::string accents;
         for (int i = 0; i < 200; ++i) accents += "\xC3\xA9";
         return accents;
       }() + reason,
       "prog: \xC3\xA9", "\xC3\xA9" + reason},
  };
  for (const auto& c : cases) {
    const std::string line = MessageLine(c.text);
    SCOPED_TRACE(line);
    test::ExpectOneShortLine(line);
    EXPECT_TRUE(line.starts_with(c.start));
    EXPECT_TRUE(line.ends_with(c.end));
    EXPECT_EQ(line.find("...") != std::string::npos, c.text.size() > 100);
    // Every escape whole: a backslash is always followed by x and two hex digits.
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(([^\\]|\\x[0-9A-F]{2})*)")));
  }
}

}  // namespace
}  // namespace lw
