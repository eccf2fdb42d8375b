/*
 * Checks how DialogBoxes::InitDialogs reads the Dialogs text file into its table of boxes and
 * controls, and how it stops start-up on bad input. The fixture builds a Machine over a NullHost
 * and a file system rooted at a fresh directory. It writes an icon file and a one-item menus. file
 * and loads the menus first, since a dialog's frame names an icon menu and item. Each test writes
 * a Dialogs file and calls InitDialogs, then either inspects the table or, through InitFails,
 * expects a kCannotStart ending and compares the console text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogs/DialogBoxes.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "menus/IconMenus.h"
#include "shell/Modules.h"
#include "support/DataFixtures.h"
#include "support/NullHost.h"

namespace lw {
namespace {

class DialogLoaderTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order: dir_ before files_, and host_ and files_ before
  // machine_, which is built from both; modules_ comes last, over machine_.
  DialogLoaderTest()
      : dir_(test::FreshDirectory("dialog_loader")),
        files_(dir_.string()),
        machine_(host_, files_),
        modules_(machine_) {
    test::WriteFile(dir_ / "a.blk", test::IconFile({1, 2, 3, 4}));
    // One menu holding one item whose icon is a.blk, so the dialogs have a menu 1, item 1 to point
    // at.
    test::WriteFile(dir_ / "menus.", std::string("menu:\n0 0\n100 100\nM\n-\nitem:\na.blk\nA\nA\n5 5\nh\n-\nnochoice:\n"));
    modules_.menus.InitMenus();
  }

  void WriteDialogs(const std::string& text) { test::WriteFile(dir_ / "Dialogs", text); }

  // The console output of a stopped start-up, or "" when it went on.
  std::string InitFails() {
    try {
      modules_.dialogs.InitDialogs();
    } catch (const ProgramEnd& end) {
      // These checks run only when start-up throws; a start-up that goes on returns "" and so
      // fails the caller's comparison instead.
      EXPECT_EQ(end.ending, Ending::kCannotStart);
      EXPECT_EQ(ExitCode(end.ending), 1);
      // host_.console keeps everything written so far, so tests that call InitFails more than once
      // clear it in between.
      return host_.console;
    }
    return "";
  }

  std::filesystem::path dir_;
  test::NullHost host_;
  PosixFileSystem files_;
  Machine machine_;
  Modules modules_;
};

// A BUTTON block takes six lines: keyword, caption, a value line, position, size and help text.
const std::string kOkButton = "BUTTON\nOK\nok\n10 20\n50 20\nPress to go on\n";

std::string Dialog(const std::string& controls, const std::string& frame = "5 6\n300 200\n2 3\n") {
  return "header text is not used\n" + frame + "a line that is ignored\n" + controls + "ENDBOX\n";
}

TEST_F(DialogLoaderTest, ReadsEveryKindOfControlInFileOrderCuttingLongTexts) {
  // Texts are cut at fixed lengths rather than rejected: a PLAIN text at 20 characters, a toggle
  // value at 30 and help text at 50. A number line may carry leading blanks, tabs and trailing
  // words, and x and y may share a line or take one each. TOGGLE states and the VALUE keyword are
  // matched exactly, so "TRUE ", "true" and "VALUE " all read as false. Nothing after ENDFILE is
  // read.
  WriteDialogs(Dialog("PLAIN\nA plain text longer than twenty\n  7\t8 trailing words\n2\n1\n4\n"
                      "TOGGLE\nFlag\n" + std::string(40, 'v') + "\n1 2\nTRUE\n" + std::string(60, 'h') + "\n"
                      "TOGGLE\nOther\nv\n1 2\nTRUE \nh\n"
                      "TOGGLE\nThird\nv\n1 2\ntrue\nh\n"
                      "TEXTBOX\nName:\nvalue\nignored\n3\n\t4\n255\n0\nVALUE\nType\n"
                      "TEXTBOX\nN:\nvalue\nignored\n3 4\n8\n8\nVALUE \nType\n" +
                      kOkButton) +
               Dialog(kOkButton, "-1 -2\n400 300\n32767 -32768\n") + "ENDFILE\nnot read\n");
  modules_.dialogs.InitDialogs();

  // The table is indexed from 0, while controls are numbered from 1 through Control.
  ASSERT_EQ(modules_.dialogs.DialogCount(), 2);
  const DialogBox& box = modules_.dialogs.Table()[0];
  EXPECT_EQ(box.x, 5);
  EXPECT_EQ(box.height, 200);
  // The frame's third line, 2 3, gives the icon menu and item.
  EXPECT_EQ(box.iconMenu, 2);
  EXPECT_EQ(box.iconItem, 3);
  ASSERT_EQ(box.controlCount, 7);

  const DialogControl& plain = box.Control(1);
  EXPECT_EQ(plain.kind, ControlKind::kPlain);
  EXPECT_EQ(plain.text, "A plain text longer ");
  EXPECT_EQ(plain.x, 7);
  EXPECT_EQ(plain.y, 8);
  EXPECT_EQ(plain.characterSize, 2);
  EXPECT_EQ(plain.font, 1);
  EXPECT_EQ(plain.colour, 4);
  EXPECT_EQ(plain.helpText, "");

  const DialogControl& toggle = box.Control(2);
  EXPECT_EQ(toggle.kind, ControlKind::kToggle);
  EXPECT_EQ(toggle.valueText, std::string(30, 'v'));
  EXPECT_EQ(toggle.helpText, std::string(50, 'h'));
  EXPECT_TRUE(toggle.toggleState);
  EXPECT_FALSE(box.Control(3).toggleState) << "a trailing blank";
  EXPECT_FALSE(box.Control(4).toggleState) << "another letter case";

  const DialogControl& text = box.Control(5);
  EXPECT_EQ(text.kind, ControlKind::kTextBox);
  EXPECT_EQ(text.x, 3);
  EXPECT_EQ(text.y, 4);
  EXPECT_EQ(text.maximumLength, 255);
  // A visible length of 0 is accepted, since the range checked is 0..255.
  EXPECT_EQ(text.visibleLength, 0);
  EXPECT_TRUE(text.numbersOnly);
  EXPECT_FALSE(box.Control(6).numbersOnly) << "a trailing blank";

  const DialogControl& button = box.Control(7);
  EXPECT_EQ(button.kind, ControlKind::kButton);
  EXPECT_EQ(button.text, "OK");
  EXPECT_EQ(button.width, 50);
  EXPECT_EQ(button.height, 20);
  EXPECT_EQ(button.helpText, "Press to go on");

  const DialogBox& second = modules_.dialogs.Table()[1];
  EXPECT_EQ(second.x, -1);
  EXPECT_EQ(second.width, 400);
  // The 16-bit extremes load here, while 40000 in the damaged-file cases is refused.
  EXPECT_EQ(second.iconMenu, 32767);
  EXPECT_EQ(second.iconItem, -32768);
  EXPECT_EQ(second.controlCount, 1);
}

TEST_F(DialogLoaderTest, AFileOfOnlyEndfileLoadsNoDialog) {
  WriteDialogs("ENDFILE\n");
  modules_.dialogs.InitDialogs();
  EXPECT_EQ(modules_.dialogs.DialogCount(), 0);
}

TEST_F(DialogLoaderTest, AnUnknownKeywordEndsWithTheFileAuthorsMessage) {
  // CHECKBOX is not a keyword. This message lacks the "Cannot start:" prefix that the damaged-file
  // messages carry.
  WriteDialogs(Dialog(kOkButton + "CHECKBOX\n"));
  EXPECT_EQ(InitFails(), "error reading in file\n");
  WriteDialogs(Dialog("button\nOK\nok\n1 1\n1 1\nh\n"));
  host_.console.clear();
  EXPECT_EQ(InitFails(), "error reading in file\n") << "keywords are matched exactly";
}

TEST_F(DialogLoaderTest, DamagedFilesStopTheStartUpNamingFileAndLine) {
  std::string twelve;
  // Twelve complete dialogs, one past the file's limit of 11.
  for (int i = 0; i < 12; ++i) twelve += Dialog(kOkButton);
  std::string thirteen;
  // Thirteen buttons in one dialog, one past the limit of 12 controls.
  for (int i = 0; i < 13; ++i) thirteen += kOkButton;
  const std::string textBox = "TEXTBOX\nN\nv\n-\n1 1\n";
  const struct {
    const char* what;
    std::string file;
    std::string message;
  } cases[] = {
      {"a word for a number", Dialog(kOkButton, "5 six\n"), "Dialogs line 2: \"six\" is not a whole number"},
      {"a number past 16 bits", Dialog(kOkButton, "5 6\n300 40000\n"), "Dialogs line 3: 40000 is outside -32768..32767"},
      {"a window too large for the screen save buffer", Dialog(kOkButton, "5 6\n500 300\n"),
       "Dialogs line 3: a window of 500 x 300 needs 75858 bytes to keep the screen under it, more than the 65528 there are"},
      {"a text box length past 255", Dialog(textBox + "256\n8\nTEXT\nh\n"), "Dialogs line 11: 256 is outside 0..255"},
      {"a negative text box length", Dialog(textBox + "8\n-1\nTEXT\nh\n"), "Dialogs line 12: -1 is outside 0..255"},
      {"a twelfth dialog", twelve + "ENDFILE\n", "Dialogs line 133: a twelfth dialog (the file may hold 11)"},
      {"a thirteenth control", Dialog(thirteen) + "ENDFILE\n",
       "Dialogs line 78: a thirteenth control (a dialog may hold 12)"},
      {"the end inside a control", "d\n1 1\n1 1\n1 1\n-\nBUTTON\nOK\n", "Dialogs line 7: the file ends inside dialog 1"},
      {"no ENDFILE", Dialog(kOkButton), "Dialogs line 12: the file ends before ENDFILE"},
      {"no way to end a dialog", Dialog("PLAIN\nHello\n1 1\n1\n0\n0\nTOGGLE\nT\nv\n1 1\nTRUE\nh\n") + "ENDFILE\n",
       "Dialogs line 18: dialog 1 has no BUTTON and no TEXTBOX to end it"},
      {"no controls at all", Dialog("") + "ENDFILE\n", "Dialogs line 6: dialog 1 has no BUTTON and no TEXTBOX to end it"},
  };
  // Each case overwrites Dialogs and clears the console, so messages from earlier cases do not
  // pile up.
  for (const auto& c : cases) {
    WriteDialogs(c.file);
    host_.console.clear();
    EXPECT_EQ(InitFails(), "Cannot start: " + c.message + "\n") << c.what;
  }
}

TEST_F(DialogLoaderTest, MissingFilesStopTheStartUp) {
  // No Dialogs file has been written yet in this test.
  EXPECT_EQ(InitFails(), "Cannot start: Dialogs cannot be opened\n");
  WriteDialogs("ENDFILE\n");
  // Once Dialogs is readable, InitDialogs also reads point from the same folder; removing point
  // makes that read the stop.
  std::filesystem::remove(dir_ / "point");
  host_.console.clear();
  EXPECT_EQ(InitFails(), "Cannot start: point cannot be read\n");
}

}  // namespace
}  // namespace lw
