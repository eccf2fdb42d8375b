/*
 * Drives DialogServices::RunDialog and ShowMessage through a HeadlessHost that replays a tape of
 * keys, clicks, waits and snaps. It then checks the returned dialog strings, the snapped pixels
 * and the mouse limits left behind. The fixture writes an icon, a one-item menu and a Dialogs file
 * of eleven dialogs, with the message dialog last. Run builds a fresh Machine and Modules for each
 * call, loads menus and dialogs, hatches the whole 640 x 480 screen, shows the mouse and runs the
 * body. It catches a ProgramEnd so that fatal stops can be inspected afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "dialogs/DialogBoxes.h"
#include "dialogs/DialogServices.h"
#include "dialogs/named/MessageDialog.h"
#include "hosts/headless/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "menus/IconMenus.h"
#include "shell/Modules.h"
#include "support/DataFixtures.h"
#include "support/DialogPictures.h"
#include "support/PictureCheck.h"

namespace lw {
namespace {

// Dialog 1, the form, at (100, 100), 300 x 200, its icon frames in colours 1-4:
//   1 PLAIN "Title"                      at (160, 115)
//   2 TEXTBOX "Name:" max 8, vis 8       field (205, 140)-(284, 155)
//   3 BUTTON "OK"                        (160, 200)-(220, 220)
//   4 TOGGLE "Flag"                      box (160, 170)-(170, 180)
//   5 TEXTBOX "N:" numbers only, vis 6   field (181, 230)-(244, 245)
//   6 BUTTON "Cancel"                    (240, 200)-(320, 220)
// Dialog 2 shows the icon of an item that was never loaded. Dialogs 3 to 10 are
// fillers; 11 is the message dialog: five PLAIN lines and a button.
namespace form {
// Dialog numbers start at 1, so the form is the first dialog in the file.
constexpr std::int16_t kNumber = 1;
// Each control's result comes back in the DialogStrings line with the same number as the control.
constexpr int kTitle = 1, kName = 2, kOk = 3, kFlag = 4, kDigits = 5, kCancel = 6;
}  // namespace form
constexpr std::int16_t kBlankIconDialog = 2;
constexpr int kMessageButton = 6;  // the test's message dialog: title, four lines, OK

// Positions inside a dialog are relative to its corner. For example, the form at (100, 100) puts
// the title's 60 15 at (160, 115).
const std::string kForm =
    "form\n100 100\n300 200\n1 1\n-\n"
    "PLAIN\nTitle\n60 15\n1\n0\n1\n"
    "TEXTBOX\nName:\nv\n-\n60 40\n8\n8\nTEXT\nType a name\n"
    "BUTTON\nOK\nv\n60 100\n60 20\nGo on\n"
    "TOGGLE\nFlag\nv\n60 70\nFALSE\nFlip it\n"
    "TEXTBOX\nN:\nv\n-\n60 130\n5\n6\nVALUE\nA number\n"
    "BUTTON\nCancel\nv\n140 100\n80 20\nGo back\n"
    "ENDBOX\n";
// Dialogs 3 to 10 only pad the file, so the message dialog lands at table index 10.
const std::string kFiller = "filler\n0 0\n200 100\n1 1\n-\nBUTTON\nOK\nv\n60 50\n50 20\nh\nENDBOX\n";
const std::string kMessage =
    "message\n150 150\n300 180\n1 1\n-\n"
    "PLAIN\nt\n60 15\n1\n0\n4\nPLAIN\n1\n60 40\n1\n0\n0\nPLAIN\n2\n60 55\n1\n0\n0\n"
    "PLAIN\n3\n60 70\n1\n0\n0\nPLAIN\n4\n60 85\n1\n0\n0\n"
    "BUTTON\nOK\nv\n120 120\n60 20\nh\nENDBOX\n";

std::string DialogsFile() {
  // Dialog 2 names item 9 of menu 1, but the one-item menu file never loads that item.
  std::string text = kForm + "blank icon\n0 0\n200 100\n1 9\n-\nBUTTON\nOK\nv\n60 50\n50 20\nh\nENDBOX\n";
  for (int d = 3; d <= 10; ++d) text += kFiller;
  return text + kMessage + "ENDFILE\n";
}

struct DialogRun {
  DialogStrings lines;
  std::optional<ProgramEnd> end;
  Framebuffer before, after;
  int pointerX = -1, pointerY = -1;  // where the pointer was when the first control waited
  int limitLeft = -1, limitTop = -1, limitRight = -1, limitBottom = -1;
  std::string console;
  std::string plainText;  // the form's PLAIN control afterwards
};

class DialogRunnerTest : public ::testing::Test {
 protected:
  DialogRunnerTest() : dir_(test::FreshDirectory("dialog_runner")) {
    test::WriteFile(dir_ / "a.blk", test::IconFile({1, 2, 3, 4}));
    test::WriteFile(dir_ / "menus.", std::string("menu:\n0 0\n100 100\nM\n-\nitem:\na.blk\nA\nA\n5 5\nh\n-\nnochoice:\n"));
    test::WriteFile(dir_ / "Dialogs", DialogsFile());
  }

  // Runs `body` on a hatched screen with the tape as input; snaps land in the fixture
  // directory. `lines` starts all "***".
  DialogRun Run(const std::string& tapeText, const std::function<void(DialogBoxes&, DialogServices&)>& body) {
    // SnapsIn places the tape's snap files in dir_, where Snap later reads them.
    auto parsed = ParseTape(test::SnapsIn(dir_, tapeText));
    EXPECT_TRUE(std::holds_alternative<Tape>(parsed));
    HeadlessHost host(std::get<Tape>(parsed));
    PosixFileSystem files(dir_.string());
    Machine machine(host, files);
    Modules modules(machine);
    DialogBoxes& dialogs = modules.dialogs;
    DialogServices& services = modules.dialogServices;
    modules.menus.InitMenus();
    dialogs.InitDialogs();
    machine.graphics.InitGraph();
    // A hatched background makes any pixel the dialog fails to restore show up in the
    // before-and-after comparison.
    machine.graphics.SetFillStyle(kHatchFill, 12);
    machine.graphics.Bar(0, 0, 639, 479);
    modules.screen.ShowMouse();
    DialogRun run;
    // Copied before the body runs, so it holds the hatched screen without any dialog on it.
    run.before = machine.screen;
    services.ClearDialogStrings();
    try {
      body(dialogs, services);
    } catch (const ProgramEnd& end) {
      run.end = end;
    }
    run.lines = services.Lines();
    run.after = machine.screen;
    run.console = host.ConsoleText();
    // Read after the body, so it shows whether text set for the title control stayed in the table.
    run.plainText = dialogs.Table()[0].Control(1).text.str();
    // Moving the hardware pointer to opposite corners and reading the position back gives the
    // rectangle the mouse is still confined to; the form test expects the dialog's own 100..400 by
    // 100..300.
    machine.mouse.HardwareMovedTo(0, 0);
    run.limitLeft = machine.mouse.X();
    run.limitTop = machine.mouse.Y();
    machine.mouse.HardwareMovedTo(639, 479);
    run.limitRight = machine.mouse.X();
    run.limitBottom = machine.mouse.Y();
    return run;
  }

  // Runs the form with default line `defaultLine` after `setUp` fills the lines.
  DialogRun RunForm(const std::string& tape, std::int16_t defaultLine = form::kOk,
                    const std::function<void(DialogStrings&)>& setUp = {}) {
    // The lambda captures setUp by reference and is called only inside Run, while RunForm's
    // arguments are still alive.
    return Run(tape, [&](DialogBoxes&, DialogServices& services) {
      if (setUp) setUp(services.Lines());
      // defaultLine chooses which control Enter presses.
      services.RunDialog(form::kNumber, defaultLine);
    });
  }

  Framebuffer Snap(const std::string& name) { return test::ReadSnap(dir_ / name); }

  std::filesystem::path dir_;
};

TEST_F(DialogRunnerTest, TabWalksTheControlsPastPlainTextAndEnterPressesTheDefaultLine) {
  // Focus starts on the name box; five tabs go round (OK, Flag, N, Cancel, wrap past
  // the title) back to it. The default line here belongs to the toggle.
  DialogRun run = RunForm("wait 10\nkey tab\nwait 10\nkey tab\nwait 10\nkey tab\nwait 10\nkey tab\nwait 10\n"
                          "key tab\nwait 10\ntype c\nwait 10\nkey enter\nwait 1000\n",
                          form::kFlag, [](DialogStrings& lines) { lines[form::kName] = "ab"; });
  ASSERT_FALSE(run.end);
  EXPECT_EQ(run.lines[form::kName], "abc");
  // Enter pressed the toggle's line rather than OK, because kFlag was passed as the default line.
  EXPECT_EQ(run.lines[form::kFlag], "PRESSED");
  EXPECT_EQ(run.lines[form::kOk], "");
  EXPECT_EQ(run.lines[form::kCancel], "");
  // The lines start as "***", and an untouched text box hands its unchanged text back.
  EXPECT_EQ(run.lines[form::kDigits], "***") << "a text box left alone returns its text";
  EXPECT_EQ(run.lines[form::kTitle], "***");
  // Compares the whole framebuffer, so every pixel under the dialog must be restored.
  EXPECT_TRUE(run.after == run.before) << "the screen under the dialog comes back";
  // The mouse stays confined to the form's rectangle after RunDialog returns.
  EXPECT_EQ(run.limitLeft, 100);
  EXPECT_EQ(run.limitTop, 100);
  EXPECT_EQ(run.limitRight, 400);
  EXPECT_EQ(run.limitBottom, 300);
}

TEST_F(DialogRunnerTest, TextBoxesKeepTheirLengthAndCharacterRules) {
  const struct {
    const char* what;
    std::string tape;  // typed into the name box, or after three tabs into the number box
    int line;
    const char* result;
  } cases[] = {
      {"max 8 takes a ninth character", "type 123456789X\n", form::kName, "***123456"},
      {"backspace", "key backspace\nwait 10\nkey backspace\nwait 10\ntype ab\nwait 10\nkey backspace\n", form::kName,
       "*a"},
      {"keys that do nothing", "key space\nwait 10\nkey escape\nwait 10\nkey f1\nwait 10\nkey ~\nwait 10\ntype {|\n",
       form::kName, "***"},
      {"numbers only", "key tab\nwait 10\nkey tab\nwait 10\nkey tab\nwait 10\ntype a1 ,+-.b2E\n", form::kDigits,
       "***1+-"},
  };
  for (const auto& c : cases) {
    std::string tape;
    // One key per pass: a text box reads one key each time it wakes.
    for (std::size_t at = 0; at < c.tape.size();) {
      std::size_t end = c.tape.find('\n', at);
      std::string line = c.tape.substr(at, end - at);
      if (line.starts_with("type ")) {
        for (char ch : line.substr(5)) tape += ch == ' ' ? "key space\nwait 10\n" : "key " + std::string(1, ch) + "\nwait 10\n";
      } else {
        tape += line + "\nwait 10\n";
      }
      at = end + 1;
    }
    DialogRun run = RunForm("wait 10\n" + tape + "key enter\nwait 1000\n");
    EXPECT_EQ(run.lines[c.line], c.result) << c.what;
    EXPECT_EQ(run.lines[form::kOk], "PRESSED") << c.what;
  }
}

TEST_F(DialogRunnerTest, AFullFieldShowsItsLastCharactersWithTheCursorAfterThem) {
  std::string tape = "wait 10\n";
  for (char ch : std::string("123456789")) tape += "key " + std::string(1, ch) + "\nwait 10\n";
  RunForm(tape + "snap full.png\nkey enter\nwait 1000\n", form::kOk,
          [](DialogStrings& lines) { lines[form::kName] = ""; });
  // Nine characters are typed, and the 80-pixel field from 205 to 284 shows only the last eight,
  // 23456789, with the cursor after them.
  test::ExpectSameArea(Snap("full.png"), test::TextField(205, 140, 284, "23456789", true), 205, 140, 284, 155,
                       "the field");
}

TEST_F(DialogRunnerTest, AToggleFlipsBySpaceAndByClick) {
  // Two tabs move the focus from the name box past OK to Flag, and space clears the toggle. The
  // click at (165, 175) inside its box sets it again. The click at (190, 210) lands on OK.
  DialogRun run = RunForm(
      "wait 10\nsnap set.png\nkey tab\nwait 10\nkey tab\nwait 10\nkey space\nwait 10\nsnap cleared.png\n"
      "click 165 175\nwait 300\nsnap again.png\nclick 190 210\nwait 1000\n",
      form::kOk, [](DialogStrings& lines) { lines[form::kFlag] = "TRUE"; });
  EXPECT_EQ(run.lines[form::kFlag], "TRUE");
  EXPECT_EQ(run.lines[form::kOk], "PRESSED") << "a click on a button that is not focused presses it";
  EXPECT_EQ(Snap("set.png").At(165, 175), kBlack) << "the cross";
  EXPECT_EQ(Snap("cleared.png").At(165, 175), kWhite);
  EXPECT_EQ(Snap("cleared.png").At(160, 175), kBlack) << "the box";
  EXPECT_EQ(Snap("again.png").At(165, 175), kBlack);
}

TEST_F(DialogRunnerTest, HoldingTheButtonOnAToggleFlipsItAgainAndAgain) {
  // The button is held on the toggle box for 20 snaps taken 50 ms apart, about one second.
  std::string tape = "wait 10\nmove 165 175\npress left\n";
  for (int i = 0; i < 20; ++i) tape += "wait 50\nsnap hold" + std::to_string(i) + ".png\n";
  DialogRun run = RunForm(tape + "release left\nwait 200\nclick 190 210\nwait 1000\n");
  int flips = 0;
  for (int i = 1; i < 20; ++i) {
    flips += Snap("hold" + std::to_string(i) + ".png").At(165, 175) != Snap("hold" + std::to_string(i - 1) + ".png").At(165, 175);
  }
  // Across 19 snap-to-snap intervals, 6 to 10 flips are accepted.
  EXPECT_GE(flips, 6) << "about every 100 ms";
  EXPECT_LE(flips, 10);
  EXPECT_EQ(run.lines[form::kOk], "PRESSED");
}

TEST_F(DialogRunnerTest, ClicksMoveTheFocusToTheControlUnderThePointer) {
  // A click on empty space and a right click on the number box's drawn field but
  // past its click area (vis x 10 wide) keep the name box; a right click inside the
  // click area moves the focus there.
  DialogRun run = RunForm(
      "wait 10\nclick 350 250\nwait 100\nclick 243 235 right\nwait 100\nkey x\nwait 10\n"
      "click 240 235 right\nwait 100\nkey 7\nwait 10\nclick 280 210\nwait 1000\n");
  EXPECT_EQ(run.lines[form::kName], "***x");
  EXPECT_EQ(run.lines[form::kDigits], "***7");
  EXPECT_EQ(run.lines[form::kCancel], "PRESSED");
  EXPECT_EQ(run.lines[form::kOk], "");
}

TEST_F(DialogRunnerTest, ThePointerStartsClearOfTheControlsAndTheIconAnimates) {
  DialogRun run = RunForm(
      "wait 200\nsnap f1.png\nwait 400\nsnap f2.png\nwait 400\nsnap f3.png\nwait 400\nsnap f4.png\nwait 400\n"
      "snap f5.png\npress left\nwait 50\nrelease left\nwait 10\nkey enter\nwait 1000\n");
  // The click lands where RunDialog put the pointer, (370, 120): nothing is pressed.
  EXPECT_EQ(run.lines[form::kOk], "PRESSED");
  EXPECT_EQ(run.lines[form::kCancel], "");
  // Snaps taken at 200, 600, 1000, 1400 and 1800 ms show the icon's colours 1 to 4 and then 1
  // again, one frame per 400 ms.
  const std::pair<const char*, int> frames[] = {{"f1.png", 1}, {"f2.png", 2}, {"f3.png", 3}, {"f4.png", 4}, {"f5.png", 1}};
  for (const auto& [name, colour] : frames) {
    Framebuffer snap = Snap(name);
    EXPECT_EQ(snap.At(110, 110), colour) << name;
    // The 40 x 40 icon fills (110, 110)-(149, 149), one pixel inside its dark grey frame.
    EXPECT_EQ(snap.At(149, 149), colour) << name;
    EXPECT_EQ(snap.At(109, 109), kDarkGrey) << "icon frame";
  }
  Framebuffer open = Snap("f1.png");
  EXPECT_EQ(open.At(100, 100), kDarkGrey);
  EXPECT_EQ(open.At(101, 101), kDarkGrey);
  EXPECT_EQ(open.At(370, 150), kWhite);
  EXPECT_EQ(open.At(250, 290), kLightGrey) << "help strip";
}

TEST_F(DialogRunnerTest, AnIconThatWasNeverLoadedShowsBlank) {
  // Dialog 2 sits at (0, 0), so its icon covers (10, 10)-(49, 49), and the click at (85, 60) falls
  // on its OK button at (60, 50)-(110, 70).
  Run("wait 100\nsnap blank.png\nkey enter\nwait 100\nclick 85 60\nwait 1000\n",
      [](DialogBoxes&, DialogServices& services) { services.RunDialog(kBlankIconDialog, 3); });
  Framebuffer snap = Snap("blank.png");
  EXPECT_EQ(snap.At(10, 10), kBlack);
  EXPECT_EQ(snap.At(49, 49), kBlack);
  EXPECT_EQ(snap.At(55, 55), kWhite);
}

TEST_F(DialogRunnerTest, APlainTextSetByTheCallerStaysForLaterRuns) {
  // ClearDialogStrings resets the lines but not the text already copied into the title control, so
  // the second run still draws "Error:".
  DialogRun run = Run("wait 10\nkey enter\nwait 1000\nsnap second.png\nkey enter\nwait 1000\n",
                      [](DialogBoxes&, DialogServices& services) {
                        services.ClearDialogStrings();
                        services.Lines()[form::kTitle] = "Error:";
                        services.RunDialog(form::kNumber, form::kOk);
                        services.ClearDialogStrings();
                        services.RunDialog(form::kNumber, form::kOk);
                      });
  EXPECT_EQ(run.plainText, "Error:");
  test::ExpectSameArea(Snap("second.png"), test::PlainTexts({{160, 115, "Error:", kBlue}}), 160, 115, 220, 122, "the title");
}

TEST_F(DialogRunnerTest, ADialogThatWasNeverLoadedIsAFatalStop) {
  // A twelfth dialog cannot exist; asking for it would wait for ever.
  DialogRun run = Run("wait 10\n", [](DialogBoxes&, DialogServices& services) { services.RunDialog(12, 3); });
  ASSERT_TRUE(run.end);
  EXPECT_EQ(run.console, "Dialogs defines no dialog 12\n*** Fatal Crash ***\n\n");
}

TEST_F(DialogRunnerTest, ShowMessageCentresItsLinesAndLeavesTheTitle) {
  // Each pair is a line length and the number of leading blanks expected. Lengths 0 and 3 both get
  // 10 blanks, while 22 gets none.
  const std::pair<std::size_t, std::size_t> lengthAndBlanks[] = {{0, 10}, {3, 10}, {4, 9}, {17, 3}, {21, 1}, {22, 0}};
  for (const auto& [length, blanks] : lengthAndBlanks) {
    const std::string line(length, 'x');
    EXPECT_EQ(DialogServices::CentreLine(line), std::string(blanks, ' ').append(line)) << length;
  }

  DialogRun run = Run("wait 10\nkey enter\nwait 1000\n", [](DialogBoxes& dialogs, DialogServices& services) {
    services.ShowMessage("Error:", "Close the current", "", std::string(40, 'y'), "abc");
    const DialogBox& box = dialogs.Table()[10];
    EXPECT_EQ(box.Control(1).text, "Error:");
    EXPECT_EQ(box.Control(2).text, "   Close the current");
    EXPECT_EQ(box.Control(3).text, std::string(10, ' '));
    EXPECT_EQ(box.Control(4).text, std::string(20, 'y'));
    EXPECT_EQ(box.Control(5).text, std::string(10, ' ') + "abc");
  });
  EXPECT_EQ(run.lines[message_dialog::kFirstLine + 2], std::string(30, 'y')) << "a line holds 30 characters";
  EXPECT_EQ(run.lines[kMessageButton], "PRESSED");
}

TEST(MessageLineTest, ANameIsShortenedToWhatALineShowsWholeKeepingItsEnd) {
  // Names of up to 18 characters are kept whole; longer ones keep their first 10 and last 5 around
  // "...". For example, "my-drawings-old.drw" (19) becomes "my-drawing" + "..." + "d.drw".
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"NONAME.DRW", "NONAME.DRW"},
      {"eighteen-chars.drw", "eighteen-chars.drw"},
      {"my-drawings-old.drw", "my-drawing...d.drw"},
      {"a-very-long-name.drw", "a-very-lon...e.drw"},
  };
  for (const auto& [name, shown] : cases) {
    const std::string fitted = DialogServices::FitMessageLine(name);
    EXPECT_EQ(fitted, shown) << name;
    // What the message's PLAIN text keeps of the centred line.
    const std::string centred = DialogServices::CentreLine(fitted);
    // Checks that a 20-character ShortString holds the centred line whole.
    EXPECT_EQ(ShortString<20>(centred).str(), centred) << name;
  }
}

}  // namespace
}  // namespace lw
