// The whole program on the headless host, driven by the end-to-end tapes: the start-up
// order, dialog 10 and the notice, dialogs worked from the keyboard, and start-ups that
// stop on a damaged definition file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/Graphics.h"
#include "support/DataFixtures.h"
#include "support/DialogPictures.h"
#include "support/DrawingFixture.h"
#include "support/ExportDrawings.h"
#include "support/PictureCheck.h"
#include "support/ReplayTape.h"

namespace lw {
namespace {

namespace fs = std::filesystem;

class StartUpTest : public ::testing::Test {
 protected:
  StartUpTest() : dir_(test::FreshDirectory("startup")), data_(dir_ / "data") {
    fs::copy(LINEWORK_BUILD_DIR "/data", data_);
  }

  // Runs a tape of tests/e2e/tapes with its snaps landing in the fixture directory;
  // returns the runner's exit status.
  int RunTape(const std::string& name) { return test::ReplayTape(dir_, data_, name, out_, err_); }
  int RunText(const std::string& tape) { return test::ReplayText(dir_, data_, tape, out_, err_); }
  std::string LastLine() const { return test::LastLine(out_.str()); }

  Framebuffer Snap(const std::string& name) { return test::ReadSnap(dir_ / name); }

  fs::path dir_, data_;
  std::ostringstream out_, err_;
};

using Box = test::Area;

void ExpectArea(const Framebuffer& snap, const Framebuffer& expected, Box area, const std::string& what) {
  test::ExpectSameArea(snap, expected, area.x1, area.y1, area.x2, area.y2, what);
}

// Two snaps alike but for the animated icon.
void ExpectSameBesidesIcon(const Framebuffer& a, const Framebuffer& b, Box icon, const std::string& what) {
  test::ExpectSameOutside(a, b, {icon}, what);
}

constexpr Box kStartDialog{120, 163, 520, 317};
constexpr Box kStartIcon{130, 173, 169, 212};
constexpr Box kMessageIcon{180, 176, 219, 215};

TEST_F(StartUpTest, DialogTenAndTheNoticeAlternateUntilADrawingIsOpen) {
  ASSERT_EQ(RunTape("startup_notice.tape"), 0) << err_.str();
  EXPECT_EQ(LastLine(), "replay: tape-end at 4300 ms");

  const Framebuffer start = Snap("start.png");
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    for (int x = 0; x < Framebuffer::kWidth; ++x) {
      if (kStartDialog.Holds(x, y)) continue;
      ASSERT_EQ(start.At(x, y), kBlack) << "a blank screen at " << x << "," << y;
    }
  }
  EXPECT_EQ(start.At(300, 200), kWhite);
  ExpectSameBesidesIcon(start, Snap("start-again.png"), kStartIcon, "after NEW");
  ExpectSameBesidesIcon(start, Snap("start-third.png"), kStartIcon, "after OPEN");

  // The notice: its four lines as the main loop sets them, blanks included, and an
  // empty fifth line.
  const Framebuffer notice = test::PlainTexts({{232, 182, "Notice", kBlue, 2},
                                               {232, 212, "    You must open a"},
                                               {232, 224, "    file or create"},
                                               {232, 236, "      a new one."}});
  ExpectArea(Snap("notice.png"), notice, {225, 180, 465, 262}, "notice");
  ExpectSameBesidesIcon(Snap("notice.png"), Snap("notice-again.png"), kMessageIcon, "the notice after OPEN");

