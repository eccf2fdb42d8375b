// The data files the build puts in data/: menus., Dialogs, every icon file and
// opening.scn.
// They are read back here with a parser of our own, so a mistake in the files is
// caught even if the program's loader would let it through.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/Fonts.h"
#include "graphics/Graphics.h"

namespace lw {
namespace {

// Ends with a slash so that file names can be appended directly.
const std::string kDataDir = std::string(LINEWORK_BUILD_DIR) + "/data/";

// Reads the whole file as bytes. A file that cannot be opened yields an empty vector, so the size
// checks that follow fail.
std::vector<std::uint8_t> DataFile(const std::string& name) {
  std::ifstream in(kDataDir + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// --- menus. ------------------------------------------------------------------------

struct Item {
  // x and y are offsets from the menu's corner, as IconBorder and LabelBox add them to m.x and
  // m.y.
  std::string icon, label, command, help;
  int x = 0, y = 0;
};
struct Menu {
  int x = 0, y = 0, width = 0, height = 0;
  std::string title;
  std::vector<Item> items;
};

// Skips lines up to each "menu:". It then reads position, size and title, and skips one line. Each
// item begins with a line that is not "nochoice:", followed by icon, label, command, an x y pair
// and help, and one more skipped line. The order must match the file line for line.
std::vector<Menu> ReadMenus() {
  std::ifstream in(kDataDir + "menus.");
  std::vector<Menu> menus;
  std::string line;
  // Reports a failure when the file ends inside a menu. The `in &&` test below then ends the item
  // loop.
  auto next = [&] {
    if (!std::getline(in, line)) ADD_FAILURE() << "menus. ends inside a menu";
    return line;
  };
  // Parses two integers from the next line and prints that line if either is missing.
  auto pair = [&](int& a, int& b) { EXPECT_TRUE(std::istringstream(next()) >> a >> b) << line; };
  while (std::getline(in, line)) {
    if (line != "menu:") continue;
    Menu& m = menus.emplace_back();
    pair(m.x, m.y);
    pair(m.width, m.height);
    m.title = next();
    next();
    while (in && next() != "nochoice:") {
      Item& item = m.items.emplace_back();
      item.icon = next();
      item.label = next();
      item.command = next();
      pair(item.x, item.y);
      item.help = next();
      next();
    }
  }
  return menus;
}

// Font 0 is 8 pixels a character, as the dialog part below states.
constexpr int kCharWidth = 8;
const std::string kPrompt = "Press right button on icons for help.";

// Corners are inclusive, so boxes that only share an edge pixel overlap: {0,0,5,5} and {5,5,9,9}
// meet at (5,5).
struct Box {
  int x1, y1, x2, y2;  // inclusive
  bool Overlaps(Box const& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  Box Grown(int by) const { return {x1 - by, y1 - by, x2 + by, y2 + by}; }
};
std::ostream& operator<<(std::ostream& out, Box const& b) {
  return out << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}
// The 40 x 40 icon covers offsets 0..39, and its border lies one pixel outside it, at -1 and 40,
// on each side.
Box IconBorder(Menu const& m, Item const& i) { return {m.x + i.x - 1, m.y + i.y - 1, m.x + i.x + 40, m.y + i.y + 40}; }
// An 8-row strip from 45 to 52 below the icon's top, 8 pixels per character. A 4-character label
// runs from x to x + 31.
Box LabelBox(Menu const& m, Item const& i) {
  const int width = kCharWidth * static_cast<int>(i.label.size());
  return {m.x + i.x, m.y + i.y + 45, m.x + i.x + width - 1, m.y + i.y + 52};
}

// Compares each menu's commands, in file order, with the expected lists below.
TEST(Assets, MenusHoldTheFiveMenusWithTheirCommandsInOrder) {
  const std::vector<std::vector<std::string>> expected{
      {"FILE", "EDIT", "DRAW", "VIEW"},
      {"OPEN", "SAVE", "CLOSE", "NEW", "EXIT", "MAINMENU"},
      {"UNDO", "WORLD", "MAINMENU"},
      {"MAINMENU", "CIRCLE", "CIRCLEFILL", "LINE", "BOX", "BAR", "POLYGON", "POLYFILL", "TEXT", "PATTERN", "COLOR",
       "LINESTYLE"},
      {"ZOOMOUT", "ZOOMIN", "MAINMENU"},
  };
  const std::vector<Menu> menus = ReadMenus();
  ASSERT_EQ(menus.size(), expected.size());
  for (std::size_t m = 0; m < menus.size(); ++m) {
    std::vector<std::string> commands;
    for (Item const& item : menus[m].items) commands.push_back(item.command);
    EXPECT_EQ(commands, expected[m]) << "menu " << m;
  }
  // The menus and the opening share these icons; each command keeps one picture.
  EXPECT_EQ(menus[0].items[0].icon, "file.blk");
  EXPECT_EQ(menus[0].items[1].icon, "edit.blk");
  EXPECT_EQ(menus[0].items[3].icon, "view.blk");
  EXPECT_EQ(menus[3].items[7].icon, "polyfill.blk");
  // Every MAINMENU item in any menu uses main.blk.
  for (Menu const& m : menus) {
    for (Item const& item : m.items) {
      if (item.command == "MAINMENU") {
        EXPECT_EQ(item.icon, "main.blk");
      }
    }
  }
}

// Rows above 16 are kept free. The DRAW menu, index 3, must end by row 450, the others by 479.
TEST(Assets, MenuWindowsStayOnScreenAndClearOfTheTitleAndDrawPanel) {
  const std::vector<Menu> menus = ReadMenus();
  ASSERT_EQ(menus.size(), 5u);
  for (std::size_t i = 0; i < menus.size(); ++i) {
    Menu const& m = menus[i];
    SCOPED_TRACE(m.title);
    EXPECT_GE(m.x, 0);
    EXPECT_LE(m.x + m.width, 639);
    EXPECT_GE(m.y, 16);
    EXPECT_LE(m.y + m.height, i == 3 ? 450 : 479);
    // The screen under the window must fit the shared 65528-byte save buffer.
    EXPECT_LE(6 + 4 * ((m.width + 1 + 7) / 8) * (m.height + 1), 65528);
    // The title plus 8 pixels of margin must fit the window's width.
    EXPECT_LE(kCharWidth * static_cast<int>(m.title.size()), m.width - 8);
  }
}

// Strip text starts 15 pixels in and must end 4 pixels before the right edge. The 37-character
// prompt needs 15 + 296 = 311 <= width - 4, so every menu is at least 315 wide.
TEST(Assets, MenuTextsFitTheirFieldsAndTheStatusStrip) {
  for (Menu const& m : ReadMenus()) {
    auto fitsStrip = [&](std::string const& text) { return 15 + kCharWidth * static_cast<int>(text.size()) <= m.width - 4; };
    EXPECT_TRUE(fitsStrip(kPrompt)) << m.title;
    for (Item const& item : m.items) {
      SCOPED_TRACE(item.command);
      EXPECT_TRUE(fitsStrip(item.help)) << item.help;
      EXPECT_LE(item.help.size(), 80u);
      EXPECT_FALSE(item.help.empty());
      EXPECT_LE(item.label.size(), 20u);
      EXPECT_LE(item.icon.size(), 12u);
      // Icon file names may hold no capital letters.
      EXPECT_TRUE(std::none_of(item.icon.begin(), item.icon.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
    }
  }
}

// The inner area leaves 16 rows at the top and 15 at the bottom for the strips.
TEST(Assets, IconsAndLabelsSitBetweenTheStripsWithoutTouching) {
  for (Menu const& m : ReadMenus()) {
    SCOPED_TRACE(m.title);
    const Box inside{m.x + 1, m.y + 16, m.x + m.width - 1, m.y + m.height - 15};  // between title and status strips
    for (std::size_t i = 0; i < m.items.size(); ++i) {
      Item const& a = m.items[i];
      SCOPED_TRACE(a.command);
      for (Box const& box : {IconBorder(m, a), LabelBox(m, a)}) {
        EXPECT_TRUE(box.x1 >= inside.x1 && box.x2 <= inside.x2 && box.y1 >= inside.y1 && box.y2 <= inside.y2);
      }
      // Every ordered pair is visited, so a label against another item's icon is checked from both
      // sides.
      for (std::size_t j = 0; j < m.items.size(); ++j) {
        if (i == j) continue;
        Item const& b = m.items[j];
        EXPECT_FALSE(IconBorder(m, a).Overlaps(IconBorder(m, b))) << b.command;
        EXPECT_FALSE(LabelBox(m, a).Overlaps(LabelBox(m, b))) << b.command;
        EXPECT_FALSE(LabelBox(m, a).Overlaps(IconBorder(m, b))) << b.command;
      }
    }
  }
}

// --- Dialogs -------------------------------------------------------------------------

enum class Kind { kTextBox, kButton, kToggle, kPlain };

// Only the fields of its own kind are read for a control; the rest keep their defaults.
struct Control {
  Kind kind = Kind::kPlain;
  std::string text, value, help;
  int x = 0, y = 0;
  int size = 1, font = 0, colour = 0;  // PLAIN
  int maxLength = 0, visible = 0;      // TEXTBOX
  bool numbersOnly = false;            // TEXTBOX
  int width = 0, height = 0;           // BUTTON
};
struct Dialog {
  int x = 0, y = 0, width = 0, height = 0, iconMenu = 0, iconItem = 0;
  std::vector<Control> controls;  // control i is controls[i - 1]
};
struct DialogFile {
  std::vector<Dialog> dialogs;
  bool ended = false;  // the ENDFILE line was reached
};

// Strict on purpose: keywords and flags must be whole lines, number lines must start
// with their numbers, and the file must end with ENDFILE.
DialogFile ReadDialogs() {
  std::ifstream in(kDataDir + "Dialogs");
  DialogFile file;
  bool broken = false;
  std::string line;
  // After the first failure it returns an empty line every time, so the parse stops without
  // reading on and reports the failure once.
  auto text = [&]() -> std::string const& {
    if (!broken && !std::getline(in, line)) {
      ADD_FAILURE() << "Dialogs ends inside dialog " << file.dialogs.size();
      broken = true;
    }
    if (broken) line.clear();
    return line;
  };
  // Parses the listed integers from one line in order. Text after them is allowed, and a missing
  // number fails with the line shown.
  auto numbers = [&](std::initializer_list<int*> out) {
    std::istringstream fields(text());
    for (int* n : out) EXPECT_TRUE(fields >> *n) << "not a number line: \"" << line << "\"";
  };
  // Each dialog has three number lines (position, size, icon menu and item), then a skipped line,
  // then controls up to ENDBOX. The loop stops at ENDFILE or once the parse is broken.
  while (!broken) {
    if (text() == "ENDFILE") {
      file.ended = true;
      break;
    }
    Dialog& d = file.dialogs.emplace_back();
    numbers({&d.x, &d.y});
    numbers({&d.width, &d.height});
    numbers({&d.iconMenu, &d.iconItem});
    text();
    for (std::string keyword = text(); !broken && keyword != "ENDBOX"; keyword = text()) {
      Control& c = d.controls.emplace_back();
      // PLAIN: text, x y, size, font, colour, each number on its own line.
      if (keyword == "PLAIN") {
        c.kind = Kind::kPlain;
        c.text = text();
        numbers({&c.x, &c.y});
        numbers({&c.size});
        numbers({&c.font});
        numbers({&c.colour});
      } else if (keyword == "TOGGLE") {
        c.kind = Kind::kToggle;
        c.text = text();
        c.value = text();
        numbers({&c.x, &c.y});
        text();
        c.help = text();
      } else if (keyword == "TEXTBOX") {
        c.kind = Kind::kTextBox;
        c.text = text();
        c.value = text();
        text();
        numbers({&c.x, &c.y});
        numbers({&c.maxLength});
        numbers({&c.visible});
        c.numbersOnly = text() == "VALUE";
        c.help = text();
      } else if (keyword == "BUTTON") {
        c.kind = Kind::kButton;
        c.text = text();
        c.value = text();
        numbers({&c.x, &c.y});
        numbers({&c.width, &c.height});
        c.help = text();
      } else {
        ADD_FAILURE() << "dialog " << file.dialogs.size() << ": \"" << keyword << "\" is no keyword";
        broken = true;
      }
    }
  }
  return file;
}

// Flags a missing ENDFILE or a wrong count but still returns what was parsed. Tests that index a
// fixed dialog therefore assert the size first.
std::vector<Dialog> Dialogs() {
  DialogFile file = ReadDialogs();
  EXPECT_TRUE(file.ended);
  EXPECT_EQ(file.dialogs.size(), 11u);
  return file.dialogs;
}

// PLAIN lines the program fills at run time, with the longest text each gets: the
// drawing's name, a message title ("Info:", "Error:", "Notice", "Warning") and the
// four message lines, already centred with blanks.
struct CallerText {
  int dialog, line;
  std::size_t length;
};
constexpr std::array<CallerText, 6> kCallerTexts{
    {{6, 3, 20}, {11, 1, 12}, {11, 2, 20}, {11, 3, 20}, {11, 4, 20}, {11, 5, 20}}};

// Uses a run of 'W's of the caller's longest length only when that is longer than the file's own
// text.
std::string ShownText(int dialog, int line, Control const& c) {
  for (CallerText const& t : kCallerTexts) {
    if (t.dialog == dialog && t.line == line && t.length > c.text.size()) return std::string(t.length, 'W');
  }
  return c.text;
}

// Where a PLAIN text lands relative to the dialog: its text cell and, since stroked
// glyphs may reach outside it, every pixel it inks.
std::optional<Box> PlainBox(Control const& c, std::string const& text) {
  // Empty text draws nothing and so takes no room.
  if (text.empty()) return std::nullopt;
  const FontScale scale = ScaleFor(c.font, c.size);
  // Starts from the text cell, TextWidthPixels wide and scale.height tall, before widening it by
  // the inked pixels.
  Box box{c.x, c.y, c.x + TextWidthPixels(scale, text) - 1, c.y + scale.height - 1};
  auto screen = std::make_unique<Framebuffer>();
  Graphics g(*screen);
  g.InitGraph();
  g.SetTextStyle(c.font, kHorizDir, c.size);
  g.SetTextJustify(kLeftText, kTopText);
  g.SetColor(kWhite);
  // Draws the text 100 pixels in from the corner, so glyphs reaching up or left still land on the
  // screen.
  constexpr int kAt = 100;
  g.OutTextXY(kAt, kAt, text);
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    for (int x = 0; x < Framebuffer::kWidth; ++x) {
      // Each inked pixel widens the box after shifting back to the control's origin. A pixel at
      // (98, 103) gives x1 = c.x - 2 if that is further left.
      if (screen->At(x, y) == 0) continue;
      box = {std::min(box.x1, c.x + x - kAt), std::min(box.y1, c.y + y - kAt), std::max(box.x2, c.x + x - kAt),
             std::max(box.y2, c.y + y - kAt)};
    }
  }
  return box;
}

// What a control draws and where a click finds it, relative to the dialog's corner,
// as the dialog runner lays them out (font 0: 8 pixels a character).
struct Parts {
  std::vector<Box> drawn;
  std::optional<Box> hit;
  // The drawn boxes with the click box added, if there is one.
  std::vector<Box> All() const {
    std::vector<Box> all = drawn;
    if (hit) all.push_back(*hit);
    return all;
  }
};
// Coordinates are relative to the dialog, and tw is the label width at 8 pixels a character. For a
// text box with tw = 40 and visible = 20, the field spans x + 45 to x + 220, but clicks reach x +
// 245.
Parts PartsOf(int dialog, int line, Control const& c) {
  const int x = c.x, y = c.y, tw = kCharWidth * static_cast<int>(c.text.size());
  Parts parts;
  switch (c.kind) {
    case Kind::kPlain:
      if (auto box = PlainBox(c, ShownText(dialog, line, c))) parts.drawn.push_back(*box);
      break;
    case Kind::kButton:  // the black outline lies one pixel outside
      parts.drawn.push_back({x - 1, y - 1, x + c.width + 1, y + c.height + 1});
      parts.hit = Box{x, y, x + c.width, y + c.height};
      break;
    case Kind::kTextBox:  // the click area is vis * 10 wide, the field vis * 8 + 15
      if (tw > 0) parts.drawn.push_back({x, y + 5, x + tw - 1, y + 12});
      parts.drawn.push_back({x + tw + 5, y, x + tw + c.visible * 8 + 20, y + 15});
      parts.hit = Box{x + tw + 5, y, x + tw + c.visible * 10 + 5, y + 15};
      break;
    case Kind::kToggle:  // box, label and the focus mark around the label
      parts.drawn.push_back({x, y, x + 15 + tw, y + 12});
      parts.hit = Box{x, y, x + 10, y + 10};
      break;
  }
  return parts;
}

// Each dialog holds at most 12 controls and at least one button.
TEST(Assets, DialogsHoldElevenBoxesOfAtMostTwelveControlsThenENDFILE) {
  const std::vector<Dialog> dialogs = Dialogs();
  for (std::size_t d = 0; d < dialogs.size(); ++d) {
    SCOPED_TRACE("dialog " + std::to_string(d + 1));
    std::vector<Control> const& controls = dialogs[d].controls;
    EXPECT_LE(controls.size(), 12u);
    // Only a button (or Enter in a text box) ends a dialog, and a box needs a way out.
    EXPECT_TRUE(
        std::any_of(controls.begin(), controls.end(), [](Control const& c) { return c.kind == Kind::kButton; }));
  }
}

TEST(Assets, DialogsHaveTheControlsTheProgramUsesAtTheirLines) {
  struct Lines {
    int dialog;
    std::vector<int> lines;
    Kind kind;
  };
  // Besides the lines the program reads, each question has its way out (Cancel, Stay;
  // in the EXIT question it comes first, so that the focus starts on it).
  const std::vector<Lines> expected{
      {1, {1}, Kind::kPlain},  {1, {2}, Kind::kTextBox},  {1, {3, 4}, Kind::kButton},
      {2, {1}, Kind::kPlain},  {2, {2}, Kind::kTextBox},  {2, {3, 4}, Kind::kButton},
      {3, {1, 2}, Kind::kPlain},  {3, {3, 4, 5}, Kind::kButton},
      {4, {1}, Kind::kPlain},  {4, {2, 5, 6, 7, 8}, Kind::kTextBox},  {4, {3, 4}, Kind::kButton},
      {5, {1, 2}, Kind::kButton},  {5, {3}, Kind::kPlain},
      {6, {1, 2, 3}, Kind::kPlain},  {6, {4, 5, 6}, Kind::kButton},
      {8, {1}, Kind::kPlain},  {8, {2, 3, 4, 5, 6}, Kind::kButton},
      {9, {1}, Kind::kPlain},  {9, {2, 3, 4, 5}, Kind::kTextBox},  {9, {6}, Kind::kButton},
      {10, {1, 2, 3, 4, 5}, Kind::kPlain},  {10, {6, 7}, Kind::kButton},
      {11, {1, 2, 3, 4, 5}, Kind::kPlain},  {11, {6}, Kind::kButton},
  };
  const std::vector<Dialog> dialogs = Dialogs();
  ASSERT_EQ(dialogs.size(), 11u);
  for (Lines const& e : expected) {
    for (int line : e.lines) {
      std::vector<Control> const& controls = dialogs[static_cast<std::size_t>(e.dialog - 1)].controls;
      // Stops the test if a dialog has fewer controls than the line being checked.
      ASSERT_LE(static_cast<std::size_t>(line), controls.size()) << "dialog " << e.dialog << " line " << line;
      EXPECT_EQ(controls[static_cast<std::size_t>(line - 1)].kind, e.kind) << "dialog " << e.dialog << " line " << line;
    }
  }

  // File names take 20 characters (the text may grow to one past its maximum
  // length) and show whole; world values are numbers such as -12345.67.
  struct Field {
    int dialog, line;
    bool numbersOnly;
    int characters;
  };
  // characters is maxLength + 1: a maximum length of 19 gives 20 characters, which the visible
  // width must cover.
  const std::vector<Field> fields{{1, 2, false, 20}, {2, 2, false, 20}, {4, 2, false, 20}, {4, 5, true, 12},
                                  {4, 6, true, 12},  {4, 7, true, 12},  {4, 8, true, 12},  {9, 2, true, 12},
                                  {9, 3, true, 12},  {9, 4, true, 12},  {9, 5, true, 12}};
  for (Field const& f : fields) {
    SCOPED_TRACE("dialog " + std::to_string(f.dialog) + " line " + std::to_string(f.line));
    Control const& c = dialogs[static_cast<std::size_t>(f.dialog - 1)].controls.at(static_cast<std::size_t>(f.line - 1));
    EXPECT_EQ(c.numbersOnly, f.numbersOnly);
    EXPECT_EQ(c.maxLength + 1, f.characters);
    EXPECT_GE(c.visible, f.characters);
  }
}

// A save-buffer example: width 300 and height 200 need 6 + 4 * 38 * 201 = 30558 bytes.
TEST(Assets, DialogWindowsLieOnScreenFitTheSaveBufferAndShowMenuIcons) {
  const std::vector<Menu> menus = ReadMenus();
  for (Dialog const& d : Dialogs()) {
    SCOPED_TRACE("dialog at " + std::to_string(d.x) + "," + std::to_string(d.y));
    EXPECT_GE(d.x, 0);
    EXPECT_GE(d.y, 0);
    EXPECT_LE(d.x + d.width, 639);
    EXPECT_LE(d.y + d.height, 479);
    EXPECT_LE(6 + 4 * ((d.width + 1 + 7) / 8) * (d.height + 1), 65528);
    // ASSERT, since iconMenu indexes menus a few lines below.
    ASSERT_GE(d.iconMenu, 1);
    ASSERT_LE(static_cast<std::size_t>(d.iconMenu), menus.size());
    EXPECT_GE(d.iconItem, 1);
    EXPECT_LE(static_cast<std::size_t>(d.iconItem), menus[static_cast<std::size_t>(d.iconMenu - 1)].items.size());
  }
}

TEST(Assets, DialogTextsFitTheirLinesButtonsAndTheHelpStrip) {
  for (Dialog const& d : Dialogs()) {
    for (Control const& c : d.controls) {
      SCOPED_TRACE(c.text);
      EXPECT_LE(c.text.size(), 20u);
      EXPECT_LE(c.value.size(), 30u);
      EXPECT_LE(c.help.size(), 50u);
      EXPECT_LE(kCharWidth * static_cast<int>(c.help.size()), d.width - 8) << c.help;
      // A control has help text exactly when it is not PLAIN.
      EXPECT_EQ(c.kind == Kind::kPlain, c.help.empty()) << "only a control that takes the focus shows help";
      if (c.kind == Kind::kPlain) {
        EXPECT_TRUE(c.font == 0 || c.font == 1 || c.font == 3 || c.font == 4);
        EXPECT_TRUE(c.size >= 1 && c.size <= 10);
        EXPECT_TRUE(c.colour >= 0 && c.colour < kWhite) << "white text on the white window";
      } else if (c.kind == Kind::kButton) {
        // The caption must leave 10 pixels of the button's width spare.
        EXPECT_LE(kCharWidth * static_cast<int>(c.text.size()), c.width - 10);
        EXPECT_GE(c.height, 17);  // the caption stands 5 pixels down, 6 when pressed
      } else if (c.kind == Kind::kTextBox) {
        EXPECT_GE(c.visible, 1);
        EXPECT_LE(c.maxLength + 1, 30) << "a dialog line keeps 30 characters";
      }
    }
  }
}

// Boxes are relative to the dialog's corner, so they are compared with 0..width and 0..height, not
// screen positions.
TEST(Assets, DialogControlsStayInTheirWindowClearOfTheIconAndTheHelpStrip) {
  const std::vector<Dialog> dialogs = Dialogs();
  for (std::size_t d = 0; d < dialogs.size(); ++d) {
    Dialog const& dialog = dialogs[d];
    const Box inside{3, 3, dialog.width - 3, dialog.height - 16};  // the help strip's line is at height - 14
    const Box icon{0, 0, 53, 53};                                   // the icon's frame ends at 50
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
      const int line = static_cast<int>(i + 1);
      for (Box const& b : PartsOf(static_cast<int>(d + 1), line, dialog.controls[i]).All()) {
        SCOPED_TRACE("dialog " + std::to_string(d + 1) + " line " + std::to_string(line));
        EXPECT_TRUE(b.x1 >= inside.x1 && b.y1 >= inside.y1 && b.x2 <= inside.x2 && b.y2 <= inside.y2) << b;
        EXPECT_FALSE(b.Overlaps(icon)) << b;
      }
    }
  }
}

TEST(Assets, DialogControlsKeepApartAndAwayFromTheOpeningPointer) {
  const std::vector<Dialog> dialogs = Dialogs();
  for (std::size_t d = 0; d < dialogs.size(); ++d) {
    Dialog const& dialog = dialogs[d];
    std::vector<Parts> parts;
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
      parts.push_back(PartsOf(static_cast<int>(d + 1), static_cast<int>(i + 1), dialog.controls[i]));
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
      SCOPED_TRACE("dialog " + std::to_string(d + 1) + " line " + std::to_string(i + 1));
      // The dialog opens with the pointer here, maybe with the button still held.
      if (parts[i].hit) {
        // Each click box, widened by 8 pixels, must miss the point (width - 30, 20). For a
        // 300-wide dialog that point is (270, 20).
        EXPECT_FALSE(parts[i].hit->Grown(8).Contains(dialog.width - 30, 20)) << *parts[i].hit;
      }
      // Clicks are matched in control order: an overlap would let one control take
      // another's click. Text boxes take clicks right of their field too.
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        for (Box const& a : parts[i].All()) {
          for (Box const& b : parts[j].All()) EXPECT_FALSE(a.Overlaps(b)) << a << " and line " << j + 1 << " " << b;
        }
      }
    }
  }
}

TEST(Assets, MessageLinesCentredOnTheirEleventhCharacterLookCentred) {
  const std::vector<Dialog> dialogs = Dialogs();
  ASSERT_EQ(dialogs.size(), 11u);
  Dialog const& message = dialogs[10];
  for (std::size_t line = 2; line <= 5; ++line) {
    Control const& c = message.controls.at(line - 1);
    EXPECT_EQ(c.font, 0);
    EXPECT_EQ(c.size, 1);
    // The point 11 characters in from x must lie within 4 pixels of the window's middle. For width
    // 240 that keeps x between 28 and 36.
    EXPECT_LE(std::abs(c.x + 11 * kCharWidth - message.width / 2), 4) << "line " << line;
  }
}

// --- image blocks ------------------------------------------------------------------

struct Block {
  // Points into a vector the caller keeps alive, and at is the block's offset within it.
  std::vector<std::uint8_t> const* bytes;
  std::size_t at;  // where the block starts
  // A little-endian 16-bit value stored one less than the size: bytes 39, 0 give a width of 40.
  int Width() const { return ((*bytes)[at] | (*bytes)[at + 1] << 8) + 1; }
  int Height() const { return ((*bytes)[at + 2] | (*bytes)[at + 3] << 8) + 1; }
  // Four size bytes, four planes of rows rounded up to whole bytes, and two bytes after them. At
  // 40 x 40 that is 6 + 4 * 5 * 40 = 806.
  std::size_t Size() const { return 6 + 4 * static_cast<std::size_t>((Width() + 7) / 8) * Height(); }
  // Each pixel row is stored as four plane rows in turn, with bit 7 as the leftmost pixel. Plane p
  // supplies bit p of the colour, so x = 10 reads bit 5 of byte 1 in each plane row.
  int Pixel(int x, int y) const {
    const int rowBytes = (Width() + 7) / 8;
    int colour = 0;
    for (int plane = 0; plane < 4; ++plane) {
      const std::uint8_t byte = (*bytes)[at + 4 + static_cast<std::size_t>((y * 4 + plane) * rowBytes + x / 8)];
      colour |= ((byte >> (7 - x % 8)) & 1) << plane;
    }
    return colour;
  }
};

std::set<std::string> IconFileNames() {
  // Six fixed names plus every icon the menus name. The set drops the names they share.
  std::set<std::string> names{"edit.blk", "discard.blk", "file.blk", "polyfill.blk", "view.blk", "main.blk"};
  for (Menu const& m : ReadMenus()) {
    for (Item const& item : m.items) names.insert(item.icon);
  }
  return names;
}

TEST(Assets, EveryIconFileHoldsFourDrawnFramesOfFortyByForty) {
  for (std::string const& name : IconFileNames()) {
    SCOPED_TRACE(name);
    const std::vector<std::uint8_t> bytes = DataFile(name);
    // Four frames of 806 bytes, 3224 in all.
    ASSERT_EQ(bytes.size(), 3224u);
    int changes = 0;  // bytes that differ from frame 1 in later frames
    for (std::size_t f = 0; f < 4; ++f) {
      const Block block{&bytes, f * 806};
      EXPECT_EQ(block.Width(), 40);
      EXPECT_EQ(block.Height(), 40);
      EXPECT_EQ(bytes[f * 806 + 804], 0);
      EXPECT_EQ(bytes[f * 806 + 805], 0);
      // Counts bytes in frames 2 to 4 that differ from the same byte of frame 1. Frame 1 compares
      // with itself and adds nothing.
      for (std::size_t i = 4; i < 804; ++i) changes += bytes[f * 806 + i] != bytes[i];
    }
    // Frame 1 shows a picture on the white menu ground, and the frames animate.
    const Block first{&bytes, 0};
    int drawn = 0;
    for (int y = 0; y < 40; ++y) {
      // Colour 15 is the white ground, so at least 101 pixels must be drawn in some other colour.
      for (int x = 0; x < 40; ++x) drawn += first.Pixel(x, y) != 15;
    }
    EXPECT_GT(drawn, 100);
    EXPECT_GT(changes, 0);
  }
}

TEST(Assets, OpeningPictureFillsThreeSlotsAndLeavesTheIconPlacesBlack) {
  const std::vector<std::uint8_t> bytes = DataFile("opening.scn");
  // Three slots of 60000 bytes, each holding one block.
  ASSERT_EQ(bytes.size(), 180000u);
  struct Slot {
    int x, y, maxHeight;
  };
  // Each slot has its screen corner and the tallest block it may hold.
  const std::array<Slot, 3> slots{{{25, 20, 142}, {25, 162, 138}, {25, 300, 180}}};
  // Top-left corners of the 40 x 40 icon squares, whose pixels must stay colour 0.
  const std::array<std::array<int, 2>, 6> iconCorners{{{30, 40}, {30, 160}, {30, 280}, {560, 40}, {560, 160}, {560, 280}}};
  int lit = 0;
  for (std::size_t s = 0; s < slots.size(); ++s) {
    SCOPED_TRACE(s);
    const Block block{&bytes, s * 60000};
    ASSERT_LE(block.Size(), 60000u);
    EXPECT_LE(block.Width(), 615);
    EXPECT_LE(block.Height(), slots[s].maxHeight);
    // From the block's last two bytes to the slot's end, every byte must be zero.
    EXPECT_TRUE(std::all_of(bytes.begin() + static_cast<long>(s * 60000 + block.Size() - 2),
                            bytes.begin() + static_cast<long>((s + 1) * 60000), [](std::uint8_t b) { return b == 0; }));
    for (int y = 0; y < block.Height(); ++y) {
      for (int x = 0; x < block.Width(); ++x) {
        // sx and sy place the pixel on the screen by the slot's corner.
        const int colour = block.Pixel(x, y), sx = slots[s].x + x, sy = slots[s].y + y;
        lit += colour != 0;
        for (auto const& corner : iconCorners) {
          if (sx >= corner[0] && sx < corner[0] + 40 && sy >= corner[1] && sy < corner[1] + 40) {
            ASSERT_EQ(colour, 0) << "at " << sx << "," << sy;
          }
        }
      }
    }
  }
  // More than 5000 non-black pixels across the three slots keep the picture from being blank.
  EXPECT_GT(lit, 5000);
}

}  // namespace
}  // namespace lw
