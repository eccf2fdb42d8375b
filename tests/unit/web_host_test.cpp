#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "files/FileSystem.h"
#include "hosts/web/BrowserInput.h"
#include "hosts/web/PageInput.h"
#include "hosts/web/SyncedFileSystem.h"

namespace lw {
namespace {

TEST(BrowserInput, KeysBecomePcKeystrokes) {
  struct Case {
    BrowserKey key;
    std::optional<KeyStroke> expected;
  };
  const Case cases[] = {
      {{"Enter"}, KeyStroke{13, false}},          {{"Backspace"}, KeyStroke{8, false}},
      {{"Tab"}, KeyStroke{9, false}},             {{"Escape"}, KeyStroke{27, false}},
      {{"F1"}, KeyStroke{59, true}},              {{"F2"}, KeyStroke{60, true}},
      {{"F10"}, KeyStroke{68, true}},             {{"ArrowUp"}, KeyStroke{72, true}},
      {{"Delete"}, KeyStroke{83, true}},          {{"a"}, KeyStroke{'a', false}},
      {{"A"}, KeyStroke{'A', false}},             {{" "}, KeyStroke{32, false}},
      {{"\xC3\xA9"}, KeyStroke{0x82, false}},     // é is 130 in code page 437
      {{"\xE2\x82\xAC"}, std::nullopt},           // € has no place in it
      {{"Shift"}, std::nullopt},                  {{"Dead"}, std::nullopt},
      {{"F11"}, std::nullopt},                    {{"Unidentified"}, std::nullopt},
      {{"c", true}, std::nullopt},                // Ctrl+C is the browser's
      {{"r", false, false, true}, std::nullopt},  // and so is Meta+R
      {{"Enter", true}, std::nullopt},
      {{"Tab", false, false, false, true}, std::nullopt},  // Shift+Tab leaves for the page's controls
      {{"A", false, false, false, true}, KeyStroke{'A', false}},
      {{"@", true, true}, KeyStroke{'@', false}},  // AltGr: Ctrl and Alt together type
  };
  for (const Case& c : cases) EXPECT_EQ(KeystrokeFor(c.key), c.expected) << c.key.key;
}

TEST(BrowserInput, ShiftKeysAreTrackedSideBySide) {
  BrowserModifiers held;
  held = AfterKey(held, {"ShiftLeft", true, true});
  EXPECT_EQ(ShiftFlagsOf(held), shiftflag::kLeftShift);
  held = AfterKey(held, {"ShiftRight", true, true});
  EXPECT_EQ(ShiftFlagsOf(held), shiftflag::kLeftShift | shiftflag::kRightShift);
  held = AfterKey(held, {"ShiftLeft", false, true});
  EXPECT_EQ(ShiftFlagsOf(held), shiftflag::kRightShift);
  held = AfterKey(held, {"KeyA", true, true, true, false});
  EXPECT_EQ(ShiftFlagsOf(held), shiftflag::kRightShift | shiftflag::kCtrl);
  // A Shift let go while another window had the focus: the next key says so.
  held = AfterKey(held, {"KeyB", true, false});
  EXPECT_EQ(ShiftFlagsOf(held), 0);
}

TEST(BrowserInput, CanvasPointsMapToScreenPixels) {
  struct Case {
    double x, y, width, height;
    ScreenPixel expected;
  };
  const Case cases[] = {
      {0, 0, 1280, 960, {0, 0}},          {1.9, 1.9, 1280, 960, {0, 0}},       {2, 2, 1280, 960, {1, 1}},
      {1279.9, 959.9, 1280, 960, {639, 479}}, {1280, 960, 1280, 960, {639, 479}}, {-5, 5000, 1280, 960, {0, 479}},
      {320.5, 240.5, 640, 480, {320, 240}}, {100, 100, 0, 0, {0, 0}},          // a canvas not laid out yet
      {960, 720, 1920, 1440, {320, 240}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CanvasToScreen(c.x, c.y, c.width, c.height), c.expected) << c.x << "," << c.y << " in " << c.width;
  }
}

// The devices as a program's queries see them.
class RecordingPorts final : public HostPorts {
 public:
  void MouseMovedTo(int x, int y) override { at = {x, y}; }
  void MouseButtons(unsigned bits) override {
    buttons = bits;
    changes.push_back({at, bits});
  }
  void KeyTyped(std::uint8_t code, bool) override { keys.push_back(code); }
  void ShiftFlags(std::uint8_t flags) override { shift = flags; }
  const Framebuffer& Picture() const override { return picture; }
  MouseCursor Pointer() const override { return {}; }
  bool InGraphicsMode() const override { return true; }