  // NEW and OPEN fill in their defaults.
  ExpectArea(Snap("new.png"), test::TextField(200, 195, 375, "noname.drw", true), {200, 195, 375, 210}, "NEW's name");
  ExpectArea(Snap("new.png"), test::TextField(250, 245, 361, "0", false), {250, 245, 361, 260}, "NEW's X1");
  ExpectArea(Snap("new.png"), test::TextField(410, 269, 521, "464", false), {410, 269, 521, 284}, "NEW's Y2");
  ExpectArea(Snap("open.png"), test::TextField(275, 232, 450, "NONAME.DRW", true), {275, 232, 450, 247}, "OPEN's name");
}

TEST_F(StartUpTest, DialogsWorkFromTheKeyboard) {
  ASSERT_EQ(RunTape("dialog_keys.tape"), 0) << err_.str();
  EXPECT_EQ(LastLine(), "replay: quit at 5012 ms") << "Don't save, reached by Tab after the wrap, ends the program";

  const Framebuffer fields = Snap("fields.png");
  ExpectArea(fields, test::TextField(200, 195, 375, "a-very-long-drawing-", false), {200, 195, 375, 210}, "20 characters");
  ExpectArea(fields, test::TextField(250, 245, 361, "025.+", true), {250, 245, 361, 260}, "a number field");
  EXPECT_EQ(Snap("main.png").At(400, 371), kLightBlue) << "the main menu's title strip";

  // Dialog 6 shows the whole name the user gave.
  const Framebuffer name = test::PlainTexts({{192, 226, "a-very-long-drawing-", kBlue}});
  ExpectArea(Snap("exit.png"), name, {190, 224, 360, 235}, "the drawing's name");
  // The focus wrapped past the plain texts back to Save: its dotted mark is back.
  ExpectSameBesidesIcon(Snap("exit.png"), Snap("wrapped.png"), {140, 186, 179, 225}, "the focus on Save again");
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The lines before the `n`th line that is `mark` (all of them when there are fewer).
std::string Before(const std::string& text, const std::string& mark, int n) {
  std::size_t at = 0;
  for (int i = 0; i < n && at != std::string::npos; ++i) at = text.find("\n" + mark + "\n", i == 0 ? 0 : at + 1);
  return at == std::string::npos ? text : text.substr(0, at + 1);
}

// The built file with its first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_F(StartUpTest, ADamagedOrIncompleteDefinitionFileStopsTheStartUpWithOneLine) {
  const std::vector<std::uint8_t> drawing(75, 0x41);
  const std::string menus = ReadText(data_ / "menus."), dialogs = ReadText(data_ / "Dialogs");
  const std::string megabyte(1 << 20, '7');
  const struct {
    const char* file;
    std::string text;
    std::string output;
  } cases[] = {
      {"Dialogs", "Dialog\n10 10\n100 100\n1 1\n-\nBUTTON\nOK\n-\n1 x\n", "Cannot start: Dialogs line 9: \"x\" is not a whole number"},
      {"Dialogs", "Dialog\n10 10\n100 100\n1 1\n-\nCHECKBOX\n", "error reading in file"},
      {"menus.", "menu:\n1 2\n3\n", "Cannot start: menus. line 3: the file ends inside menu 1"},
      // Echoed tokens: a few dozen characters at most, control and other bytes escaped.
      {"menus.", "menu:\n1 2\n3 x" + megabyte + "\n",
       "Cannot start: menus. line 3: \"x" + megabyte.substr(0, 31) + "\"... (1048577 bytes) is not a whole number"},
      {"menus.", "menu:\n1 2\n3 " + megabyte + "\n",
       "Cannot start: menus. line 3: " + megabyte.substr(0, 32) + "... (1048576 characters) is outside -32768..32767"},
      {"Dialogs", "D\n1 \x1b[2J\a\xe9\\\"\n", "Cannot start: Dialogs line 2: \"\\x1B[2J\\x07\\xE9\\\\\\\"\" is not a whole number"},
      // Files that load but lack what a command needs stop before anything is shown.
      {"menus.", Before(menus, "menu:", 4),
       "Cannot start: menus. defines 3 menus; the program needs 5: main, FILE, EDIT, DRAW and VIEW"},
      {"menus.", "", "Cannot start: menus. defines no menus; the program needs 5: main, FILE, EDIT, DRAW and VIEW"},
      {"menus.", "\x7f" + megabyte + "\nELF\n",
       "Cannot start: menus. defines no menus; the program needs 5: main, FILE, EDIT, DRAW and VIEW"},
      {"menus.", Before(menus, "menu:", 3) + "menu:\n1 2\n3 4\nEDIT\n-\nnochoice:\n" + menus.substr(Before(menus, "menu:", 4).size()),
       "Cannot start: menus. menu 3 (EDIT) has no items"},
      {"Dialogs", Before(dialogs, "Dialog 9: WORLD window", 1) + "ENDFILE\n",
       "Cannot start: Dialogs defines 8 dialogs; the program needs dialog 9 (WORLD)"},
      {"Dialogs", Replaced(dialogs, "BUTTON\nOpen\n-\n90 110       x y\n100 20       width height\n", "TOGGLE\nOpen\n-\n90 110\nFALSE\n"),
       "Cannot start: Dialogs dialog 10 (the start) control 6 is a TOGGLE; it must be a BUTTON for OPEN"},
      {"Dialogs",
       Before(dialogs, "Dialog 5: EXIT while no drawing is open", 1) + "Exit\n160 182\n320 116\n2 5\n-\nBUTTON\nStay\n-\n170 72\n80 20\nStay\nENDBOX\n" +
           dialogs.substr(Before(dialogs, "Dialog 6: EXIT while a drawing is open", 1).size()),
       "Cannot start: Dialogs dialog 5 (EXIT) has 1 control; control 2 must be a BUTTON for ending the program"},
  };
  for (const auto& c : cases) {
    fs::remove_all(data_);
    fs::copy(LINEWORK_BUILD_DIR "/data", data_);
    test::WriteFile(data_ / c.file, c.text);
    test::WriteFile(data_ / "noname.drw", drawing);
    test::WriteFile(data_ / "temp $$$.$$$", drawing);
    const auto stamp = fs::last_write_time(data_ / "noname.drw");
    out_.str("");
    ASSERT_EQ(RunText("key space\nwait 2000\nclick 380 283\nwait 1000\nclick 270 313\nwait 1000\n"), 0) << c.file;
    // A stop report says which folder the damaged file is in.
    const std::string where = c.output.starts_with("Cannot start") ? " (in " + data_.string() + ")" : "";
    EXPECT_EQ(out_.str(), c.output + where + "\nreplay: fatal at 0 ms\n") << c.file << ": " << c.output;
    for (const char* name : {"noname.drw", "temp $$$.$$$"}) {
      std::ifstream in(data_ / name, std::ios::binary);
      EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), drawing) << name;
    }
    EXPECT_EQ(fs::last_write_time(data_ / "noname.drw"), stamp);
  }
}

