#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "support/DataFixtures.h"

namespace lw {
namespace {

struct GoodArguments {
  std::vector<std::string> args;
  std::string tape, dir;
  std::optional<std::string> png;
  double timeout;
};

TEST(ReplayArguments, AcceptsOptionsInAnyOrderAndBothSpellings) {
  const std::vector<GoodArguments> cases = {
      {{"t.tape"}, "t.tape", ".", std::nullopt, 60},
      {{"--dir", "d", "t.tape", "--png=f.png", "--timeout", "2.5"}, "t.tape", "d", "f.png", 2.5},
      {{"--timeout=1", "sub/t.tape", "--dir=x y"}, "sub/t.tape", "x y", std::nullopt, 1},
  };
  for (const auto& c : cases) {
    auto parsed = ParseReplayArguments(c.args);
    ASSERT_TRUE(std::holds_alternative<ReplayOptions>(parsed)) << std::get<std::string>(parsed);
    const auto& options = std::get<ReplayOptions>(parsed);
    EXPECT_EQ(options.tape, c.tape);
    EXPECT_EQ(options.dir, c.dir);
    EXPECT_EQ(options.png, c.png);
    EXPECT_EQ(options.timeoutSeconds, c.timeout);
  }
}

TEST(ReplayArguments, RefusesBadArgumentsWithStatusTwoAndTheUsage) {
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
  };
  for (const auto& [args, problem] : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(ReplayMain(args, out, err), 2);
    EXPECT_NE(err.str().find(problem), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(kReplayUsage), std::string::npos);
    EXPECT_EQ(out.str(), "");
  }
}

class ReplayRun : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  int Run(std::vector<std::string> args) { return ReplayMain(args, out_, err_); }
  std::string LastLine() const {
    std::string text = out_.str();
    if (text.ends_with('\n')) text.pop_back();
    return text.substr(text.rfind('\n') + 1);
  }

  std::string dir_ = ::testing::TempDir();
  // A copy of the data files: the program writes its hand-off file beside them.
  std::string data_ = CopyOfData();

  static std::string CopyOfData() {
    auto copy = test::FreshDirectory("replay_run_data");
    std::filesystem::copy(LINEWORK_BUILD_DIR "/data", copy);
    return copy.string();
  }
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
  EXPECT_EQ(err_.str(), tape + ":4: unknown command \"jump\"\n");
  EXPECT_EQ(out_.str(), "");
  EXPECT_FALSE(std::filesystem::exists(snap));

  for (const std::string& unreadable : {dir_ + "/replay_run_missing.tape", dir_}) {
    err_.str("");
    EXPECT_EQ(Run({unreadable, "--dir", data_}), 2) << unreadable;
    EXPECT_TRUE(err_.str().starts_with("replay: cannot read tape " + unreadable + ": ")) << err_.str();
  }
  EXPECT_EQ(Run({Write("replay_run_ok.tape", "wait 1\n"), "--dir", dir_ + "/no-such-dir"}), 2);
  EXPECT_NE(err_.str().find("no such directory"), std::string::npos);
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
  const Case cases[] = {
      {"snap " + missing + "/a.png\nwait 10\nsnap " + good + "\n", std::nullopt, 4},
      {"snap " + good + "\nwait 10\n", missing + "/final.png", 4},
      {"snap " + good + "\n", good, 0},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(good);
    std::vector<std::string> args = {Write("replay_run_write.tape", c.tape), "--dir", data_};
    if (c.png) args.insert(args.end(), {"--png", *c.png});
    err_.str("");
    EXPECT_EQ(Run(args), c.status) << c.tape;
    EXPECT_TRUE(std::filesystem::exists(good)) << "the run goes on after a failure";
    EXPECT_EQ(err_.str().find("cannot write") != std::string::npos, c.status == 4) << err_.str();
    EXPECT_TRUE(LastLine().starts_with("replay: tape-end at")) << out_.str();
  }
}

}  // namespace
}  // namespace lw