  struct Change {
    ScreenPixel at;
    unsigned buttons;
  };
  Framebuffer picture;
  ScreenPixel at;
  unsigned buttons = 0;
  std::uint8_t shift = 0;
  std::vector<Change> changes;
  std::vector<std::uint8_t> keys;
};

// A click whose press and release reach the host together is seen by a program that
// reads the buttons only every so many queries, each taking so long: the menus ask
// about every query, a dialog moving its focus asks again some 40 position queries
// later, a menu's animation pauses 5 ms between questions, and on a busy machine a
// dialog's redrawing between two looks takes longer than any fixed hold.
TEST(PageInput, EveryPressAndReleaseIsSeenByAButtonQuery) {
  struct Case {
    unsigned queriesPerRead;
    double msPerQuery;
  };
  const Case cases[] = {{1, 0.001}, {6, 0.01}, {40, 0.05}, {1, 5}, {3, 20}, {40, 5}, {2, 150}};
  for (const Case& c : cases) {
    PageInput input;
    RecordingPorts ports;
    double now = 1000;
    input.ButtonsSeen(mousebutton::kLeft, now);  // the program is watching the mouse
    input.PointerAt(10, 20);
    input.Buttons(1);
    input.Buttons(0);
    std::vector<unsigned> read;
    for (unsigned query = 1; now < 3000; ++query, now += c.msPerQuery) {
      input.Queried();
      input.Deliver(ports, now, true);
      if (query % c.queriesPerRead != 0) continue;
      if (read.empty() || read.back() != ports.buttons) read.push_back(ports.buttons);
      input.ButtonsSeen(mousebutton::kLeft, now);
      input.Paused();
    }
    EXPECT_EQ(read, (std::vector<unsigned>{1, 0})) << c.queriesPerRead << " queries a read, " << c.msPerQuery << " ms";
  }
}

// A press waits for nobody when the program has not looked at the buttons for a
// while (the opening screen, a text being typed), and the pointer's moves behind an
// unseen press wait with it, so the press is read where it was made.
TEST(PageInput, APressWaitsForTheProgramOnlyWhileItWatches) {
  PageInput input;
  RecordingPorts ports;
  input.Buttons(1);
  input.Buttons(0);
  input.Queried();
  EXPECT_TRUE(input.Deliver(ports, 0, true));
  input.Queried();
  EXPECT_TRUE(input.Deliver(ports, 1, true));
  EXPECT_EQ(ports.buttons, 0u);

  input.ButtonsSeen(mousebutton::kLeft, 99);  // the program looks twice after the release
  input.ButtonsSeen(mousebutton::kLeft, 100);
  input.Paused();
  input.PointerAt(5, 6);
  input.Buttons(1);
  input.PointerAt(50, 60);
  input.Buttons(0);
  EXPECT_TRUE(input.Deliver(ports, 101, true));
  EXPECT_EQ(ports.changes.back().at, (ScreenPixel{5, 6}));
  EXPECT_FALSE(input.Deliver(ports, 102, true));
  EXPECT_EQ(input.HeldFor(102, true), 0);
  EXPECT_EQ(input.HeldFor(102, false), ButtonWatch::kWatchingMs - 2);
  input.ButtonsSeen(mousebutton::kLeft, 103);
  EXPECT_FALSE(input.Deliver(ports, 104, true));
  EXPECT_EQ(ports.at, (ScreenPixel{5, 6}));
  input.ButtonsSeen(mousebutton::kLeft, 105);
  input.Paused();
  EXPECT_TRUE(input.Deliver(ports, 106, true));
  EXPECT_EQ(ports.changes.back().at, (ScreenPixel{50, 60}));  // the release, where it was made
  EXPECT_EQ(ports.buttons, 0u);

  // The program stops looking (a text being typed): after half a second it is no
  // longer watching, and a click goes through at its queries.
  input.Buttons(1);
  input.Buttons(0);
  EXPECT_FALSE(input.Deliver(ports, 107, true));
  EXPECT_FALSE(input.Deliver(ports, 105 + ButtonWatch::kWatchingMs - 1, true));
  EXPECT_TRUE(input.Deliver(ports, 105 + ButtonWatch::kWatchingMs, true));
  EXPECT_EQ(ports.buttons, 1u);
  EXPECT_TRUE(input.Deliver(ports, 105 + ButtonWatch::kWatchingMs, true));
  EXPECT_EQ(ports.buttons, 0u);
}

TEST(PageInput, EventsKeepTheirOrderBehindAChange) {
  PageInput input;
  RecordingPorts ports;
  input.PointerAt(1, 1);
  input.PointerAt(5, 6);  // moves in a row: only the last counts
  input.Buttons(1);
  input.PointerAt(50, 60);
  input.Key({'a', false});
  input.ShiftFlags(shiftflag::kLeftShift);
  input.Key({'b', false});

  // A pause hands over what comes before a change, never the change itself.
  EXPECT_TRUE(input.Deliver(ports, 0, false));
  EXPECT_EQ(ports.at, (ScreenPixel{5, 6}));
  EXPECT_EQ(ports.buttons, 0u);
  EXPECT_FALSE(input.Deliver(ports, 0, false));

  // A query takes the press, at the place it was made, and nothing after it.
  input.Queried();
  EXPECT_TRUE(input.Deliver(ports, 0, true));
  ASSERT_EQ(ports.changes.size(), 1u);
  EXPECT_EQ(ports.changes[0].at, (ScreenPixel{5, 6}));
  EXPECT_TRUE(ports.keys.empty());

  // The next takes what comes before the next change, which waits its turn.
  input.Queried();
  EXPECT_TRUE(input.Deliver(ports, 1, true));
  EXPECT_EQ(ports.at, (ScreenPixel{50, 60}));
  EXPECT_EQ(ports.keys, (std::vector<std::uint8_t>{'a'}));
  EXPECT_EQ(input.HeldFor(10, true), PageInput::kHeldMs - 10);
  double now = 1;
  while (ports.shift == 0 && now < 1000) {
    now += 1;
    input.Queried();
    input.Deliver(ports, now, true);
  }
  EXPECT_EQ(now, PageInput::kHeldMs);
  EXPECT_EQ(ports.keys, (std::vector<std::uint8_t>{'a'}));
  input.Queried();
  EXPECT_TRUE(input.Deliver(ports, now, true));
  EXPECT_EQ(ports.keys, (std::vector<std::uint8_t>{'a', 'b'}));
  EXPECT_TRUE(input.Empty());
}

// Every step that changes the folder is reported, so the page copies it to storage;
// reads are not.
TEST(SyncedFileSystem, ReportsEveryChangeAndNoRead) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "synced_fs";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  PosixFileSystem disk(dir.string());
  int changes = 0;
  SyncedFileSystem files(disk, [&] { ++changes; });
  const std::array<std::uint8_t, 3> bytes{1, 2, 3};
  std::array<std::uint8_t, 3> back{};

  auto file = files.CreateNew("a.drw", "");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(file->Write(bytes));
  EXPECT_TRUE(file->Seek(0));
  EXPECT_EQ(file->Read(back), 3u);
  EXPECT_EQ(file->Size(), 3u);
  EXPECT_EQ(changes, 2) << "a read, seek or size is no change";
  EXPECT_TRUE(file->Seek(1));
  EXPECT_TRUE(file->Truncate());
  EXPECT_TRUE(file->Sync());
  EXPECT_TRUE(file->Close());
  EXPECT_EQ(changes, 5);
  EXPECT_TRUE(files.Exists("A.DRW"));
  EXPECT_TRUE(files.Identify("a.drw").has_value());
  EXPECT_EQ(files.Open("missing", Access::kRead), nullptr);
  EXPECT_EQ(changes, 5);
  EXPECT_TRUE(files.Rename("a.drw", "b.drw"));
  EXPECT_TRUE(files.Erase("b.drw"));
  EXPECT_FALSE(files.Erase("b.drw"));  // a failed step is reported too: the page finds nothing to copy
  EXPECT_EQ(changes, 8);
}

}  // namespace
}  // namespace lw
