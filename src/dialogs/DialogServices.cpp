#include "dialogs/DialogServices.h"

#include <algorithm>

namespace lw {

void DialogServices::ClearDialogStrings() {
  for (int line = 1; line <= DialogStrings::kLines; ++line) dialogStrings_[line] = kUnsetLine;
}

void DialogServices::RunDialog(std::int16_t dialog, std::int16_t defaultLine) {
  dialogs_.RunDialog(dialog, dialogStrings_, defaultLine, dialogs_.AnimationTicks());
}

void DialogServices::ShowMessage(ShortString<255> title, ShortString<255> line1, ShortString<255> line2,
                                 ShortString<255> line3, ShortString<255> line4) {
  ClearDialogStrings();
  graphics_.SetLineStyle(kSolidLine, 0, kNormalWidth);
  graphics_.SetViewPort(0, 0, graphics_.GetMaxX(), graphics_.GetMaxY(), true);
  dialogStrings_[1] = title.str();
  dialogStrings_[2] = CentreLine(line1);
  dialogStrings_[3] = CentreLine(line2);
  dialogStrings_[4] = CentreLine(line3);
  dialogStrings_[5] = CentreLine(line4);
  RunDialog(kMessageDialog, 3);
}

std::string DialogServices::CentreLine(std::string_view line) {
  const int length = static_cast<int>(line.size());
  const int blanks = std::min(10, std::max(0, 11 - length / 2));
  return std::string(static_cast<std::size_t>(blanks), ' ') + std::string(line);
}

}  // namespace lw
