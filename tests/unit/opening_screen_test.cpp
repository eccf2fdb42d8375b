#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "hosts/headless/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "shell/Modules.h"
#include "shell/OpeningScreen.h"
#include "support/DataFixtures.h"

namespace lw {
namespace {

const char* kIcons[] = {"edit.blk", "discard.blk", "file.blk", "polyfill.blk", "view.blk", "main.blk"};

// Three slots (a first block of 600 x firstHeight when that is above 10): a 10 x 10 block of colour 3, 9 and 12, each followed by filler of
// colour-15 bits that must never be drawn.
std::vector<std::uint8_t> OpeningFile(std::size_t bytes = 180000, int firstHeight = 10) {
  std::vector<std::uint8_t> file;
  const int colours[] = {3, 9, 12};
  for (int slot = 0; slot < 3; ++slot) {
    auto block = slot == 0 && firstHeight > 10 ? test::SolidBlock(600, firstHeight, colours[slot])
                                              : test::SolidBlock(10, 10, colours[slot]);
    block.resize(std::max<std::size_t>(block.size(), 60000), 0xFF);
    file.insert(file.end(), block.begin(), block.begin() + 60000);
  }
  file.resize(bytes, 0xFF);
  return file;
}

struct OpeningRun {
  std::optional<ProgramEnd> end;
  double ms = 0;
  Framebuffer screen;
  std::size_t keysLeft = 0;
  std::string console;
};

class OpeningScreenTest : public ::testing::Test {
 protected:
  OpeningScreenTest() : dir_(test::FreshDirectory("opening")) {
    for (int i = 0; i < 6; ++i) test::WriteFile(dir_ / kIcons[i], test::IconFile({i + 1, i + 2, i + 3, i + 4}));
    test::WriteFile(dir_ / "opening.scn", OpeningFile());
  }

  OpeningRun Run(const std::string& tape) {
    HeadlessHost host(std::get<Tape>(ParseTape(tape)));
    PosixFileSystem files(dir_.string());
    Machine machine(host, files);
    Modules modules(machine);
    OpeningScreen& opening = modules.opening;
    OpeningRun run;
    machine.graphics.InitGraph();
    try {
      opening.ShowOpeningImage();
      opening.AnimateOpeningIcons();
    } catch (const ProgramEnd& end) {
      run.end = end;
    }
    run.ms = static_cast<double>(host.Now()) / kTicksPerMs;
    run.screen = machine.screen;
    run.keysLeft = machine.keyboard.Pending();
    run.console = host.ConsoleText();
    return run;
  }

  std::filesystem::path dir_;
};

TEST_F(OpeningScreenTest, AKeyCutsOnlyTheRestOfItsCycleEndsOnFrameFourAndIsThrownAway) {
  // The first key comes while the icons load and is thrown away; the second comes in
  // frame 2 of the second cycle (1600-3200 ms).
  OpeningRun run = Run("key a\nwait 2100\nkey b\nwait 5000\n");
  ASSERT_FALSE(run.end);
  EXPECT_NEAR(run.ms, 2400, 1) << "frame 2 still waits its 400 ms, frames 3 and 4 do not";
  EXPECT_EQ(run.keysLeft, 0u);
  const int corners[][2] = {{30, 40}, {30, 160}, {30, 280}, {560, 40}, {560, 160}, {560, 280}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(run.screen.At(corners[i][0], corners[i][1]), i + 4) << kIcons[i];
  // The blocks at their corners, the filler never drawn.
  EXPECT_EQ(run.screen.At(25, 20), 3);
  EXPECT_EQ(run.screen.At(34, 29), 3);
  EXPECT_EQ(run.screen.At(35, 20), 0);
  EXPECT_EQ(run.screen.At(25, 162), 9);
  EXPECT_EQ(run.screen.At(25, 300), 12);
  EXPECT_EQ(run.screen.At(25, 310), 0);
}

// A snap inside a 400 ms pause shows the screen of that moment, not what the program
// draws after the pause: frame k (edit.blk in colour k) stands exactly during
// [400(k - 1), 400k) ms of every cycle.
TEST_F(OpeningScreenTest, SnapsEveryFiftyMillisecondsSeeEachFrameExactlyDuringItsFourHundred) {
  constexpr int kStepMs = 50, kEndMs = 3200;  // two whole cycles
  std::string tape;
  for (int t = 0; t < kEndMs; t += kStepMs) tape += "snap " + (dir_ / ("at" + std::to_string(t) + ".png")).string() + "\nwait 50\n";
  tape += "key x\nwait 2000\n";
  OpeningRun run = Run(tape);
  ASSERT_FALSE(run.end);
  for (int t = 0; t < kEndMs; t += kStepMs) {
    Framebuffer snap = test::ReadSnap(dir_ / ("at" + std::to_string(t) + ".png"));
    EXPECT_EQ(snap.At(30, 40), t / 400 % 4 + 1) << "snap at " << t << " ms";
  }
}

TEST_F(OpeningScreenTest, AnIconFileShorterThanFourFramesAnimatesBlankFrames) {
  test::WriteFile(dir_ / "main.blk", test::IconFile({7}));
  OpeningRun run = Run("wait 500\nkey x\nwait 2000\n");
  ASSERT_FALSE(run.end);
  EXPECT_EQ(run.screen.At(560, 280), 0);
  EXPECT_EQ(run.screen.At(599, 319), 0);
}

TEST_F(OpeningScreenTest, AMissingOrDamagedFileStopsTheStartUpWithOneLine) {
  struct Case {
    std::function<void()> damage;
    std::string message;
  };
  const Case cases[] = {
      {[&] { test::WriteFile(dir_ / "opening.scn", OpeningFile(179999)); },
       "Cannot start: opening.scn is shorter than 180000 bytes\n"},
      {[&] { test::WriteFile(dir_ / "opening.scn", OpeningFile(180000, 200)); },
       "Cannot start: opening.scn: a picture does not fit its 60000-byte slot\n"},
      {[&] { std::filesystem::remove(dir_ / "opening.scn"); }, "Cannot start: opening.scn cannot be opened\n"},
      {[&] { std::filesystem::remove(dir_ / "view.blk"); }, "Cannot start: view.blk cannot be opened\n"},
  };
  for (const Case& c : cases) {
    test::WriteFile(dir_ / "opening.scn", OpeningFile());
    for (int i = 0; i < 6; ++i) test::WriteFile(dir_ / kIcons[i], test::IconFile({1, 2, 3, 4}));
    c.damage();
    OpeningRun run = Run("wait 100\nkey x\nwait 100\n");
    ASSERT_TRUE(run.end) << c.message;
    EXPECT_EQ(run.end->ending, Ending::kCannotStart);
    EXPECT_EQ(ExitCode(run.end->ending), 1);
    EXPECT_EQ(run.console, c.message);
  }
}

}  // namespace
}  // namespace lw
