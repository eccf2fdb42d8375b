/*
 * Checks the loaded menu and dialog tables against what the commands use. The first shortfall
 * becomes one line naming the file, the item and what is wrong. MissingMenus wants the first five
 * menus, each with an item. MissingDialogs walks a fixed table of dialogs, each listing the
 * controls its caller sets or reads. MissingControl tests one such control's line and kind. Each
 * check returns at its first problem, so a start reports one fault at a time; "" means nothing is
 * missing.
 */
#include "shell/StartUpChecks.h"

#include <array>
#include <optional>
#include <vector>

#include "dialogs/DialogBoxes.h"
#include "dialogs/named/CloseDialog.h"
#include "dialogs/named/ExitDialogs.h"
#include "dialogs/named/FontDialog.h"
#include "dialogs/named/MessageDialog.h"
#include "dialogs/named/NewDialog.h"
#include "dialogs/named/OpenDialog.h"
#include "dialogs/named/SaveDialog.h"
#include "dialogs/named/StartDialog.h"
#include "dialogs/named/WorldDialog.h"
#include "menus/IconMenus.h"

namespace lw {

namespace {

// These are in menu-number order, so index 0 is reported as menu 1 (main). They are used only in
// messages.
constexpr std::array<const char*, 5> kMenuNames = {"main", "FILE", "EDIT", "DRAW", "VIEW"};

// A control that a caller sets or reads; no kind where any control will do.
struct ControlNeed {
  // Counted from 1, and valid up to the dialog's controlCount.
  int line;
  std::optional<ControlKind> kind;
  // Ends a message, as in "a BUTTON for the button that opens".
  const char* role;
};

struct DialogNeed {
  // Counted from 1; MissingDialogs reads it at dialogs[dialog - 1].
  int dialog;
  const char* caller;
  std::vector<ControlNeed> controls;
};

constexpr auto kTextBox = ControlKind::kTextBox;
constexpr auto kButton = ControlKind::kButton;
constexpr auto kPlain = ControlKind::kPlain;

// The table is built on the first call and shared by every later one. It is checked in this order,
// not in dialog-number order.
const std::vector<DialogNeed>& DialogNeeds() {
  static const std::vector<DialogNeed> needs = {
      {open_dialog::kNumber, "OPEN", {{open_dialog::kName, kTextBox, "the file name"}, {open_dialog::kOpen, kButton, "the button that opens"}}},
      {save_dialog::kNumber, "SAVE", {{save_dialog::kName, kTextBox, "the file name"}, {save_dialog::kSave, kButton, "the button that saves"}}},
      {close_dialog::kNumber,
       "CLOSE",
       {{close_dialog::kKeep, kButton, "keeping the changes"}, {close_dialog::kDiscard, kButton, "throwing them away"}}},
      {new_dialog::kNumber,
       "NEW",
       {{new_dialog::kName, kTextBox, "the file name"},
        {new_dialog::kCreate, kButton, "the button that creates"},
        {new_dialog::kX1, kTextBox, "X1"},
        {new_dialog::kY1, kTextBox, "Y1"},
        {new_dialog::kX2, kTextBox, "X2"},
        {new_dialog::kY2, kTextBox, "Y2"}}},
      {exit_dialog::kNumber, "EXIT", {{exit_dialog::kEnd, kButton, "ending the program"}}},
      {exit_dialog::kWithDrawingNumber,
       "EXIT with a drawing open",
       {{exit_dialog::kDrawingName, std::nullopt, "the drawing's name"},
        {exit_dialog::kSaveAndEnd, kButton, "saving"},
        {exit_dialog::kDropAndEnd, kButton, "throwing the changes away"},
        {exit_dialog::kStay, kButton, "staying"}}},
      {font_dialog::kNumber,
       "TEXT",
       {{font_dialog::kFirstFont, kButton, "the standard font"},
        {font_dialog::kFirstFont + 1, kButton, "the triplex font"},
        {font_dialog::kFirstFont + 2, kButton, "the sans serif font"},
        {font_dialog::kFirstFont + 3, kButton, "the gothic font"}}},
      {world_dialog::kNumber,
       "WORLD",
       {{world_dialog::kX1, kTextBox, "X1"},
        {world_dialog::kY1, kTextBox, "Y1"},
        {world_dialog::kX2, kTextBox, "X2"},
        {world_dialog::kY2, kTextBox, "Y2"}}},
      {start_dialog::kNumber, "the start", {{start_dialog::kOpen, kButton, "OPEN"}}},
      {message_dialog::kNumber,
       "messages",
       {{message_dialog::kTitle, kPlain, "the title"},
        {message_dialog::kFirstLine, kPlain, "line 1"},
        {message_dialog::kFirstLine + 1, kPlain, "line 2"},
        {message_dialog::kFirstLine + 2, kPlain, "line 3"},
        {message_dialog::kFirstLine + 3, kPlain, "line 4"}}},
  };
  return needs;
}

std::string Counted(int count, const std::string& noun) {
  // Counted(0, "menu") gives "no menus", Counted(1, "dialog") "1 dialog", and Counted(3,
  // "control") "3 controls".
  if (count == 0) return "no " + noun + "s";
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::kTextBox:
      return "TEXTBOX";
    case ControlKind::kButton:
      return "BUTTON";
    case ControlKind::kToggle:
      return "TOGGLE";
    case ControlKind::kPlain:
      return "PLAIN";
  }
  return "?";
}

std::string Wanted(const ControlNeed& need) {
  // With no kind, the role stands alone, e.g. "the drawing's name".
  return need.kind ? std::string("a ") + KindName(*need.kind) + " for " + need.role : std::string(need.role);
}

std::string MissingControl(const DialogBox& box, const DialogNeed& dialog, const ControlNeed& need) {
  const std::string where = std::string(DialogBoxes::kDialogFileName) + " dialog " + std::to_string(dialog.dialog) +
                            " (" + dialog.caller + ")";
  if (need.line > box.controlCount) {
    return where + " has " + Counted(box.controlCount, "control") + "; control " + std::to_string(need.line) +
           " must be " + Wanted(need);
  }
  // The count test above keeps need.line within controlCount here.
  const ControlKind kind = box.Control(need.line).kind;
  // A need without a kind accepts whatever control sits on its line.
  if (need.kind && kind != *need.kind) {
    return where + " control " + std::to_string(need.line) + " is a " + KindName(kind) + "; it must be " +
           Wanted(need);
  }
  return "";
}

}  // namespace

