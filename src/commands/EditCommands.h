#pragma once
// The EDIT menu: UNDO cuts the last item off the end of the drawing file, WORLD lets
// the user retype the stored world window. Both end with a redraw from the file.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/ShortString.h"
#include "dialogs/DialogServices.h"
#include "document/Drawing.h"
#include "machine/Clock.h"
#include "menus/IconMenus.h"

namespace lw {

class EditCommands {
 public:
  // A new drawing: the two window records and the three attribute records.
  static constexpr std::uint64_t kNewDrawingRecords = 5;

  // `console` takes the fatal stop's last words.
  EditCommands(IconMenus& menus, DialogServices& dialogs, Drawing& drawing, Console& console);

  // The EDIT command loop; returns on MAINMENU.
  void EditMenu();
  void UndoLast();
  void SetWorld();

  // A world coordinate as the WORLD dialog shows it: two decimals, no blanks in front.
  static std::string WorldText(double value);

 private:
  enum class Scan { kFound, kNone, kFailed };
  // The index of the last head record at or after record 2, scanning back from `count`.
  Scan FindLastHead(std::uint64_t count, std::uint64_t& head);
  // Writes the "WD" and "W2" records over records 0 and 1; after a failed write it
  // puts back the records it read there first.
  bool WriteWindowRecords(const DrawRecord& corner1, const DrawRecord& corner2);
  void ReportBadWindow();

  IconMenus& menus_;
  DialogServices& dialogs_;
  Drawing& drawing_;
  Console& console_;
};

// Removes the blanks at the start of `s`.
template <std::size_t Capacity>
void TrimLeadingBlanks(ShortString<Capacity>& s) {
  const std::string_view text = s;
  const std::size_t first = text.find_first_not_of(' ');
  s = first == std::string_view::npos ? std::string_view() : text.substr(first);
}

}  // namespace lw
