// The EDIT commands: UNDO cuts exactly the last item off the drawing file and the
// screen is redrawn from what is left; WORLD shows the stored window to two decimals,
// stores what the user leaves in the boxes and refuses a window that cannot be shown.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "commands/EditCommands.h"
#include "hosts/headless/HeadlessHost.h"
#include "machine/ProgramEnd.h"
#include "support/DrawingFixture.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/PictureCheck.h"
#include "support/RedrawOracle.h"
#include "support/ReplayTape.h"

namespace lw {
namespace {

namespace fs = std::filesystem;
using Records = std::vector<DrawRecord>;
using Window = std::array<double, 4>;

// Dereferences PointRecord's result directly, so every call here relies on it giving a record for
// the code and coordinates passed.
DrawRecord Point(std::string_view code, double x, double y) { return *PointRecord(code, x, y); }

// Concatenates the lists in the order given; for example, Join({base, Line(10, 10, 300, 10)}) is
// the new-drawing records followed by the line's two records.
Records Join(std::initializer_list<Records> parts) {
  Records all;
  for (const Records& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A fresh directory with the data files and the drawing "test.drw" of `records`.
fs::path DrawingDirectory(const std::string& name, const Records& records) {
  // The "edit_" prefix plus the caller's name gives each test and each parameterised case a
  // directory of its own.
  const fs::path dir = test::FreshDirectory("edit_" + name);
  // The data directory supplies the dialog and menu files that EditRun loads before it opens
  // test.drw.
  fs::copy(LINEWORK_BUILD_DIR "/data", dir);
  test::WriteFile(dir / "test.drw", test::RecordBytes(records));
  return dir;
}

// The drawing of a directory opened on a machine whose input is `tape`.
class EditRun {
 public:
  // console_ and host_ must already be built when their addresses are taken here, which the member
  // declaration order ensures; std::get<Tape> throws if ParseTape gives back anything but a Tape,
  // so a malformed tape stops the test at construction.
  EditRun(const fs::path& dir, const std::string& tape, FileSystem* files = nullptr)
      : host_(std::get<Tape>(ParseTape(tape)), {.console = &console_}), fixture_(dir, files, &host_) {
    // Dialogs are loaded before the drawing is opened because the commands under test show
    // dialogs; a failed open is recorded but construction carries on, so later checks still run.
    fixture_.LoadDialogs();
    EXPECT_TRUE(fixture_.OpenAndRedraw());
  }
  // The drawing is detached while the fixture and host still exist; members are destroyed after
  // this body, in reverse declaration order.
  ~EditRun() { fixture_.drawing.Detach(); }

  // Runs a command until it returns; the tape must not end inside it.
  void Run(void (EditCommands::*command)()) {
    // Catching ProgramEnd turns a tape that runs out mid-command into a recorded failure instead
    // of an aborted test, so the checks after Run still see the file and screen as the command
    // left them.
    try {
      (fixture_.edit.*command)();
    } catch (const ProgramEnd&) {
      ADD_FAILURE() << "the tape ended inside the command";
    }
  }

  test::DrawingFixture& fixture() { return fixture_; }
  Drawing& drawing() { return fixture_.drawing; }
  // The dialog's returned lines; the tests read index 1 as the box title ("Error:" for a message)
  // and index 2 as its first message line.
  const DialogStrings& lines() { return fixture_.dialogServices.Lines(); }

 private:
  // Members are built in declaration order: console_ before host_, which takes its address, and
  // host_ before fixture_, which takes &host_. Reordering these three would hand out pointers to
  // members not yet built.
  std::ostringstream console_;
  HeadlessHost host_;
  test::DrawingFixture fixture_;
};

// The whole screen is what opening the directory's drawing afresh shows.
void ExpectFreshRedraw(const fs::path& dir, const Framebuffer& screen) {
  // Because the reference picture comes from reopening the file on disk, this ties what the
  // command left on the screen to what it left in test.drw.
  test::ExpectSamePicture(screen, test::FreshRedraw(dir), "the screen against a fresh redraw of the file");
}

// Enough for a message box or two: each key answers the one open at the time.
const std::string kAnswerMessages = "wait 300\nkey enter\nwait 700\nkey enter\nwait 700\n";

// --- UNDO -----------------------------------------------------------------------------

Records Line(double x1, double y1, double x2, double y2) {
  // A line is two records: the start point coded kLine and the end point coded kBlank.
  return {Point(codes::kLine, x1, y1), Point(codes::kBlank, x2, y2)};
}

Records FilledSquarePolygon() {
  // A count record of 4 followed by five filled points, the last repeating the first to close the
  // square: six records in one item.
  return {IntegerRecord(codes::kPolygon, 4), Point(codes::kFilled, 100, 100), Point(codes::kFilled, 200, 100),
          Point(codes::kFilled, 200, 200), Point(codes::kFilled, 100, 200), Point(codes::kFilled, 100, 100)};
}

Records Text30() {
  // The text is exactly 30 characters, matching the case name that uses it.
  return *TextItem(kDefaultFont, kHorizDir, 1, 50, 300, "thirty characters of text here");
}

// One UNDO scenario: the file is written as kept followed by removed, UndoLast runs undos times,
// and afterwards exactly kept must remain.
struct UndoCase {
  const char* name;
  Records kept;     // what UNDO must leave
  Records removed;  // the items it takes, in file order
  // May exceed the number of items in removed, to check that extra undos leave the new-drawing
  // records untouched.
  int undos;
  std::int16_t color;  // the current colour after the redraw
};

// Lets gtest name a failing case by its name instead of printing the struct's bytes.
void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

const std::vector<UndoCase>& UndoCases() {
  // base is rebuilt on every call, but only the first call's copy goes into the static vector,
  // which is built once.
  const Records base = test::NewDrawingRecords();
  // EachUndoTakesOneItem needs three undos for three items (colour, line, text); the colour case
  // removes a kLightGreen record, so the redraw must fall back to the earlier kLightRed; the last
  // two cases undo more times than there are items.
  static const std::vector<UndoCase> cases = {
      {"FilledPolygonOfFourVertices", Join({base, Line(10, 10, 300, 10)}), FilledSquarePolygon(), 1, kYellow},
      {"TextOfThirtyCharacters", Join({base, FilledSquarePolygon()}), Text30(), 1, kYellow},
      {"ColourChangeBringsBackTheColourBefore",
       Join({base, {IntegerRecord(codes::kColor, kLightRed)}, Line(10, 10, 300, 200)}),
       {IntegerRecord(codes::kColor, kLightGreen)}, 1, kLightRed},
      {"EachUndoTakesOneItem", Join({base, Line(10, 10, 300, 200)}),
       Join({{IntegerRecord(codes::kColor, kLightBlue)}, Line(30, 30, 60, 400), Text30()}), 3, kYellow},
      {"NewDrawingKeepsItsFiveRecordsTwice", base, {}, 2, kYellow},
      {"DownToTheNewDrawingAndNoFurther", base, Join({Line(1, 2, 3, 4), FilledSquarePolygon()}), 4, kYellow},
  };
  return cases;
}

class UndoTest : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoTest, RemovesTheLastItemsAndRedraws) {
  const UndoCase& c = GetParam();
  const fs::path dir = DrawingDirectory(std::string("undo_") + c.name, Join({c.kept, c.removed}));
  // UNDO asks nothing of the user, so the tape only waits.
  EditRun run(dir, "wait 100\n");
  for (int i = 0; i < c.undos; ++i) run.Run(&EditCommands::UndoLast);

  EXPECT_EQ(test::ReadBytes(dir / "test.drw"), test::RecordBytes(c.kept));
  // After the redraw, the current colour comes from the last colour record still in the file, or
  // the default when none is left.
  EXPECT_EQ(run.drawing().Attributes().Color, c.color);
  // The position is compared with a record count, so it is measured in records; it must be at the
  // end of what remains.
  EXPECT_EQ(run.drawing().File().Position(), c.kept.size()) << "the file is left at its end";
  EXPECT_NE(run.lines()[1], "Error:") << "no message";
  ExpectFreshRedraw(dir, run.fixture().machine.screen);
}

// The case name becomes the test name, so names must stay letters and digits only, as all of them
// are.
INSTANTIATE_TEST_SUITE_P(Edit, UndoTest, ::testing::ValuesIn(UndoCases()),
                         [](const ::testing::TestParamInfo<UndoCase>& undo) { return std::string(undo.param.name); });

// More than five records and no item after the window: nothing is cut, and the user
// is told why.
TEST(UndoDamagedTest, NoHeadRecordAfterTheWindowRemovesNothing) {
  // Only the first two records of a new drawing are kept, the pair the WORLD test rewrites as the
  // window.
  Records records = test::NewDrawingRecords();
  records.resize(2);
  // These four points use only the codes that continue a line or polygon, so no record after the
  // window starts an item; the file has six records.
  for (const DrawRecord& r : {Point(codes::kBlank, 1, 2), Point(codes::kFilled, 3, 4), Point(codes::kBlank, 5, 6),
                              Point(codes::kBlank, 7, 8)}) {
    records.push_back(r);
  }
  const fs::path dir = DrawingDirectory("undo_damaged", records);
  // The error box needs an Enter to close.
  EditRun run(dir, kAnswerMessages);
  run.Run(&EditCommands::UndoLast);

  // The file must be byte for byte what was written.
  EXPECT_EQ(test::ReadBytes(dir / "test.drw"), test::RecordBytes(records));
  EXPECT_EQ(run.lines()[1], "Error:");
  EXPECT_EQ(run.lines()[2], DialogServices::CentreLine("Nothing to undo:"));
  ExpectFreshRedraw(dir, run.fixture().machine.screen);
}

// A disk failing at any step of UNDO leaves the file whole or with exactly the last
// item cut off, and a file left whole comes with a message.
TEST(UndoDiskTest, AFailureAtAnyStepCutsAllOfTheItemOrNothing) {
  const Records kept = Join({test::NewDrawingRecords(), Line(10, 10, 300, 200)});
  const Records whole = Join({kept, FilledSquarePolygon()});
  // Set once a run of UndoLast finishes without meeting the armed failure; that ends the walk over
  // failure points.
  bool reachedTheEnd = false;
  // Each pass fails the disk at a later operation, starting with the first, up to 49.
  for (long failAt = 1; failAt < 50 && !reachedTheEnd; ++failAt) {
    SCOPED_TRACE(failAt);
    // Rebuilt on every pass so that each failure point starts from the whole file.
    const fs::path dir = DrawingDirectory("undo_disk", whole);
    PosixFileSystem disk(dir.string());
    test::FaultInjectingFileSystem failing(disk, 0);
    EditRun run(dir, kAnswerMessages, &failing);
    // Armed only after EditRun has opened and redrawn, so the count covers UndoLast's own disk
    // operations.
    failing.FailFromNow(failAt);
    run.Run(&EditCommands::UndoLast);
    reachedTheEnd = !failing.Failed();

    const auto bytes = test::ReadBytes(dir / "test.drw");
    // Only two outcomes pass: the whole file together with an error message, or exactly kept. A
    // partly cut item fails the else branch.
    if (bytes == test::RecordBytes(whole)) {
      EXPECT_EQ(run.lines()[1], "Error:");
    } else {
      EXPECT_EQ(bytes, test::RecordBytes(kept));
    }
  }
  EXPECT_TRUE(reachedTheEnd) << "UNDO takes more disk operations than the walk tried";
}

// --- WORLD ----------------------------------------------------------------------------

// The WORLD dialog's text boxes on the screen, where a click gives them the focus.
constexpr std::array<std::pair<int, int>, 4> kWorldBoxes = {{{300, 227}, {460, 227}, {300, 251}, {460, 251}}};

// Gives box `box` (0 X1, 1 Y1, 2 X2, 3 Y2) the focus, empties it and types `text`.
std::string Retype(int box, const std::string& text) {
  // For example, Retype(2, "1000") gives "click 300 251", a wait, twelve backspaces, "type 1000"
  // and a final wait.
  const auto [x, y] = kWorldBoxes[static_cast<std::size_t>(box)];
  std::string tape = "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 100\n";
  for (int i = 0; i < 12; ++i) tape += "key backspace\n";
  // Empty text adds no type line, so the box is left empty, as in EmptiedLineIsZero.
  if (!text.empty()) tape += "type " + text + "\n";
  return tape + "wait 100\n";
}

// The WORLD dialog's text boxes take letters as well as digits.
void LettersInWorldBoxes(const fs::path& dir) {
  std::string dialogs;
  {
    std::ifstream in(dir / "Dialogs");
    dialogs.assign(std::istreambuf_iterator<char>(in), {});
  }
  // If "Dialog 9:" is missing, from is npos, so the ENDBOX search also gives npos and the assert
  // below stops the test.
  const std::size_t from = dialogs.find("Dialog 9:"), to = dialogs.find("ENDBOX", from);
  ASSERT_NE(to, std::string::npos);
  // Each search restarts at the line just replaced, whose newline it shares with the next line, so
  // VALUE lines in a row are all replaced.
  for (std::size_t at = dialogs.find("\nVALUE\n", from); at < to; at = dialogs.find("\nVALUE\n", at)) {
    dialogs.replace(at, 7, "\nTEXT\n");
  }
  test::WriteFile(dir / "Dialogs", dialogs);
}

// One WORLD scenario: the window stored in the new drawing, an optional zoom, the box edits to
// type, and either the expected dialog lines and stored window or a refusal.
struct WorldCase {
  const char* name;
  Window stored;
  std::optional<Rect> zoom;  // a mapping window in use before WORLD
  // Pairs of box index (as in Retype) and the text to type there.
  std::vector<std::pair<int, std::string>> edits;
  bool letters;  // the boxes take letters
  std::array<const char*, 4> lines;  // lines 2 to 5 as the dialog returns them
  std::optional<Window> result;      // nothing: refused
};

void PrintTo(const WorldCase& c, std::ostream* os) { *os << c.name; }

const std::vector<WorldCase>& WorldCases() {
  static const std::vector<WorldCase> cases = {
      {"UnchangedIsShownAndStoredToTwoDecimals", {12.3456, -50, 639, 464.004}, std::nullopt, {}, false,
       {"12.35", "-50.00", "639.00", "464.00"}, Window{12.35, -50, 639, 464}},
      {"DropsAZoom", {0, 0, 639, 464}, Rect{0, 0, 319, 232}, {}, false, {"0.00", "0.00", "639.00", "464.00"},
       Window{0, 0, 639, 464}},
      {"TypedWindow", {0, 0, 639, 464}, std::nullopt, {{2, "1000"}, {3, "200"}}, false,
       {"0.00", "0.00", "1000", "200"}, Window{0, 0, 1000, 200}},
      {"MirroredWindow", {0, 0, 639, 464}, std::nullopt, {{0, "639"}, {2, "-150.5"}}, false,
       {"639", "0.00", "-150.5", "464.00"}, Window{639, 0, -150.5, 464}},
      {"EmptiedLineIsZero", {-20, -30, 639, 464}, std::nullopt, {{0, ""}}, false, {"", "-30.00", "639.00", "464.00"},
       Window{0, -30, 639, 464}},
      {"NotANumberIsZero", {-20, -30, 639, 464}, std::nullopt, {{1, "1-2"}}, false,
       {"-20.00", "1-2", "639.00", "464.00"}, Window{-20, 0, 639, 464}},
      {"APlusSignIsRead", {0, 0, 639, 464}, std::nullopt, {{0, "+10"}, {1, "++1"}, {3, "+464.5"}}, false,
       {"+10", "++1", "639.00", "+464.5"}, Window{10, 0, 639, 464.5}},
      {"LettersAreZero", {-20, -30, 639, 464}, std::nullopt, {{0, "abc"}, {3, "12e"}}, true,
       {"abc", "-30.00", "639.00", "12e"}, Window{0, -30, 639, 0}},
      {"EqualXAfterRoundingIsRefused", {0, 0, 639, 464}, Rect{0, 0, 319, 232}, {{2, "0.4"}}, false, {}, {}},
      {"EqualYIsRefused", {0, 0, 639, 464}, std::nullopt, {{1, "464"}}, false, {}, {}},
      {"BeyondSixteenBitsIsRefused", {0, 0, 639, 464}, std::nullopt, {{2, "40000"}}, false, {}, {}},
      {"WidthBeyondSixteenBitsIsRefused", {0, 0, 639, 464}, std::nullopt, {{0, "-20000"}, {2, "20000"}}, false, {},
       {}},
  };
  return cases;
}

class WorldTest : public ::testing::TestWithParam<WorldCase> {};

TEST_P(WorldTest, StoresTheWindowOrRefusesIt) {
  const WorldCase& c = GetParam();
  // The stored window seeds the first records of the new drawing.
  const auto [x1, y1, x2, y2] = c.stored;
  const Records before = Join({test::NewDrawingRecords(x1, y1, x2, y2), Line(10, 10, 300, 200)});
  const fs::path dir = DrawingDirectory(std::string("world_") + c.name, before);
  // Edited before EditRun, so LoadDialogs reads the changed dialog.
  if (c.letters) LettersInWorldBoxes(dir);
  std::string tape = "wait 300\n";
  for (const auto& [box, text] : c.edits) tape += Retype(box, text);
  // Enter closes the WORLD dialog; kAnswerMessages then answers an error box when the window is
  // refused.
  EditRun run(dir, tape + "key enter\nwait 700\n" + kAnswerMessages);
  WorldWindow& w = run.drawing().Window();
  if (c.zoom) {
    // The zoom is applied after opening and then redrawn, so WORLD starts from a screen showing
    // the zoom.
    ASSERT_TRUE(w.SetMapWindow(c.zoom->left, c.zoom->top, c.zoom->right, c.zoom->bottom));
    ASSERT_TRUE(run.drawing().Redraw());
  }
  const Rect mapBefore = w.MapWindow();
  // A non-zero pattern, so the check below can see WORLD set it back to 0.
  run.drawing().Attributes().LinePattern = 0x1234;
  run.Run(&EditCommands::SetWorld);

  // A refusal must leave everything as it was: file bytes, stored window and map window.
  if (!c.result) {
    EXPECT_EQ(run.lines()[1], "Error:");
    EXPECT_EQ(run.lines()[2], DialogServices::CentreLine("This world window"));
    EXPECT_EQ(test::ReadBytes(dir / "test.drw"), test::RecordBytes(before));
    EXPECT_EQ((Window{w.Stored().x1, w.Stored().y1, w.Stored().x2, w.Stored().y2}), c.stored);
    EXPECT_EQ(w.MapWindow(), mapBefore);
    return;
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(run.lines()[i + 2], c.lines[static_cast<std::size_t>(i)]) << "line " << i + 2;
  EXPECT_EQ(run.lines()[6], kPressed);
  const auto [r1, s1, r2, s2] = *c.result;
  // Only the first two records change, to the window pair; every item record after them stays the
  // same.
  Records after = before;
  after[0] = Point(codes::kWindow, r1, s1);
  after[1] = Point(codes::kWindow2, r2, s2);
  EXPECT_EQ(test::ReadBytes(dir / "test.drw"), test::RecordBytes(after));
  EXPECT_EQ((Window{w.Stored().x1, w.Stored().y1, w.Stored().x2, w.Stored().y2}), *c.result);
  // The map window follows the new stored window, which drops any zoom set earlier (DropsAZoom).
  EXPECT_EQ(w.MapWindow(), w.RoundedWindow(r1, s1, r2, s2));
  EXPECT_EQ(run.drawing().Attributes().LinePattern, 0);
  ExpectFreshRedraw(dir, run.fixture().machine.screen);
}

INSTANTIATE_TEST_SUITE_P(Edit, WorldTest, ::testing::ValuesIn(WorldCases()),
                         [](const ::testing::TestParamInfo<WorldCase>& world) { return std::string(world.param.name); });

// Whatever step of WORLD the disk fails at, the window in use is the one the file holds.
TEST(WorldDiskTest, TheWindowInUseAgreesWithTheFile) {
  const Records before = Join({test::NewDrawingRecords(), Line(10, 10, 300, 200)});
  bool reachedTheEnd = false;
  for (long failAt = 1; failAt < 50 && !reachedTheEnd; ++failAt) {
    SCOPED_TRACE(failAt);
    const fs::path dir = DrawingDirectory("world_disk", before);
    PosixFileSystem disk(dir.string());
    test::FaultInjectingFileSystem failing(disk, 0);
    // X1 is retyped to -100, so a completed WORLD writes a window that differs from the stored
    // one.
    EditRun run(dir, "wait 300\n" + Retype(0, "-100") + "key enter\nwait 700\n" + kAnswerMessages, &failing);
    failing.FailFromNow(failAt);
    run.Run(&EditCommands::SetWorld);
    reachedTheEnd = !failing.Failed();

    const auto bytes = test::ReadBytes(dir / "test.drw");
    // Asserted first so the two copy_n calls below stay inside bytes.
    ASSERT_GE(bytes.size(), 2 * DrawRecord::kSize);
    DrawRecord first, second;
    std::copy_n(bytes.begin(), DrawRecord::kSize, first.bytes.begin());
    std::copy_n(bytes.begin() + DrawRecord::kSize, DrawRecord::kSize, second.bytes.begin());
    const WorldWindow& w = run.drawing().Window();
    // Either window may be in the file after a failure, but memory must hold the same one.
    EXPECT_EQ((Window{w.Stored().x1, w.Stored().y1, w.Stored().x2, w.Stored().y2}), (Window{first.X(), first.Y(), second.X(), second.Y()}));
    EXPECT_EQ(w.MapWindow(), w.RoundedWindow(first.X(), first.Y(), second.X(), second.Y()));
    EXPECT_TRUE(first.HasCode(codes::kWindow) && second.HasCode(codes::kWindow2));
    const auto items = test::RecordBytes(before);
    // Whatever step fails, the records after the window pair must be untouched.
    EXPECT_EQ(std::vector(bytes.begin() + 2 * DrawRecord::kSize, bytes.end()),
              std::vector(items.begin() + 2 * DrawRecord::kSize, items.end()));
  }
  EXPECT_TRUE(reachedTheEnd) << "WORLD takes more disk operations than the walk tried";
}

TEST(WorldTextTest, TwoDecimalsWithoutBlanksInFront) {
  const std::pair<double, const char*> cases[] = {
      {639, "639.00"}, {-50, "-50.00"}, {12.3456, "12.35"}, {0, "0.00"}, {-0.25, "-0.25"},
      {0.005, "0.01"}, {999999.999, "1000000.00"}, {-32768, "-32768.00"}, {123456789012.5, "123456789012.50"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(EditCommands::WorldText(value), text) << value;
}

// Only spaces count as blanks: a tab stops the trim, inner and trailing spaces are kept, and all
// blanks give an empty string.
TEST(TrimLeadingBlanksTest, RemovesOnlyTheBlanksInFront) {
  const std::pair<const char*, const char*> cases[] = {
      {"   12.00", "12.00"}, {"a b ", "a b "}, {" \tx", "\tx"}, {"    ", ""}, {"", ""},
  };
  for (const auto& [text, trimmed] : cases) {
    ShortString<30> s = text;
    TrimLeadingBlanks(s);
    EXPECT_EQ(s, trimmed) << '"' << text << '"';
  }
}

// --- the EDIT menu ------------------------------------------------------------------------

// The menu in the whole program: UNDO from the menu cuts the line just drawn, and
// WORLD left as shown rewrites the same window.
TEST(EditMenuTest, UndoAndWorldFromTheMenu) {
  // The whole program runs from dir with its data in dir/data, where it saves noname.drw.
  const fs::path dir = test::FreshDirectory("edit_menu"), data = dir / "data";
  fs::copy(LINEWORK_BUILD_DIR "/data", data);
  const std::string tape =
      "wait 100\nkey space\nwait 900\nclick 380 283\nwait 500\nclick 270 313\nwait 600\n"
      // DRAW, LINE from viewport (100, 100) to (300, 100), MAINMENU.
      "click 499 414\nwait 2000\nclick 442 311\nwait 2000\nclick 121 115\nwait 100\nmove 321 115\nwait 100\n"
      "click 321 115\nwait 100\nshift down\nwait 100\nshift up\nwait 500\nclick 250 311\nwait 2000\n"
      // EDIT, UNDO, WORLD with Enter, MAINMENU.
      "click 427 414\nwait 2000\nclick 357 396\nwait 2000\nclick 445 396\nwait 2000\nkey enter\nwait 2000\n"
      "click 533 396\nwait 2000\n";
  std::ostringstream out, err;
  // The replay returns 0, and its last output line must report that the tape ran out rather than a
  // fatal stop.
  ASSERT_EQ(test::ReplayText(dir, data, tape, out, err), 0) << err.str();
  EXPECT_TRUE(test::LastLine(out.str()).starts_with("replay: tape-end")) << out.str();
  // The saved drawing must be exactly a new drawing: UNDO cut the line just drawn, and WORLD
  // rewrote the same window.
  EXPECT_EQ(test::ReadBytes(data / "noname.drw"), test::RecordBytes(test::NewDrawingRecords()));
}

// A command the main, EDIT or VIEW menu does not know, in an edited menu file, is
// the program's fatal stop.
TEST(MenuCommandTest, AnUnknownCommandIsTheFatalStop) {
  struct Case {
    const char* command;
    const char* renamed;
    const char* clicks;  // from the main menu
  };
  const Case cases[] = {
      {"UNDO", "REDO", "click 427 414\nwait 2000\nclick 357 396\nwait 2000\n"},
      {"WORLD", "GLOBE", "click 427 414\nwait 2000\nclick 445 396\nwait 2000\n"},
      {"ZOOMIN", "ZOOMTO", "click 571 414\nwait 2000\nclick 445 396\nwait 2000\n"},
      {"ZOOMOUT", "ZOOMOFF", "click 571 414\nwait 2000\nclick 357 396\nwait 2000\n"},
      {"EDIT", "ALTER", "click 427 414\nwait 2000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const fs::path dir = test::FreshDirectory(std::string("edit_unknown_") + c.command), data = dir / "data";
    fs::copy(LINEWORK_BUILD_DIR "/data", data);
    std::string menus;
    {
      std::ifstream in(data / "menus.");
      menus.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The newlines on both sides make the search match only a whole line equal to the command; the
    // first such line is renamed, and the assert stops the test if there is none.
    const std::string from = std::string("\n") + c.command + "\n";
    const auto at = menus.find(from);
    ASSERT_NE(at, std::string::npos);
    menus.replace(at, from.size(), std::string("\n") + c.renamed + "\n");
    test::WriteFile(data / "menus.", menus);
    std::ostringstream out, err;
    // The same start-up clicks as EditMenuTest reach the main menu; c.clicks then picks the
    // renamed entry, and for EDIT that entry is itself the unknown command.
    const std::string tape =
        std::string("wait 100\nkey space\nwait 900\nclick 380 283\nwait 500\nclick 270 313\nwait 600\n") + c.clicks;
    // The replay still returns 0 on the fatal stop; the crash banner and the last output line show
    // how the program ended.
    ASSERT_EQ(test::ReplayText(dir, data, tape, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("*** Fatal Crash ***"), std::string::npos);
    EXPECT_TRUE(test::LastLine(out.str()).starts_with("replay: fatal at")) << out.str();
  }
}

}  // namespace
}  // namespace lw