std::string MissingMenus(const MenuTable& menus, int menuCount) {
  const std::string file = IconMenus::kMenuFileName;
  const int needed = static_cast<int>(kMenuNames.size());
  // Fewer than five menus fail before any menu is indexed. Extra menus are allowed and not
  // checked.
  if (menuCount < needed) {
    return file + " defines " + Counted(menuCount, "menu") + "; the program needs " + std::to_string(needed) +
           ": main, FILE, EDIT, DRAW and VIEW";
  }
  for (int m = 0; m < needed; ++m) {
    if (menus[static_cast<std::size_t>(m)].itemCount == 0) {
      return file + " menu " + std::to_string(m + 1) + " (" + kMenuNames[static_cast<std::size_t>(m)] +
             ") has no items";
    }
  }
  return "";
}

std::string MissingDialogs(const DialogTable& dialogs, int dialogCount) {
  for (const DialogNeed& need : DialogNeeds()) {
    // Dialog N needs dialogCount of at least N. A short file is reported with the first dialog it
    // lacks in the table's order, which may not be the lowest number.
    if (need.dialog > dialogCount) {
      return std::string(DialogBoxes::kDialogFileName) + " defines " + Counted(dialogCount, "dialog") +
             "; the program needs dialog " + std::to_string(need.dialog) + " (" + need.caller + ")";
    }
    const DialogBox& box = dialogs[static_cast<std::size_t>(need.dialog - 1)];
    for (const ControlNeed& control : need.controls) {
      // Stops at the first control that is missing or of the wrong kind.
      if (auto problem = MissingControl(box, need, control); !problem.empty()) return problem;
    }
  }
  return "";
}

}  // namespace lw
