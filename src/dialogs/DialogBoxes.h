#pragma once
// The dialog module: loads the dialog definition file at start-up, takes the icon
// frames and the ScreenSaveBuffer handed on by the menu module, and runs a dialog
// window until a button or Enter in a text box ends it.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/DialogLayout.h"
#include "dialogs/DialogTable.h"
#include "files/ProgramFiles.h"
#include "files/TextReader.h"
#include "graphics/Graphics.h"
#include "machine/Clock.h"
#include "machine/Keyboard.h"
#include "machine/Memory.h"
#include "menus/AnimationSettings.h"
#include "menus/MenuTable.h"
#include "menus/WindowDevices.h"
#include "pointer/Screen.h"

namespace lw {

class DialogBoxes {
 public:
  static constexpr const char* kDialogFileName = "Dialogs";

  DialogBoxes(Graphics& graphics, Keyboard& keyboard, Clock& clock, Console& console, Memory& memory,
              const ProgramFiles& programFiles, Screen& screen);

  // --- loading ---------------------------------------------------------------
  void InitDialogs();
  void LoadDialogs();

  // --- running ---------------------------------------------------------------
  // Shows dialog `dialog` (1..11) until it ends; values come and go through `lines`.
  // Enter in a text box puts "PRESSED" into line `defaultLine`.
  void RunDialog(std::int16_t dialog, DialogStrings& lines, std::int16_t defaultLine);

  // The icons move at the pace the menu module sets; until then they stand still.
  void FollowAnimation(const AnimationSettings& animation) { animation_ = &animation; }
  const DialogTable& Table() const { return dialogTable_; }
  int DialogCount() const { return dialogCount_; }

 private:
  // Loading.
  void ReadDialog(TextReader& reader, DialogBox& box);
  void ReadControl(TextReader& reader, const std::string& keyword, DialogControl& control);
  // Stops the start-up on a keyword that names no control.
  ControlKind ControlKindNamed(std::string_view keyword);
  std::string ReadWord(TextReader& reader);
  void ReadLength(TextReader& reader, std::uint8_t& length);
  void Expect(TextReader& reader, TextStatus status);
  [[noreturn]] void StopLoading(int line, std::string_view problem);

  // The window and its icon.
  DialogBox& DialogToRun(std::int16_t dialog);
  [[noreturn]] void FatalStop(std::string_view message);
  void DrawWindow(const DialogBox& box);
  std::span<std::uint8_t> ScreenUnder() { return devices_.memory.Block(iconFrameTable_.ScreenSaveBuffer()); }
  void TakeIconFrames(const DialogBox& box);
  void DialogIdle();
  void DrawHelpStrip(int x1, int x2, int y2, std::string_view helpText);
  int ControlUnderPointer(const DialogBox& box, int focus);
  bool PointerIn(const Rect& box);

  // The controls; positions are on the screen.
  void DrawPlainText(std::string_view text, int characterSize, int font, int x, int y, int colour);
  std::string RunButton(std::string_view caption, int x, int y, int bw, int bh);
  void DrawRaisedButton(std::string_view caption, int x, int y, int bw, int bh);
  void DrawPressedButton(std::string_view caption, int x, int y, int bw, int bh);
  void DrawButtonFace(std::string_view caption, const Rect& box, int light, int dark, int shift);
  std::string RunTextBox(std::string_view initial, std::string_view label, int max, int vis, bool numbersOnly,
                         int x, int y);
  void EditText(std::uint8_t key, int max);
  void DrawTextField(int x, int y, int tw, int vis);
  void DrawTextCursor(int cx, int cy);
  void EraseTextCursor();
  std::string RunToggle(std::string_view label, int x, int y, bool set);
  void DrawToggleFocus(std::string_view label, int x, int y, int colour);
  // Reads every waiting key; the last one, or 0 when none was waiting.
  std::uint8_t LastWaitingKey();

  WindowDevices devices_;
  Keyboard& keyboard_;

  DialogTable dialogTable_{};
  int dialogCount_ = 0;
  IconFrameTable iconFrameTable_;
  static constexpr AnimationSettings kStill{};
  const AnimationSettings* animation_ = &kStill;
  std::vector<std::uint8_t> blankIcon_;  // shown for an icon that was never loaded

  // The dialog that runs.
  DialogState state_ = DialogState::kDrawOnly;
  struct IconAnimation {
    int x = 0, y = 0;
    std::array<std::span<const std::uint8_t>, kIconFrames> frames;
    int frameNumber = 0;  // 0 before the first frame
    bool frameShown = false;
    int tickCounter = 0;
  } icon_;
  ShortString<255> editBuffer_;
  int cursorX_ = 0, cursorY_ = 0;
};

}  // namespace lw
