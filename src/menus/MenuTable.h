#pragma once
// The menus as the menu definition file gives them, and the table of icon frame
// addresses that is handed on to the dialog module through the file "point".

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/ShortString.h"
#include "graphics/ImageBlock.h"
#include "machine/Memory.h"

namespace lw {

inline constexpr int kMaxMenus = 6;
inline constexpr int kMaxMenuItems = 15;

struct MenuItem {
  ShortString<12> iconFileName;
  ShortString<20> label;
  ShortString<20> command;
  std::int16_t iconX = 0, iconY = 0;
  ShortString<80> helpText;
  std::array<Address, kIconFrames> frames{};
};

// The window spans x..x + width, y..y + height, both ends included.
struct IconMenu {
  int x = 0, y = 0;  // moved when the menu is dragged
  int width = 0, height = 0;
  ShortString<255> title;
  std::array<MenuItem, kMaxMenuItems> items;
  int itemCount = 0;

  int x2() const { return x + width; }
  int y2() const { return y + height; }
};

// Menus numbered 1..6 in file order live at index 0..5.
using MenuTable = std::array<IconMenu, kMaxMenus>;

// One tick of the icon animation's wait, in menus and dialogs alike.
inline constexpr unsigned kAnimationTickMs = 5;

// Frame addresses by menu 1..21, item 1..15, frame 1..4. Slot (21, 1, 1) holds the
// ScreenSaveBuffer instead of a frame: the block menus and dialogs keep the screen
// under their window in.
class IconFrameTable {
 public:
  static constexpr int kMenus = 21;
  static constexpr int kSlots = kMenus * kMaxMenuItems * kIconFrames;  // 1260
  static constexpr std::size_t kBytes = kSlots * 4;                       // 5040

  Address& Slot(int menu, int item, int frame) { return slots_[Index(menu, item, frame)]; }
  Address Slot(int menu, int item, int frame) const { return slots_[Index(menu, item, frame)]; }
  Address& ScreenSaveBuffer() { return Slot(kMenus, 1, 1); }
  Address ScreenSaveBuffer() const { return Slot(kMenus, 1, 1); }

  // The hand-off record: each slot as a 32-bit little-endian address, frame fastest.
  std::vector<std::uint8_t> Encode() const;
  static IconFrameTable Decode(std::span<const std::uint8_t> record);

 private:
  static int Index(int menu, int item, int frame) {
    return ((menu - 1) * kMaxMenuItems + (item - 1)) * kIconFrames + (frame - 1);
  }
  std::array<Address, kSlots> slots_{};
};

// The hand-off file in the current directory.
inline constexpr const char* kHandOffFileName = "point";

}  // namespace lw
