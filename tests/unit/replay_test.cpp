/*
 * These tests check the replay tool's command line and runs. ParseReplayArguments turns arguments
 * into ReplayOptions or a problem text, and ReplayMain returns 0 at the tape's end, 2 for a bad
 * command line, tape or folder, and 4 when a requested image cannot be written. Each problem must
 * be one printable line of at most 100 characters. The ReplayRun fixture writes tapes into the
 * test temporary folder and runs against a copy of the build's data folder. It keeps stdout and
 * stderr in string streams, and tests clear them between runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "base/QuotedText.h"
#include "hosts/tape/Tape.h"
#include "support/DataFixtures.h"
#include "support/MessageLines.h"

namespace lw {
namespace {

// A command line together with the options it must parse to. png is empty when no --png option is
// given.
struct GoodArguments {
  std::vector<std::string> args;
  std::string tape, dir;
  std::optional<std::string> png;
  double timeout;
};

TEST(ReplayArguments, AcceptsOptionsInAnyOrderAndBothSpellings) {
  // If --dir and --timeout are left out, they default to "." and 60 seconds. "--dir=x y" shows
  // that a value with a space is kept whole.
  const std::vector<GoodArguments> cases = {
      {{"t.tape"}, "t.tape", ".", std::nullopt, 60},
      {{"--dir", "d", "t.tape", "--png=f.png", "--timeout", "2.5"}, "t.tape", "d", "f.png", 2.5},
      {{"--timeout=1", "sub/t.tape", "--dir=x y"}, "sub/t.tape", "x y", std::nullopt, 1},
  };
  for (const auto& c : cases) {
    // The result holds ReplayOptions on success and otherwise the problem text, which the
    // assertion prints.
    auto parsed = ParseReplayArguments(c.args);
    ASSERT_TRUE(std::holds_alternative<ReplayOptions>(parsed)) << std::get<std::string>(parsed);
    const auto& options = std::get<ReplayOptions>(parsed);
    EXPECT_EQ(options.tape, c.tape);
    EXPECT_EQ(options.dir, c.dir);
    EXPECT_EQ(options.png, c.png);
    EXPECT_EQ(options.timeoutSeconds, c.timeout);
  }
}

TEST(ReplayArguments, RefusesBadArgumentsWithStatusTwoAndOneLine) {
  // The last case has control bytes, 0xFF and 5000 letters: they are escaped and the line is cut,
  // so the output stays one short line.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "no tape"},
      {{"a.tape", "b.tape"}, "more than one tape"},
      {{"t.tape", "--dir"}, "--dir needs a value"},
      {{"t.tape", "--png="}, "--png needs a value"},
      {{"t.tape", "--timeout", "0"}, "bad timeout"},
      {{"t.tape", "--timeout", "-3"}, "bad timeout"},
      {{"t.tape", "--timeout", "soon"}, "bad timeout"},
      {{"t.tape", "--zoom", "2"}, "unknown option --zoom"},
      {{"-x", "t.tape"}, "unknown option -x"},
      {{"t.tape", "--zoom\x1B[2J\xFF" + std::string(5000, 'z')}, "unknown option --zoom\\x1B[2J\\xFFzz"},
  };
  for (const auto& [args, problem] : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(ReplayMain(args, out, err), 2);
    // If there is no newline, find returns npos and substr keeps the whole text. The exact check
    // below then fails.
    const std::string first = err.str().substr(0, err.str().find('\n'));
    EXPECT_TRUE(first.starts_with("linework-replay: ")) << first;
    EXPECT_NE(first.find(problem), std::string::npos) << first;
    test::ExpectOneShortLine(first);
    // stderr must be exactly the problem line followed by the kTryHelp line.
    EXPECT_EQ(err.str(), first + "\n" + std::string(kTryHelp) + "\n");
    EXPECT_EQ(out.str(), "");
  }
}

class ReplayRun : public ::testing::Test {
 protected:
  // The ofstream is a temporary, so it is closed and flushed at the end of this statement, before
  // the path is returned.
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  int Run(std::vector<std::string> args) { return ReplayMain(args, out_, err_); }
  // One trailing newline is dropped first. When there is no other newline, rfind gives npos, npos
  // + 1 wraps to 0, and the whole text is returned.
  std::string LastLine() const {
    std::string text = out_.str();
    if (text.ends_with('\n')) text.pop_back();
    return text.substr(text.rfind('\n') + 1);
  }

  // The folder is shared between tests, which is why every tape and image name starts with
  // replay_run_.
  std::string dir_ = ::testing::TempDir();
  // A copy of the data files: the program writes its hand-off file beside them.
  std::string data_ = CopyOfData();

  // The folder name is a string literal joined to LINEWORK_BUILD_DIR at compile time.
  static std::string CopyOfData() {
    auto copy = test::FreshDirectory("replay_run_data");
    std::filesystem::copy(LINEWORK_BUILD_DIR "/data", copy);
    return copy.string();
  }
  // Output builds up across Run calls, so a test that runs more than once resets the streams with
  // str("").
  std::ostringstream out_, err_;
};

TEST_F(ReplayRun, EndsAtTheTapesEndAndWritesTheFinalScreen) {
  std::string tape = Write("replay_run_end.tape", "move 10 10\nwait 30\n");
  std::string png = dir_ + "/replay_run_end.png";
  EXPECT_EQ(Run({tape, "--dir", data_, "--png", png}), 0);
  // The tape runs out during the opening picture's first 400 ms frame.
  EXPECT_EQ(LastLine(), "replay: tape-end at 30 ms");
  EXPECT_TRUE(std::filesystem::exists(png));
  std::filesystem::remove(png);
}

TEST_F(ReplayRun, RefusesABadTapeBeforeTheProgramStarts) {
  std::string snap = dir_ + "/replay_run_never.png";
  std::string tape = Write("replay_run_bad.tape", "snap " + snap + "\n# fine\nwait 10\njump 3 4\n");
  EXPECT_EQ(Run({tape, "--dir", data_}), 2);
  EXPECT_EQ(err_.str(), MessageLine(tape + ":4: unknown command \"jump\"") + "\n");
  EXPECT_EQ(out_.str(), "");
  EXPECT_FALSE(std::filesystem::exists(snap));

  // A missing file and a folder both count as a tape that cannot be read.
  for (const std::string& unreadable : {dir_ + "/replay_run_missing.tape", dir_}) {
    err_.str("");
    EXPECT_EQ(Run({unreadable, "--dir", data_}), 2) << unreadable;
    EXPECT_TRUE(err_.str().starts_with("replay: cannot read tape ")) << err_.str();
    EXPECT_TRUE(err_.str().ends_with(": no such file\n") || err_.str().ends_with(": not a file (a folder)\n"))
        << err_.str();
  }
  // A folder that does not exist is refused with status 2, even with a good tape.
  EXPECT_EQ(Run({Write("replay_run_ok.tape", "wait 1\n"), "--dir", dir_ + "/no-such-dir"}), 2);
  EXPECT_NE(err_.str().find("no such directory"), std::string::npos);
}

// Whatever a tape holds, its problem is one printable line of at most 100 characters,
// the offending text quoted as the editor quotes the data files' words.
TEST_F(ReplayRun, ATapesProblemIsOneShortPrintableLine) {
  const struct {
    std::string name, text, problem;
  } cases[] = {
      {"bytes.tape", "wait 1\n\x1B]0;title\x07\xFF 1 2\n", ":2: unknown command \"\\x1B]0;title\\x07\\xFF\""},
      {"long-key.tape", "key " + std::string(1 << 20, 'k') + "\n", "kkk\"... (1048576 bytes)"},
      {"euro.tape", "type 10 \xE2\x82\xAC\n", ":1: type: character 4, \"\\xE2\\x82\\xAC\", cannot be typed"},
      {"long-type.tape", "type " + std::string(kMaxTypedKeys + 1, 't') + "\n", ":1: type takes at most 65536 characters"},
      {"big.tape", std::string(kMaxTapeBytes + 1, '#'), "big.tape: larger than 4194304 bytes"},
      {"odd\xFF\x1B.tape", "jump\n", "odd\\xFF\\x1B.tape:1: unknown command \"jump\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    err_.str("");
    out_.str("");
    EXPECT_EQ(Run({Write(c.name, c.text), "--dir", data_}), 2);
    const std::string err = err_.str();
    ASSERT_TRUE(err.ends_with('\n'));
    // The trailing newline is removed, so what is checked is the single line before it.
    test::ExpectOneShortLine(err.substr(0, err.size() - 1));
    EXPECT_NE(err.find(c.problem), std::string::npos) << err;
    EXPECT_EQ(out_.str(), "") << "the program started";
  }
}

// What was asked for and not written makes the whole run fail, after the rest of it.
TEST_F(ReplayRun, ASnapOrFinalScreenThatCannotBeWrittenGivesStatusFour) {
  const std::string missing = dir_ + "/replay_run_no_such_dir";
  const std::string good = dir_ + "/replay_run_good.png";
  struct Case {
    std::string tape;
    std::optional<std::string> png;
    int status;
  };
  // Case one fails an early snap and still makes a later one. Case two makes a snap, then fails
  // the final screen. Case three writes the same file twice and ends with status 0.
  const Case cases[] = {
      {"snap " + missing + "/a.png\nwait 10\nsnap " + good + "\n", std::nullopt, 4},
      {"snap " + good + "\nwait 10\n", missing + "/final.png", 4},
      {"snap " + good + "\n", good, 0},
  };
  for (const Case& c : cases) {
    // The good image is removed first, so its existence afterwards shows it was written in this
    // run.
    std::filesystem::remove(good);
    std::vector<std::string> args = {Write("replay_run_write.tape", c.tape), "--dir", data_};
    if (c.png) args.insert(args.end(), {"--png", *c.png});
    err_.str("");
    EXPECT_EQ(Run(args), c.status) << c.tape;
    EXPECT_TRUE(std::filesystem::exists(good)) << "the run goes on after a failure";
    // "cannot write" appears on stderr only in the cases that end with status 4.
    EXPECT_EQ(err_.str().find("cannot write") != std::string::npos, c.status == 4) << err_.str();
    EXPECT_TRUE(LastLine().starts_with("replay: tape-end at")) << out_.str();
  }
}

}  // namespace
}  // namespace lw
