#pragma once
// What every command shares to talk to the user through dialogs: the DialogStrings
// lines, clearing them, and the message box. The program owns one; the commands of
// every subsystem use it.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ShortString.h"
#include "dialogs/DialogBoxes.h"
#include "dialogs/DialogTable.h"
#include "graphics/Graphics.h"

namespace lw {

class DialogServices {
 public:

  DialogServices(Graphics& graphics, DialogBoxes& dialogs) : graphics_(graphics), dialogs_(dialogs) {}

  DialogStrings& Lines() { return dialogStrings_; }

  // Every line "***", so no line keeps a value or a "PRESSED" from an earlier dialog.
  void ClearDialogStrings();
  // Dialog `dialog` over the lines.
  void RunDialog(std::int16_t dialog, std::int16_t defaultLine);
  // The message dialog with a title and four lines, each line centred by blanks.
  void ShowMessage(ShortString<255> title, ShortString<255> line1, ShortString<255> line2,
                   ShortString<255> line3, ShortString<255> line4);
  // Up to ten blanks in front, so that a line centres on its eleventh character.
  static std::string CentreLine(std::string_view line);
  // `text` cut to what a message line shows whole once centred: a longer text keeps
  // its start and its end with "..." between, so a file name keeps its extension.
  static std::string FitMessageLine(std::string_view text);

 private:
  Graphics& graphics_;
  DialogBoxes& dialogs_;
  DialogStrings dialogStrings_;
};

}  // namespace lw
