// The FILE menu's icons, the main menu's File cabinet, the house that leads back to
// the main menu and the waste bin. Frame 0 shows the finished action; frames 1 to 3
// lead up to it, so the loop 0, 1, 2, 3, 0 plays the action through.

#include <array>

#include "IconKit.h"

namespace lw::assets {

namespace {

// --- a file cabinet whose top drawer slides out, showing the folders in it ------
void CabinetDrawer(Graphics& g, int x1, int y1, int x2, int y2) {
  const int mid = (x1 + x2) / 2;
  Panel(g, x1, y1, x2, y2, kLightGrey, kBlack);
  Panel(g, mid - 5, y1 + 2, mid + 4, y1 + 4, kWhite, kDarkGrey);  // label holder
  Panel(g, mid - 4, y1 + 6, mid + 3, y1 + 7, kDarkGrey, kBlack);  // handle
}

void DrawFile(Graphics& g, int frame) {
  static constexpr std::array<int, kIconFrames> kOpening{8, 0, 3, 6};
  const int out = kOpening[static_cast<std::size_t>(frame)];
  Panel(g, 7, 2, 32, 38, kDarkGrey, kBlack);
  Segment(g, {8, 37}, {31, 37}, kBlack);
  CabinetDrawer(g, 9, 26, 30, 35);
  CabinetDrawer(g, 9, 15, 30, 24);
  if (out == 0) {
    CabinetDrawer(g, 9, 4, 30, 13);
    return;
  }
  // The open drawer: its dark inside with three folder tabs, then its front, lower
  // and a little wider as it comes towards the viewer.
  const int top = 4 + out;
  Panel(g, 8, 3, 31, top, kBlack, kBlack);
  const std::array<int, 3> tabColour{kYellow, kLightGreen, kLightCyan};
  for (int i = 0; i < 3; ++i) {
    const int x = 10 + 7 * i, y = 3 + (i % 2);
    if (y + 2 < top) Panel(g, x, y, x + 5, top, tabColour[static_cast<std::size_t>(i)], kBlack);
  }
  const int grow = out / 4;
  CabinetDrawer(g, 9 - grow, top, 30 + grow, top + 9 + grow);
}

// --- folders ---------------------------------------------------------------------
constexpr int kFolderLeft = 4, kFolderRight = 35, kFolderTop = 14, kFolderBottom = 37;

void FolderBack(Graphics& g) {
  Shape(g,
        {{kFolderLeft, kFolderTop - 3}, {kFolderLeft + 2, kFolderTop - 5}, {kFolderLeft + 10, kFolderTop - 5},
         {kFolderLeft + 12, kFolderTop - 3}, {kFolderRight, kFolderTop - 3}, {kFolderRight, kFolderBottom},
         {kFolderLeft, kFolderBottom}},
        kBrown, kBlack);
}

// The front cover, hinged at the bottom edge; `tilt` pixels tips its top edge down
// and towards the viewer.
void FolderFront(Graphics& g, int tilt) {
  const int top = kFolderTop + tilt;
  Shape(g, {{kFolderLeft - tilt / 2, top}, {kFolderRight + tilt / 2, top}, {kFolderRight, kFolderBottom},
            {kFolderLeft, kFolderBottom}},
        kYellow, kBlack);
}

// A page standing in the folder with its top at `top`; the front cover hides its foot.
void FolderPage(Graphics& g, int top) { Sheet(g, 9, top, 30, top + 20, 5); }

void DrawOpen(Graphics& g, int frame) {
  static constexpr std::array<int, kIconFrames> kPageTop{1, 12, 9, 5};
  static constexpr std::array<int, kIconFrames> kTilt{9, 0, 6, 9};
  FolderBack(g);
  FolderPage(g, kPageTop[static_cast<std::size_t>(frame)]);
  FolderFront(g, kTilt[static_cast<std::size_t>(frame)]);
}

void DrawClose(Graphics& g, int frame) {
  static constexpr std::array<int, kIconFrames> kPageTop{14, 3, 8, 12};
  static constexpr std::array<int, kIconFrames> kTilt{0, 9, 9, 5};
  FolderBack(g);
  FolderPage(g, kPageTop[static_cast<std::size_t>(frame)]);
  FolderFront(g, kTilt[static_cast<std::size_t>(frame)]);
  // Shut: an arrow shows the page has gone in.
  if (frame == 0) Arrow(g, {27, 0}, {27, 11}, kLightBlue, kBlue, 2, 5, 5);
}

// --- a floppy disk with an arrow going into it ------------------------------------
void DrawSave(Graphics& g, int frame) {
  static constexpr std::array<int, kIconFrames> kArrowTip{24, 9, 14, 19};
  Shape(g, {{5, 12}, {31, 12}, {35, 16}, {35, 38}, {5, 38}}, kBlue, kBlack);
  Panel(g, 11, 12, 27, 20, kLightGrey, kBlack);  // metal shutter
  Panel(g, 22, 14, 25, 18, kBlue, kBlue);
  Panel(g, 9, 25, 31, 38, kWhite, kBlack);  // label
  Segment(g, {12, 30}, {28, 30}, kLightBlue);
  Segment(g, {12, 33}, {25, 33}, kLightBlue);
  const int tip = kArrowTip[static_cast<std::size_t>(frame)];
  Arrow(g, {20, tip - 14}, {20, tip}, kLightGreen, kGreen, 2, 6, 6);
}

// --- a blank page that sparkles ----------------------------------------------------
void DrawNew(Graphics& g, int frame) {
  Sheet(g, 8, 6, 29, 36, 0);
  struct Twinkle {
    int x, y, size;
  };
  static constexpr std::array<std::array<Twinkle, 2>, kIconFrames> kTwinkles{{
      {{{31, 7, 6}, {7, 31, 3}}},
      {{{33, 18, 3}, {6, 10, 2}}},
      {{{29, 5, 4}, {10, 33, 5}}},
      {{{34, 12, 5}, {5, 24, 3}}},
  }};
  for (const Twinkle& t : kTwinkles[static_cast<std::size_t>(frame)]) Sparkle(g, t.x, t.y, t.size, kYellow);
  if (frame == 0) Sparkle(g, 34, 24, 2, kLightCyan);
}

// --- a door that opens and an arrow that walks out ---------------------------------
void DrawExit(Graphics& g, int frame) {
  static constexpr std::array<int, kIconFrames> kDoorWidth{6, 16, 11, 6};
  static constexpr std::array<int, kIconFrames> kArrowTip{38, 0, 0, 30};
  Panel(g, 4, 3, 24, 38, kBrown, kBlack);  // frame in the wall
  Panel(g, 7, 6, 22, 38, kBlack, kBlack);  // the dark doorway
  Segment(g, {2, 38}, {37, 38}, kDarkGrey);
  // The door swings into the room on its left hinge: the nearer it comes, the
  // narrower it looks and the taller its free edge.
  const int w = kDoorWidth[static_cast<std::size_t>(frame)];
  const int lean = (16 - w) / 3;
  Shape(g, {{7, 6}, {6 + w, 6 - lean}, {6 + w, 38 + lean / 2}, {7, 38}}, kYellow, kBlack);
  Panel(g, 3 + w, 21, 4 + w, 23, kBlack, kBlack);  // knob
  const int tip = kArrowTip[static_cast<std::size_t>(frame)];
  if (tip > 0) Arrow(g, {tip - 22, 21}, {tip, 21}, kLightGreen, kGreen, 3, 7, 8);
}

// --- a house, the way home to the main menu ----------------------------------------
void DrawHome(Graphics& g, int frame) {
  struct Puff {
    int x, y, r;
  };
  static constexpr std::array<std::array<Puff, 2>, kIconFrames> kSmoke{{
      {{{29, 5, 3}, {33, 2, 2}}},
      {{{28, 7, 2}, {31, 3, 3}}},
      {{{29, 6, 3}, {34, 2, 2}}},
      {{{28, 6, 2}, {32, 3, 3}}},
  }};
  for (const Puff& p : kSmoke[static_cast<std::size_t>(frame)]) Disc(g, p.x, p.y, p.r, p.r, kLightGrey, kDarkGrey);
  Panel(g, 25, 8, 30, 18, kRed, kBlack);  // chimney
  Panel(g, 8, 19, 32, 37, kYellow, kBlack);
  Shape(g, {{20, 4}, {37, 20}, {3, 20}}, kRed, kBlack);
  Panel(g, 12, 25, 19, 37, kBrown, kBlack);  // door
  Panel(g, 17, 31, 17, 31, kYellow, kYellow);
  Panel(g, 23, 24, 29, 30, kLightCyan, kBlack);  // window
  Segment(g, {26, 24}, {26, 30}, kBlack);
  Segment(g, {23, 27}, {29, 27}, kBlack);
  Segment(g, {1, 38}, {38, 38}, kGreen);
}

// --- a page thrown into a waste bin --------------------------------------------------
void DrawDiscard(Graphics& g, int frame) {
  struct Fall {
    int x, y;  // top-left corner of the page
    bool tilted;
  };
  static constexpr std::array<Fall, kIconFrames> kFall{{{13, 14, false}, {4, 1, true}, {8, 5, false}, {11, 9, true}}};
  const Fall f = kFall[static_cast<std::size_t>(frame)];
  // The bin's back rim, then the page, then the bin's front over the page.
  Disc(g, 20, 18, 13, 3, kDarkGrey, kBlack);
  if (f.tilted) {
    Shape(g, {{f.x + 3, f.y}, {f.x + 15, f.y + 2}, {f.x + 12, f.y + 17}, {f.x, f.y + 15}}, kWhite, kBlack);
    Segment(g, {f.x + 4, f.y + 5}, {f.x + 12, f.y + 6}, kLightGrey);
    Segment(g, {f.x + 3, f.y + 9}, {f.x + 11, f.y + 10}, kLightGrey);
  } else {
    Sheet(g, f.x, f.y, f.x + 13, f.y + 16, 3);
  }
  Shape(g, {{7, 18}, {33, 18}, {30, 38}, {10, 38}}, kLightGrey, kBlack);
  for (const int x : {13, 20, 27}) Segment(g, {x, 22}, {x + (x - 20) / 6, 35}, kDarkGrey);
  UsePen(g, kBlack);
  g.Ellipse(20, 18, 180, 360, 13, 3);
}

constexpr std::array<IconArt, 8> kIcons{{
    {"file.blk", DrawFile},
    {"open.blk", DrawOpen},
    {"save.blk", DrawSave},
    {"close.blk", DrawClose},
    {"new.blk", DrawNew},
    {"exit.blk", DrawExit},
    {"main.blk", DrawHome},
    {"discard.blk", DrawDiscard},
}};

}  // namespace

std::span<const IconArt> FileIcons() { return kIcons; }

}  // namespace lw::assets
