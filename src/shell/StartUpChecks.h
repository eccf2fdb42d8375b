#pragma once
// What the commands rely on in the two definition files, checked as soon as each is
// loaded: a file without a menu, a dialog or a control that some command uses stops
// the start-up with one line, not that command after the user has made a drawing.

#include <string>

#include "dialogs/DialogTable.h"
#include "menus/MenuTable.h"

namespace lw {

// Why the menus cannot serve the program, or "" when they can: it opens the first
// five (main, FILE, EDIT, DRAW, VIEW), and a menu without items never returns.
std::string MissingMenus(const MenuTable& menus, int menuCount);

// Why the dialogs cannot serve the program, or "" when they can: every dialog it runs
// must be there with a control of the kind the caller reads in each line it uses.
std::string MissingDialogs(const DialogTable& dialogs, int dialogCount);

}  // namespace lw
