/*
 * Checks ParseTape, which turns tape text into either a Tape or a TapeError. A Tape holds
 * commands, each with a clock time, an action and a source line, plus an end time; a TapeError
 * names a line and a problem. The good cases compare every parsed step and the final end against
 * hand-worked timings. The bad cases check the first failing line and a fragment of the message,
 * and that the message stays short even for megabyte inputs. The last test pins the byte limit for
 * a whole tape.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "hosts/tape/Tape.h"
#include "machine/Keyboard.h"

namespace lw {
namespace {

// One expected step: the clock value it is stamped with and the action, compared with operator==.
struct Timed {
  Ticks time;
  TapeAction action;
};

struct GoodCase {
  const char* name;
  std::string text;
  std::vector<Timed> expected;
  // The clock after the last line, which is later than the last step when waits follow it, as in
  // the wait-only case, which has no steps but ends at 2500.
  Ticks end;
};

// A plain, non-extended key for one byte; the named keys below expect their control codes, such as
// 13 for enter and 27 for escape.
TapeKey Key(char c) { return TapeKey{static_cast<std::uint8_t>(c), false}; }

TEST(Tape, ParsesEveryCommandIntoTimedSteps) {
  // Each wait unit adds 100 to the clock: wait 25 ends at 2500. A click waits 50 units between
  // press and release, so a click after wait 5 presses at 500 and releases at 5500. Steps take the
  // clock of their line, so several steps can share one time.
  const std::vector<GoodCase> cases = {
      {"waits only move the clock", "wait 0\nwait 25\n", {}, 2500},
      {"move takes any integers", "move 10 -5\nmove 99999999999 -99999999999",
       {{0, TapeMove{10, -5}}, {0, TapeMove{INT_MAX, INT_MIN}}}, 0},
      {"buttons", "press left\nwait 1\nrelease RIGHT\npress middle",
       {{0, TapeButton{0, true}}, {100, TapeButton{1, false}}, {100, TapeButton{2, true}}}, 100},
      {"click is move, press, wait 50, release", "wait 5\nclick 3 4",
       {{500, TapeMove{3, 4}}, {500, TapeButton{0, true}}, {5500, TapeButton{0, false}}}, 5500},
      {"click with a button", "click 1 2 right",
       {{0, TapeMove{1, 2}}, {0, TapeButton{1, true}}, {5000, TapeButton{1, false}}}, 5000},
      {"shift", "shift down\nshift up", {{0, TapeShift{true}}, {0, TapeShift{false}}}, 0},
      {"single characters are themselves", "key a\nkey A\nkey #\nkey \xC3\xA9",
       {{0, Key('a')}, {0, Key('A')}, {0, Key('#')}, {0, TapeKey{0x82, false}}}, 0},
      {"key names in any case", "key enter\nkey TAB\nkey Backspace\nkey escape\nkey space",
       {{0, Key(13)}, {0, Key(9)}, {0, Key(8)}, {0, Key(27)}, {0, Key(' ')}}, 0},
      {"extended keys", "key f1\nkey F10\nkey up\nkey down\nkey left\nkey right",
       {{0, TapeKey{59, true}}, {0, TapeKey{68, true}}, {0, TapeKey{72, true}}, {0, TapeKey{80, true}},
        {0, TapeKey{75, true}}, {0, TapeKey{77, true}}}, 0},
      {"more extended keys", "key home\nkey end\nkey pgup\nkey pgdn\nkey ins\nkey del",
       {{0, TapeKey{71, true}}, {0, TapeKey{79, true}}, {0, TapeKey{73, true}}, {0, TapeKey{81, true}},
        {0, TapeKey{82, true}}, {0, TapeKey{83, true}}}, 0},
      {"type keeps blanks and # verbatim", "type a #b ", {{0, TapeText{"a #b "}}}, 0},
      {"type: only the first blank separates", "type  x\ntype \xC3\xA9",
       {{0, TapeText{" x"}}, {0, TapeText{"\x82"}}}, 0},
      {"type as many keys as the keyboard holds", "type " + std::string(kMaxTypedKeys, 'k'),
       {{0, TapeText{std::string(kMaxTypedKeys, 'k')}}}, 0},
      {"type with nothing types nothing", "type\ntype ", {}, 0},
      {"snap keeps a # inside the name, drops a comment", "snap out/a#b c.png  # the menu",
       {{0, TapeSnap{"out/a#b c.png"}}}, 0},
      {"comments, blank lines, indentation, CRLF", "# a tape\r\n\r\n  # indented\r\n\tmove 1 2 # there\r\n"
                                                   "wait 10\t# ten\r\ntype hi\r\n",
       {{0, TapeMove{1, 2}}, {1000, TapeText{"hi"}}}, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto parsed = ParseTape(c.text);
    // Checking the variant first keeps std::get from throwing on a parse error and prints the
    // problem instead; the size check guards the index loop below.
    ASSERT_TRUE(std::holds_alternative<Tape>(parsed)) << std::get<TapeError>(parsed).problem;
    const Tape& tape = std::get<Tape>(parsed);
    ASSERT_EQ(tape.commands.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(tape.commands[i].time, c.expected[i].time) << "step " << i;
      EXPECT_TRUE(tape.commands[i].action == c.expected[i].action) << "step " << i;
    }
    EXPECT_EQ(tape.end, c.end);
  }
}

TEST(Tape, RemembersTheLineOfEachStep) {
  auto tape = std::get<Tape>(ParseTape("# start\n\nclick 1 1\n\ntype ab\n"));
  std::vector<int> lines;
  for (const auto& command : tape.commands) lines.push_back(command.line);
  EXPECT_EQ(lines, (std::vector<int>{3, 3, 3, 5}));
}

struct BadCase {
  std::string text;
  // The line the error must name; a bad line after good ones, or after blank and comment lines, is
  // still reported by its own number.
  int line;
  std::string problem;  // a part of the message
};

TEST(Tape, NamesTheFirstBadLineAndTheProblem) {
  const std::vector<BadCase> cases = {
      {"move 1 2\njump 3", 2, "unknown command \"jump\""},
      {"\n\n# comment\nmove", 4, "move takes X Y"},
      {"move 1", 1, "move takes X Y"},
      {"move 1 2 3", 1, "move takes X Y"},
      {"move a 2", 1, "bad number \"a\""},
      {"move 1 2#x", 1, "bad number \"2#x\""},
      {"move 1 -", 1, "bad number \"-\""},
      {"wait", 1, "wait takes"},
      {"wait -1", 1, "bad number"},
      {"wait 1.5", 1, "bad number"},
      {"wait +3", 1, "bad number"},
      {"wait 99999999999999999999999", 1, "bad number"},
      {"wait 184467440737095516\nwait 1", 2, "too long"},
      {"press up", 1, "unknown button \"up\""},
      {"release", 1, "release takes"},
      {"click 1 2 top", 1, "unknown button \"top\""},
      {"click 1", 1, "click takes"},
      {"shift sideways", 1, "shift takes down or up"},
      {"shift", 1, "shift takes down or up"},
      {"key", 1, "key takes"},
      {"key foo", 1, "unknown key \"foo\""},
      {"key enter # comments are keys here", 1, "unknown key"},
      {"key \xE2\x82\xAC", 1, "key \"\\xE2\\x82\\xAC\" cannot be typed"},  // no code-page-437 byte
      {"key \xFF", 1, "key \"\\xFF\" cannot be typed"},
      {"key \x01", 1, "key \"\\x01\" cannot be typed"},
      // type refuses what key refuses, naming the character.
      {"type a\xE2\x82\xAC", 1, "type: character 2, \"\\xE2\\x82\\xAC\", cannot be typed"},
      {"type ab\xFF", 1, "type: character 3, \"\\xFF\", cannot be typed"},
      {"type a\tb", 1, "type: character 2, \"\\x09\", cannot be typed"},
      {std::string("type a\0", 7), 1, "type: character 2, \"\\x00\", cannot be typed"},
      {"type " + std::string(kMaxTypedKeys + 1, 'k'), 1, "type takes at most 65536 characters"},
      // The offending text quoted as the data files' messages quote it: cut, escaped.
      {"key " + std::string(1 << 20, '\x1B'), 1, "unknown key \"\\x1B\\x1B"},
      {"\x1B[2J 1 2", 1, "unknown command \"\\x1B[2J\""},
      {"key " + std::string(1 << 20, 'x'), 1, "x\"... (1048576 bytes)"},
      {"snap", 1, "snap takes a file name"},
      {"snap # only a comment", 1, "snap takes a file name"},
      {"wait 1\r\nMOVEX 1 2\r\n", 2, "unknown command \"MOVEX\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    auto parsed = ParseTape(c.text);
    ASSERT_TRUE(std::holds_alternative<TapeError>(parsed));
    const auto& error = std::get<TapeError>(parsed);
    EXPECT_EQ(error.line, c.line);
    EXPECT_NE(error.problem.find(c.problem), std::string::npos) << error.problem.substr(0, 200);
    // Every message stays under 200 characters, including those that quote megabyte tokens.
    EXPECT_LT(error.problem.size(), 200u);
  }
}

TEST(Tape, RefusesATapeOverItsSizeLimit) {
  // A tape of exactly kMaxTapeBytes bytes, all comment, parses to an empty tape; one byte more
  // gives exactly the size message and nothing else.
  EXPECT_TRUE(std::holds_alternative<Tape>(ParseTape(std::string(kMaxTapeBytes, '#'))));
  auto parsed = ParseTape(std::string(kMaxTapeBytes + 1, '#'));
  ASSERT_TRUE(std::holds_alternative<TapeError>(parsed));
  EXPECT_EQ(std::get<TapeError>(parsed).problem, "the tape is larger than 4194304 bytes");
}

}  // namespace
}  // namespace lw
