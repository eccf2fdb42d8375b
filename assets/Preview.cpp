/*
 * Renders preview PNGs from the same drawing code the program uses: pages of icon frames, each
 * menu window read from a menus file over a mock drawing screen, and the opening screen at two
 * animation frames. One Graphics screen is reused for every picture. Each picture therefore starts
 * with ResetSettings, and PNGs are read back from g.Screen() as palette indices, either whole or
 * as an enlarged crop. WritePreviews runs the three writers in order and stops at the first one
 * that fails.
 */
#include "Preview.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <span>
#include <vector>

#include "files/png/PngFile.h"
#include "IconFiles.h"
#include "OpeningPicture.h"

namespace lw::assets {

namespace {

// A rectangle of the screen, enlarged by a whole factor, written as PNG.
bool WriteCrop(Framebuffer const& screen, int x1, int y1, int x2, int y2, int scale, std::string const& path) {
  // Bounds are inclusive and every screen pixel becomes a scale × scale block. For example, x1 =
  // 0, x2 = 9 and scale 3 give w = 30, and output columns 0..2 all read screen column x1.
  const int w = (x2 - x1 + 1) * scale, h = (y2 - y1 + 1) * scale;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = screen.At(x1 + x / scale, y1 + y / scale);
  }
  return WriteIndexedPng(path, w, h, pixels);
}

// Drawing code can leave a narrowed viewport, thick lines, another font or centred text behind.
// This puts the full-screen clipped viewport and default styles back before each picture.
void ResetSettings(Graphics& g) {
  g.SetViewPort(0, 0, g.GetMaxX(), g.GetMaxY(), true);
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
  g.SetTextStyle(kDefaultFont, 0, 1);
  g.SetTextJustify(kLeftText, kTopText);
}

// An icon file holds its frames end to end, kIconFrameBytes each, so frame n starts at n ×
// kIconFrameBytes. The file must hold at least frame + 1 frames.
std::span<const std::uint8_t> Frame(std::vector<std::uint8_t> const& file, int frame) {
  return {file.data() + static_cast<std::size_t>(frame) * kIconFrameBytes, kIconFrameBytes};
}

// An icon in its menu setting: white ground, dark grey border one pixel outside.
void PutIcon(Graphics& g, std::vector<std::uint8_t> const& file, int frame, int x, int y) {
  g.PutImage(x, y, Frame(file, frame));
  UsePen(g, kDarkGrey);
  // The icon covers x .. x + kIconSide − 1, so this rectangle runs one pixel outside it on every
  // side.
  g.Rectangle(x - 1, y - 1, x + kIconSide, y + kIconSide);
}

// --- icon contact sheets ---------------------------------------------------------

constexpr int kSheetRows = 9, kSheetRowPitch = 52, kSheetNameWidth = 104, kSheetFramePitch = 50;
constexpr int kSheetScale = 3;

bool WriteIconSheets(Graphics& g, std::string const& directory) {
  const std::vector<IconArt> icons = AllIcons();
  std::vector<std::vector<std::uint8_t>> files;
  for (IconArt const& art : icons) files.push_back(IconFileBytes(g, art));
  const int width = kSheetNameWidth + kIconFrames * kSheetFramePitch;
  // Ceiling division, so a partial last page still gets written; 20 icons at 9 rows give (20 + 8)
  // / 9 = 3 pages.
  const int pages = (static_cast<int>(icons.size()) + kSheetRows - 1) / kSheetRows;
  for (int page = 0; page < pages; ++page) {
    ResetSettings(g);
    g.SetFillStyle(kSolidFill, kWhite);
    g.Bar(0, 0, width, kSheetRows * kSheetRowPitch + 8);
    for (int row = 0; row < kSheetRows; ++row) {
      const std::size_t i = static_cast<std::size_t>(page * kSheetRows + row);
      // Only the last page can run out of icons before its ninth row.
      if (i >= icons.size()) break;
      const int y = 8 + row * kSheetRowPitch;
      g.SetColor(kDarkGrey);
      g.OutTextXY(6, y + 16, icons[i].fileName);
      for (int frame = 0; frame < kIconFrames; ++frame) {
        PutIcon(g, files[i], frame, kSheetNameWidth + frame * kSheetFramePitch, y);
      }
    }
    const std::string path = directory + "/icons-" + std::to_string(page + 1) + ".png";
    // The crop is inclusive, so it is width + 1 columns and 9 × 52 + 9 rows, each enlarged three
    // times.
    if (!WriteCrop(g.Screen(), 0, 0, width, kSheetRows * kSheetRowPitch + 8, kSheetScale, path)) return false;
  }
  return true;
}

// --- menus -----------------------------------------------------------------------

struct MenuItemView {
  std::string icon, label;
  int x = 0, y = 0;
};
struct MenuView {
  int x = 0, y = 0, width = 0, height = 0;
  std::string title;
  std::vector<MenuItemView> items;
};

// Skips lines until "menu:", then reads x y, width height, the title and one ignored line. Each
// item then takes seven lines: a first line that must not be "nochoice:", icon, label, an ignored
// line, x y, and two ignored lines. A file that cannot be opened yields no menus.
std::vector<MenuView> ReadMenus(std::string const& path) {
  std::ifstream in(path);
  std::vector<MenuView> menus;
  std::string line;
  auto next = [&] {
    std::getline(in, line);
    return line;
  };
  while (std::getline(in, line)) {
    if (line != "menu:") continue;
    MenuView m;
    // Numbers that are missing or cannot be parsed leave the fields at 0.
    std::istringstream(next()) >> m.x >> m.y;
    std::istringstream(next()) >> m.width >> m.height;
    m.title = next();
    next();
    // The stream test ends a menu that runs to end of file without "nochoice:".
    while (in && next() != "nochoice:") {
      MenuItemView item;
      item.icon = next();
      item.label = next();
      next();
      std::istringstream(next()) >> item.x >> item.y;
      next();
      next();
      m.items.push_back(item);
    }
    menus.push_back(m);
  }
  return menus;
}

// What the screen looks like behind a menu: the frame of the drawing viewport and
// a few shapes in it.
void DrawingBehind(Graphics& g, bool drawPanel) {
  // Two nested rectangles make a two-pixel frame around the drawing area; the title and shapes
  // give the menu something to sit over.
  g.ClearDevice();
  UsePen(g, kDarkGrey);
  g.Rectangle(20, 14, 617, 448);
  g.Rectangle(19, 13, 618, 449);
  g.SetColor(kWhite);
  g.OutTextXY(24, 3, "NONAME.DRW");
  Disc(g, 200, 200, 90, 70, kBlue, kLightBlue);
  UsePen(g, kYellow, kThickWidth);
  g.Line(40, 420, 600, 40);
  if (drawPanel) {
    g.SetFillStyle(kSolidFill, kLightGrey);
    g.Bar(0, 452, 639, 479);
    UsePen(g, kDarkGrey);
    g.Rectangle(0, 452, 639, 479);
    g.Rectangle(1, 451, 638, 478);
  }
}

void DrawMenuWindow(Graphics& g, MenuView const& m, std::vector<std::vector<std::uint8_t>> const& icons) {
  const int x2 = m.x + m.width, y2 = m.y + m.height;
  g.SetFillStyle(kSolidFill, kWhite);
  g.Bar(m.x, m.y, x2, y2);
  g.SetFillStyle(kSolidFill, kLightBlue);
  // The title bar is the top 16 rows of the window. The help strip below is its bottom 15 rows,
  // divided by a black line.
  g.Bar(m.x, m.y, x2, m.y + 15);
  g.SetColor(kYellow);
  g.SetTextJustify(kCenterText, kTopText);
  g.OutTextXY((x2 - m.x) / 2 + m.x, m.y + 5, m.title);
  g.SetTextJustify(kLeftText, kTopText);
  g.SetFillStyle(kSolidFill, kLightGrey);
  g.Bar(m.x, y2 - 14, x2, y2);
  UsePen(g, kBlack);
  g.Line(m.x, y2 - 14, x2, y2 - 14);
  g.Rectangle(m.x, m.y, x2, y2);
  g.SetColor(kDarkGrey);
  g.OutTextXY(m.x + 15, y2 - 11, "Press right button on icons for help.");
  for (std::size_t i = 0; i < m.items.size(); ++i) {
    MenuItemView const& item = m.items[i];
    // icons[i] matches items[i] because WriteMenuPreviews builds them in the same order. Item
    // positions are relative to the window's corner, and each label sits 45 pixels below its
    // icon's top.
    PutIcon(g, icons[i], 0, m.x + item.x, m.y + item.y);
    g.SetColor(kDarkGrey);
    g.OutTextXY(m.x + item.x, m.y + item.y + 45, item.label);
  }
}

bool WriteMenuPreviews(Graphics& g, std::string const& menusFile, std::string const& directory) {
  const std::vector<MenuView> menus = ReadMenus(menusFile);
  // An unreadable or empty menus file ends here as a failure.
  if (menus.empty()) return false;
  for (std::size_t i = 0; i < menus.size(); ++i) {
    MenuView const& m = menus[i];
    std::vector<std::vector<std::uint8_t>> icons;
    for (MenuItemView const& item : m.items) {
      const IconArt* art = FindIcon(item.icon);
      // One unknown icon name fails the whole run, and the files already written stay in place.
      if (art == nullptr) return false;
      icons.push_back(IconFileBytes(g, *art));
    }
    ResetSettings(g);
    // Only the fourth menu is drawn with the bottom panel behind it.
    DrawingBehind(g, i == 3);
    DrawMenuWindow(g, m, icons);
    const std::string stem = directory + "/menu-" + std::to_string(i + 1);
    if (!WriteIndexedPng(stem + ".png", g.Screen())) return false;
    // The 2× close-up keeps an 8-pixel margin around the window, clamped to the screen.
    const int x1 = std::max(0, m.x - 8), y1 = std::max(0, m.y - 8);
    const int x2 = std::min(g.GetMaxX(), m.x + m.width + 8), y2 = std::min(g.GetMaxY(), m.y + m.height + 8);
    if (!WriteCrop(g.Screen(), x1, y1, x2, y2, 2, stem + "-2x.png")) return false;
  }
  return true;
}

// --- the opening screen ------------------------------------------------------------

bool WriteOpeningPreviews(Graphics& g, std::string const& directory) {
  // Loaded in kOpeningIcons order, so icons[i] is drawn at kOpeningIcons[i]'s position.
  std::vector<std::vector<std::uint8_t>> icons;
  for (OpeningIcon const& icon : kOpeningIcons) {
    const IconArt* art = FindIcon(icon.fileName);
    if (art == nullptr) return false;
    icons.push_back(IconFileBytes(g, *art));
  }
  // Three slots of kOpeningSlotSize bytes; slot i holds band i, placed at that band's top-left
  // corner.
  const std::vector<std::uint8_t> picture = OpeningFileBytes(g);
  // Frames 0 and 2 produce opening-1.png and opening-3.png.
  for (const int frame : {0, 2}) {
    // As the program shows it: the three bands on a black screen, then the icons.
    ResetSettings(g);
    g.ClearDevice();
    for (std::size_t i = 0; i < kOpeningBands.size(); ++i) {
      g.PutImage(kOpeningBands[i].x1, kOpeningBands[i].y1,
                 std::span<const std::uint8_t>(picture.data() + i * kOpeningSlotSize, kOpeningSlotSize));
    }
    for (std::size_t i = 0; i < kOpeningIcons.size(); ++i) {
      g.PutImage(kOpeningIcons[i].x, kOpeningIcons[i].y, Frame(icons[i], frame));
    }
    const std::string path = directory + "/opening-" + std::to_string(frame + 1) + ".png";
    if (!WriteIndexedPng(path, g.Screen())) return false;
  }
  return true;
}

}  // namespace

bool WritePreviews(Graphics& g, std::string const& menusFile, std::string const& directory) {
  // && short-circuits, so the first failing writer stops the ones after it.
  return WriteIconSheets(g, directory) && WriteMenuPreviews(g, menusFile, directory) &&
         WriteOpeningPreviews(g, directory);
}

}  // namespace lw::assets
