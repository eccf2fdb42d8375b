#pragma once
// A menu's commands as a table: the command text the menu file gives an icon, and
// what choosing that icon does.

#include <functional>
#include <span>
#include <string_view>

namespace lw {

struct MenuCommand {
  std::string_view text;
  std::function<void()> run;
};

// Runs the command whose text is `command`; false when the table has none.
inline bool RunMenuCommand(std::span<const MenuCommand> commands, std::string_view command) {
  for (const MenuCommand& entry : commands) {
    if (entry.text == command) {
      entry.run();
      return true;
    }
  }
  return false;
}

}  // namespace lw