// The runner started with a drawing instead of a folder, as `linework DRAWING` starts:
// the drawing opens right after the opening screen, as OPEN would open it, and a
// missing one gives OPEN's message, then dialog 10.
TEST_F(StartUpTest, AStartWithADrawingOpensItAsOpenWould) {
  test::WriteFile(data_ / "every.drw", test::RecordBytes(test::EveryKindDrawing()));
  constexpr Box kMainMenu{298, 370, 631, 471};
  auto throughOpen = [&](const std::string& name, const std::string& snap) {
    std::string tape = "wait 100\nkey space\nwait 900\nclick 260 283\nwait 500\nclick 300 238\nwait 100\n";
    for (int i = 0; i < 12; ++i) tape += "key backspace\n";
    return RunText(test::SnapsIn(dir_, tape + "type " + name + "\nwait 100\nclick 270 278\nwait 1000\nsnap " + snap + "\n"));
  };
  auto started = [&](const fs::path& drawing, const std::string& tape) {
    return test::ReplayText(dir_, drawing, test::SnapsIn(dir_, "wait 100\nkey space\nwait 1000\n" + tape), out_, err_);
  };

  ASSERT_EQ(throughOpen("every.drw", "opened.png"), 0) << err_.str();
  ASSERT_EQ(started(data_ / "every.drw", "snap started.png\n"), 0) << err_.str();
  EXPECT_EQ(LastLine(), "replay: tape-end at 1100 ms");
  ExpectSameBesidesIcon(Snap("started.png"), Snap("opened.png"), kMainMenu, "the drawing as OPEN shows it");
  // Only its backup is new in the folder, as after OPEN.
  EXPECT_TRUE(fs::exists(data_ / "temp $$$.$$$"));

  ASSERT_EQ(throughOpen("missing.drw", "open-error.png"), 0) << err_.str();
  ASSERT_EQ(started(data_ / "missing.drw", "snap error.png\nclick 320 280\nwait 500\nsnap after.png\n"), 0)
      << err_.str();
  ExpectSameBesidesIcon(Snap("error.png"), Snap("open-error.png"), kMessageIcon, "OPEN's message");
  test::ExpectSameArea(Snap("error.png"), test::MessageTexts("Error:", {"Error with file", "missing.drw", "no such file", ""}),
                       225, 180, 465, 262, "the message");
  ASSERT_EQ(RunTape("startup_notice.tape"), 0) << err_.str();
  ExpectSameBesidesIcon(Snap("after.png"), Snap("start.png"), kStartIcon, "dialog 10 after the message");
}

}  // namespace
}  // namespace lw
