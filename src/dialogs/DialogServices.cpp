/*
 * Fills the shared dialog lines and runs dialogs over them. ShowMessage clears every line, resets
 * the line style and viewport, writes a title and four centred lines, and runs the message dialog.
 * CentreLine pads a line with leading blanks, and FitMessageLine shortens a text so it still fits
 * once padded.
 */
#include "dialogs/DialogServices.h"
#include "dialogs/named/MessageDialog.h"

#include <algorithm>

namespace lw {

void DialogServices::ClearDialogStrings() {
  for (int line = 1; line <= DialogStrings::kLines; ++line) dialogStrings_[line] = kUnsetLine;
}

void DialogServices::RunDialog(std::int16_t dialog, std::int16_t defaultLine) {
  dialogs_.RunDialog(dialog, dialogStrings_, defaultLine);
}

void DialogServices::ShowMessage(ShortString<255> title, ShortString<255> line1, ShortString<255> line2,
                                 ShortString<255> line3, ShortString<255> line4) {
  ClearDialogStrings();
  graphics_.SetLineStyle(kSolidLine, 0, kNormalWidth);
  // A full-screen viewport, so whatever viewport the caller left set does not clip the dialog.
  graphics_.SetViewPort(0, 0, graphics_.GetMaxX(), graphics_.GetMaxY(), true);
  dialogStrings_[message_dialog::kTitle] = title.str();
  dialogStrings_[message_dialog::kFirstLine] = CentreLine(line1);
  dialogStrings_[message_dialog::kFirstLine + 1] = CentreLine(line2);
  dialogStrings_[message_dialog::kFirstLine + 2] = CentreLine(line3);
  dialogStrings_[message_dialog::kFirstLine + 3] = CentreLine(line4);
  RunDialog(message_dialog::kNumber, message_dialog::kDefaultLine);
}

std::string DialogServices::CentreLine(std::string_view line) {
  const int length = static_cast<int>(line.size());
  // Length 6 gives 11 - 3 = 8 blanks; an empty line gives 10, and any line of 22 or more
  // characters gives none.
  const int blanks = std::min(10, std::max(0, 11 - length / 2));
  return std::string(static_cast<std::size_t>(blanks), ' ') + std::string(line);
}

std::string DialogServices::FitMessageLine(std::string_view text) {
  // The longest text that still fits the PLAIN text once CentreLine has put blanks in front.
  constexpr std::size_t kShown = decltype(DialogControl::text)::kCapacity;
  std::size_t width = kShown;
  while (CentreLine(std::string(width, 'x')).size() > kShown) --width;
  if (text.size() <= width) return std::string(text);
  constexpr std::string_view kGap = "...";
  constexpr std::size_t kTail = 5;
  const std::size_t head = width - kGap.size() - kTail;
  return std::string(text.substr(0, head)) + std::string(kGap) + std::string(text.substr(text.size() - kTail));
}

}  // namespace lw
