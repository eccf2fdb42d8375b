#pragma once
// The icon menu module: loads the menu definition file and every icon at start-up,
// owns the ScreenSaveBuffer and the icon animation settings, and runs a menu window
// until the user clicks an icon.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "files/ProgramFiles.h"
#include "files/TextReader.h"
#include "graphics/Graphics.h"
#include "machine/Clock.h"
#include "machine/Memory.h"
#include "menus/AnimationSettings.h"
#include "menus/MenuTable.h"
#include "menus/WindowDevices.h"
#include "pointer/Screen.h"

namespace lw {

class IconMenus {
 public:
  static constexpr std::size_t kScreenSaveBytes = kLargestBlockBytes;
  static constexpr const char* kMenuFileName = "menus.";

  IconMenus(Graphics& graphics, Clock& clock, Console& console, Memory& memory, const ProgramFiles& programFiles,
            Screen& screen);

  // --- loading ---------------------------------------------------------------
  void InitMenus();
  void LoadMenus();
  void LoadIconFrames(std::string_view fileName, std::array<Address, kIconFrames>& frames);
  // Why the screen under a window x..x + width, y..y + height cannot be kept in the
  // ScreenSaveBuffer, or "" when it can. Menus and dialogs share the buffer.
  static std::string ScreenSaveProblem(int x, int y, int width, int height);
  void EnableIconAnimation() { iconAnimationOn_ = true; }

  // --- selection -------------------------------------------------------------
  // The command of the icon the user clicks in menu `menu` (0 = the file's first).
  std::string ChooseFromMenu(std::uint8_t menu);

  const AnimationSettings& Animation() const { return animation_; }
  const MenuTable& Menus() const { return menuTable_; }
  int MenuCount() const { return menuCount_; }
  const IconFrameTable& Frames() const { return iconFrameTable_; }
  Address ScreenSaveBuffer() const { return iconFrameTable_.ScreenSaveBuffer(); }

 private:
  // Loading.
  void ReadMenu(TextReader& reader, IconMenu& menu);
  void Expect(TextReader& reader, TextStatus status);
  [[noreturn]] void StopLoading(int line, std::string_view problem);

  // The menu window.
  const IconMenu& MenuToOpen(std::uint8_t menu);
  [[noreturn]] void FatalStop(std::string_view message);
  std::string RunMenu(IconMenu& menu);
  void DrawWindow(const IconMenu& menu);
  void RedrawIcons(const IconMenu& menu, int frame);
  void ShowHelp(const IconMenu& menu, const MenuItem& item);
  void PaintStatusStrip(const IconMenu& menu);
  void DragMenu(IconMenu& menu);
  bool InIcon(const IconMenu& menu, const MenuItem& item);
  bool InTitleStrip(const IconMenu& menu);
  // The left button, counted only once it has been seen up in this menu.
  bool LeftDown();
  std::span<std::uint8_t> ScreenUnder() { return devices_.memory.Block(iconFrameTable_.ScreenSaveBuffer()); }

  WindowDevices devices_;

  MenuTable menuTable_{};
  int menuCount_ = 0;
  int itemCounter_ = 0;  // items of the menu being loaded, advanced by LoadIconFrames
  IconFrameTable iconFrameTable_;
  AnimationSettings animation_;
  bool iconAnimationOn_ = false;
  bool leftReleased_ = false;
};

}  // namespace lw
