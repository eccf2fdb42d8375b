#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "files/png/PngFile.h"
#include "hosts/headless/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"

namespace lw {
namespace {

Tape MustParse(std::string_view text) { return std::get<Tape>(ParseTape(text)); }

// A machine on a headless host that plays `tape`.
struct Rig {
  explicit Rig(std::string_view tape, HeadlessHost::Options options = {})
      : host(MustParse(tape), options), machine(std::make_unique<Machine>(host, files)) {}

  // One query of the mouse, as the program makes it.
  void Query() { machine->mouse.Interrupt({.ax = mousefunction::kStatus}); }
  int MouseX() const { return machine->mouse.X(); }

  PosixFileSystem files{::testing::TempDir()};
  HeadlessHost host;
  std::unique_ptr<Machine> machine;
};

// Runs `step` until the program is stopped; returns how it ended.
template <typename Step>
std::optional<Ending> EndingOf(Step step, int limit = 1'000'000) {
  try {
    for (int i = 0; i < limit; ++i) step();
  } catch (const ProgramEnd& end) {
    return end.ending;
  }
  return std::nullopt;
}

TEST(HeadlessHost, EveryQueryTakesOneTickAndMillisCountsWholeMilliseconds) {
  Rig rig("wait 100");
  EXPECT_EQ(rig.host.Now(), 0u);
  rig.Query();
  EXPECT_EQ(rig.host.Now(), 1u);
  for (int i = 0; i < 99; ++i) rig.machine->keyboard.ShiftFlags();
  EXPECT_EQ(rig.host.Now(), 100u);
  EXPECT_EQ(rig.machine->clock.Millis(), 1u);
}

TEST(HeadlessHost, AppliesACommandAtTheFirstQueryAtOrAfterItsTime) {
  Rig rig("wait 1\nmove 50 60\nwait 1");
  for (int i = 0; i < 100; ++i) {
    rig.Query();  // at v = 0 .. 99
    ASSERT_EQ(rig.MouseX(), 320) << "applied early, at v = " << i;
  }
  rig.Query();  // at v = 100
  EXPECT_EQ(rig.MouseX(), 50);
  EXPECT_EQ(rig.machine->mouse.Y(), 60);
}

TEST(HeadlessHost, ADelayIsCutAtTheCommandsThatFallInsideIt) {
  Rig rig("wait 10\nmove 7 8\nwait 15\nkey a\nwait 100");
  rig.Query();
  rig.machine->clock.Delay(20);
  EXPECT_EQ(rig.host.Now(), 2001u);
  EXPECT_EQ(rig.MouseX(), 7) << "the move arrives during the pause";
  EXPECT_EQ(rig.host.Pending(), 1u) << "the key comes after it";
  EXPECT_FALSE(rig.machine->keyboard.KeyPressed());
}

// A snap shows the screen as the program has left it at the end of its millisecond,
// inside a pause too; a command after it on the tape waits for it.
TEST(HeadlessHost, ASnapShowsTheScreenAtTheEndOfItsMillisecond) {
  const std::string dir = ::testing::TempDir();
  Rig rig("snap " + dir + "/headless_first.png\nkey a\nwait 5\nsnap " + dir + "/headless_paused.png\nwait 100");
  auto red = [&](const std::string& name) {
    auto image = ReadPng(dir + "/" + name);
    return image ? int{image->pixels[0]} : -1;
  };
  rig.Query();  // at 0 ms: nothing applied yet
  EXPECT_EQ(rig.host.Pending(), 3u);
  rig.machine->screen.Row(0)[0] = 4;  // drawn in the same millisecond
  rig.machine->clock.Delay(50);
  rig.machine->screen.Row(0)[0] = 9;  // drawn after the pause
  EXPECT_EQ(rig.host.Pending(), 0u);
  EXPECT_TRUE(rig.machine->keyboard.KeyPressed());
  EXPECT_EQ(red("headless_first.png"), 170) << "colour 4";
  EXPECT_EQ(red("headless_paused.png"), 170) << "the screen during the pause, not after it";
}

TEST(HeadlessHost, ATapeThatEndsInsideADelayStopsTheProgramAtItsEnd) {
  Rig rig("move 1 1\nwait 30");
  EXPECT_EQ(EndingOf([&] { rig.machine->clock.Delay(400); }), Ending::kTapeEnd);
  EXPECT_EQ(rig.machine->clock.Millis(), 30u);
  Rig pressed("wait 40\npress left\nwait 10");  // ends at 50 ms, inside the second pause
  pressed.machine->clock.Delay(45);
  EXPECT_EQ(pressed.machine->mouse.Buttons(), 1u);
  EXPECT_EQ(EndingOf([&] { pressed.machine->clock.Delay(45); }), Ending::kTapeEnd);
  EXPECT_EQ(pressed.machine->clock.Millis(), 50u);
}

TEST(HeadlessHost, ABlockingReadJumpsToTheNextCommand) {
  Rig rig("wait 7\nmove 1 1\nwait 2\nkey x\nwait 3\nkey y\nwait 4");
  Keyboard& keyboard = rig.machine->keyboard;
  EXPECT_EQ(keyboard.ReadKey(), 'x');  // jumps to the move first, then to the key
  EXPECT_EQ(rig.host.Now(), 900u);
  EXPECT_EQ(rig.MouseX(), 1);
  EXPECT_EQ(keyboard.ReadKey(), 'y');
  EXPECT_EQ(rig.host.Now(), 1200u);
  // Nothing left to read: the program waits out the tape and is stopped at its end.
  EXPECT_EQ(EndingOf([&] { keyboard.ReadKey(); }), Ending::kTapeEnd);
  EXPECT_EQ(rig.machine->clock.Millis(), 16u);
}

TEST(HeadlessHost, StopsTheProgramAtTheFirstQueryAtTheTapesEnd) {
  struct Case {
    const char* tape;
    int answered;  // queries answered before the program is stopped
  };
  for (const Case& c : {Case{"", 0}, Case{"move 5 5", 0}, Case{"move 5 5\nwait 2", 200},
                        Case{"wait 1\nkey a", 100}}) {
    SCOPED_TRACE(c.tape);
    Rig rig(c.tape);
    int answered = 0;
    EXPECT_EQ(EndingOf([&] {
                rig.Query();
                ++answered;
              }),
              Ending::kTapeEnd);
    EXPECT_EQ(answered, c.answered);
    EXPECT_EQ(rig.host.Pending(), 0u);
  }
}

TEST(HeadlessHost, StopsTheProgramWhenTheRealTimeDeadlineHasPassed) {
  Rig rig("wait 100000", {.deadline = std::chrono::steady_clock::now() - std::chrono::seconds(1)});
  int answered = 0;
  try {
    for (;;) {
      rig.Query();
      ++answered;
    }
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ending, Ending::kTimeout);
    EXPECT_EQ(ExitCode(end.ending), 3);
  }
  EXPECT_LT(answered, static_cast<int>(HeadlessHost::kPollsPerDeadlineCheck));
  // A program that only delays is caught as well.
  Rig delaying("wait 100000", {.deadline = std::chrono::steady_clock::now() - std::chrono::seconds(1)});
  EXPECT_EQ(EndingOf([&] { delaying.machine->clock.Delay(1); }), Ending::kTimeout);
}

TEST(HeadlessHost, DeliversButtonsShiftKeysAndClampedMoves) {
  Rig rig("press left\nshift down\nmove -5 9999\nkey f1\ntype a\nwait 1\n"
          "press middle\nrelease left\nshift up\nwait 1");
  rig.Query();
  EXPECT_EQ(rig.machine->mouse.Buttons(), 1u);
  EXPECT_EQ(rig.machine->keyboard.ShiftFlags(), 2u);
  EXPECT_EQ(rig.MouseX(), 0);
  EXPECT_EQ(rig.machine->mouse.Y(), 479);
  std::vector<int> keys;
  while (rig.machine->keyboard.KeyPressed()) keys.push_back(rig.machine->keyboard.ReadKey());
  EXPECT_EQ(keys, (std::vector<int>{0, 59, 'a'}));
  rig.machine->clock.Delay(1);
  rig.Query();
  EXPECT_EQ(rig.machine->mouse.Buttons(), 4u);
  EXPECT_EQ(rig.machine->keyboard.ShiftFlags(), 0u);
}

// A tape types at one instant what a person types over minutes: a text longer than
// the text tool's 255 characters, then Enter, must all reach the program.
TEST(HeadlessHost, KeepsEveryKeystrokeTypedAtOneInstant) {
  const std::string text(300, 'k');
  Rig rig("type " + text + "\nkey enter\nkey f2\nwait 100");
  std::string got;
  while (rig.machine->keyboard.KeyPressed()) got.push_back(static_cast<char>(rig.machine->keyboard.ReadKey()));
  const std::string expected = text + "\r" + std::string{'\0', static_cast<char>(scan::kF2)};
  EXPECT_EQ(got, expected);
}

TEST(HeadlessHost, SnapWritesTheScreenWithoutThePointer) {
  std::string dir = ::testing::TempDir();
  std::string good = dir + "/headless_snap.png";
  std::string bad = dir + "/no-such-dir/snap.png";
  std::ostringstream diagnostics;
  Rig rig("wait 1\nsnap " + good + "\nsnap " + bad + "\nwait 1", {.diagnostics = &diagnostics});
  rig.machine->screen.Row(0)[0] = 12;
  rig.machine->screen.Row(479)[639] = 6;
  rig.machine->mouse.Interrupt({.ax = mousefunction::kShow});  // the pointer is shown at (320, 240)
  rig.machine->clock.Delay(2);

  auto image = ReadPng(good);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 640);
  ASSERT_EQ(image->height, 480);
  auto rgb = [&](int x, int y) {
    const std::uint8_t* p = &image->pixels[(static_cast<std::size_t>(y) * 640 + x) * 4];
    return std::vector<int>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(rgb(0, 0), (std::vector<int>{255, 85, 85}));
  EXPECT_EQ(rgb(639, 479), (std::vector<int>{170, 85, 0}));
  EXPECT_EQ(rgb(321, 241), (std::vector<int>{0, 0, 0}));  // under the pointer
  EXPECT_NE(diagnostics.str().find("cannot write snap " + bad), std::string::npos);
  std::filesystem::remove(good);
}

TEST(HeadlessHost, ConsoleTextGoesToTheGivenStreamOrIsKept) {
  std::ostringstream out;
  Rig streamed("", {.console = &out});
  streamed.machine->console.WriteLine("hello");
  EXPECT_EQ(out.str(), "hello\n");
  Rig kept("");
  kept.machine->console.Write("kept");
  EXPECT_EQ(kept.host.ConsoleText(), "kept");
}

}  // namespace
}  // namespace lw
