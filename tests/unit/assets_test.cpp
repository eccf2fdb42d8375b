// The data files the build puts in data/: menus., every icon file and opening.scn.
// They are read back here with a parser of our own, so a mistake in the files is
// caught even if the program's loader would let it through.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace lw {
namespace {

const std::string kDataDir = std::string(LINEWORK_BUILD_DIR) + "/data/";

std::vector<std::uint8_t> DataFile(const std::string& name) {
  std::ifstream in(kDataDir + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// --- menus. ------------------------------------------------------------------------

struct Item {
  std::string icon, label, command, help;
  int x = 0, y = 0;
};
struct Menu {
  int x = 0, y = 0, width = 0, height = 0;
  std::string title;
  std::vector<Item> items;
};

std::vector<Menu> ReadMenus() {
  std::ifstream in(kDataDir + "menus.");
  std::vector<Menu> menus;
  std::string line;
  auto next = [&] {
    if (!std::getline(in, line)) ADD_FAILURE() << "menus. ends inside a menu";
    return line;
  };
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

constexpr int kCharWidth = 8;
const std::string kPrompt = "Press right button on icons for help.";

struct Box {
  int x1, y1, x2, y2;  // inclusive
  bool Overlaps(Box const& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
};
Box IconBorder(Menu const& m, Item const& i) { return {m.x + i.x - 1, m.y + i.y - 1, m.x + i.x + 40, m.y + i.y + 40}; }
Box LabelBox(Menu const& m, Item const& i) {
  const int width = kCharWidth * static_cast<int>(i.label.size());
  return {m.x + i.x, m.y + i.y + 45, m.x + i.x + width - 1, m.y + i.y + 52};
}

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
  for (Menu const& m : menus) {
    for (Item const& item : m.items) {
      if (item.command == "MAINMENU") {
        EXPECT_EQ(item.icon, "main.blk");
      }
    }
  }
}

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
    EXPECT_LE(kCharWidth * static_cast<int>(m.title.size()), m.width - 8);
  }
}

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
      EXPECT_TRUE(std::none_of(item.icon.begin(), item.icon.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
    }
  }
}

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

// --- image blocks ------------------------------------------------------------------

struct Block {
  std::vector<std::uint8_t> const* bytes;
  std::size_t at;  // where the block starts
  int Width() const { return ((*bytes)[at] | (*bytes)[at + 1] << 8) + 1; }
  int Height() const { return ((*bytes)[at + 2] | (*bytes)[at + 3] << 8) + 1; }
  std::size_t Size() const { return 6 + 4 * static_cast<std::size_t>((Width() + 7) / 8) * Height(); }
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
    ASSERT_EQ(bytes.size(), 3224u);
    int changes = 0;  // bytes that differ from frame 1 in later frames
    for (std::size_t f = 0; f < 4; ++f) {
      const Block block{&bytes, f * 806};
      EXPECT_EQ(block.Width(), 40);
      EXPECT_EQ(block.Height(), 40);
      EXPECT_EQ(bytes[f * 806 + 804], 0);
      EXPECT_EQ(bytes[f * 806 + 805], 0);
      for (std::size_t i = 4; i < 804; ++i) changes += bytes[f * 806 + i] != bytes[i];
    }
    // Frame 1 shows a picture on the white menu ground, and the frames animate.
    const Block first{&bytes, 0};
    int drawn = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) drawn += first.Pixel(x, y) != 15;
    }
    EXPECT_GT(drawn, 100);
    EXPECT_GT(changes, 0);
  }
}

TEST(Assets, OpeningPictureFillsThreeSlotsAndLeavesTheIconPlacesBlack) {
  const std::vector<std::uint8_t> bytes = DataFile("opening.scn");
  ASSERT_EQ(bytes.size(), 180000u);
  struct Slot {
    int x, y, maxHeight;
  };
  const std::array<Slot, 3> slots{{{25, 20, 142}, {25, 162, 138}, {25, 300, 180}}};
  const std::array<std::array<int, 2>, 6> iconCorners{{{30, 40}, {30, 160}, {30, 280}, {560, 40}, {560, 160}, {560, 280}}};
  int lit = 0;
  for (std::size_t s = 0; s < slots.size(); ++s) {
    SCOPED_TRACE(s);
    const Block block{&bytes, s * 60000};
    ASSERT_LE(block.Size(), 60000u);
    EXPECT_LE(block.Width(), 615);
    EXPECT_LE(block.Height(), slots[s].maxHeight);
    EXPECT_TRUE(std::all_of(bytes.begin() + static_cast<long>(s * 60000 + block.Size() - 2),
                            bytes.begin() + static_cast<long>((s + 1) * 60000), [](std::uint8_t b) { return b == 0; }));
    for (int y = 0; y < block.Height(); ++y) {
      for (int x = 0; x < block.Width(); ++x) {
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
  EXPECT_GT(lit, 5000);
}

}  // namespace
}  // namespace lw
