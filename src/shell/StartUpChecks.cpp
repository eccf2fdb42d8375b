#include "shell/StartUpChecks.h"

#include <array>
#include <optional>
#include <vector>

#include "dialogs/DialogBoxes.h"
#include "menus/IconMenus.h"

namespace lw {

namespace {

constexpr std::array<const char*, 5> kMenuNames = {"main", "FILE", "EDIT", "DRAW", "VIEW"};

// A control that a caller sets or reads; no kind where any control will do.
struct ControlNeed {
  int line;
  std::optional<ControlKind> kind;
  const char* role;
};

struct DialogNeed {
  int dialog;
  const char* caller;
  std::vector<ControlNeed> controls;
};

constexpr auto kTextBox = ControlKind::kTextBox;
constexpr auto kButton = ControlKind::kButton;
constexpr auto kPlain = ControlKind::kPlain;

const std::vector<DialogNeed>& DialogNeeds() {
  static const std::vector<DialogNeed> needs = {
      {1, "OPEN", {{2, kTextBox, "the file name"}, {3, kButton, "the button that opens"}}},
      {2, "SAVE", {{2, kTextBox, "the file name"}, {3, kButton, "the button that saves"}}},
      {3, "CLOSE", {{3, kButton, "keeping the changes"}, {4, kButton, "throwing them away"}}},
      {4,
       "NEW",
       {{2, kTextBox, "the file name"},
        {3, kButton, "the button that creates"},
        {5, kTextBox, "X1"},
        {6, kTextBox, "Y1"},
        {7, kTextBox, "X2"},
        {8, kTextBox, "Y2"}}},
      {5, "EXIT", {{2, kButton, "ending the program"}}},
      {6,
       "EXIT with a drawing open",
       {{3, std::nullopt, "the drawing's name"},
        {4, kButton, "saving"},
        {5, kButton, "throwing the changes away"},
        {6, kButton, "staying"}}},
      {8,
       "TEXT",
       {{2, kButton, "the standard font"},
        {3, kButton, "the triplex font"},
        {4, kButton, "the sans serif font"},
        {5, kButton, "the gothic font"}}},
      {9, "WORLD", {{2, kTextBox, "X1"}, {3, kTextBox, "Y1"}, {4, kTextBox, "X2"}, {5, kTextBox, "Y2"}}},
      {10, "the start", {{6, kButton, "OPEN"}}},
      {11,
       "messages",
       {{1, kPlain, "the title"},
        {2, kPlain, "line 1"},
        {3, kPlain, "line 2"},
        {4, kPlain, "line 3"},
        {5, kPlain, "line 4"}}},
  };
  return needs;
}

std::string Counted(int count, const std::string& noun) {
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
  return need.kind ? std::string("a ") + KindName(*need.kind) + " for " + need.role : std::string(need.role);
}

std::string MissingControl(const DialogBox& box, const DialogNeed& dialog, const ControlNeed& need) {
  const std::string where = std::string(DialogBoxes::kDialogFileName) + " dialog " + std::to_string(dialog.dialog) +
                            " (" + dialog.caller + ")";
  if (need.line > box.controlCount) {
    return where + " has " + Counted(box.controlCount, "control") + "; control " + std::to_string(need.line) +
           " must be " + Wanted(need);
  }
  const ControlKind kind = box.Control(need.line).kind;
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
    if (need.dialog > dialogCount) {
      return std::string(DialogBoxes::kDialogFileName) + " defines " + Counted(dialogCount, "dialog") +
             "; the program needs dialog " + std::to_string(need.dialog) + " (" + need.caller + ")";
    }
    const DialogBox& box = dialogs[static_cast<std::size_t>(need.dialog - 1)];
    for (const ControlNeed& control : need.controls) {
      if (auto problem = MissingControl(box, need, control); !problem.empty()) return problem;
    }
  }
  return "";
}

}  // namespace lw
