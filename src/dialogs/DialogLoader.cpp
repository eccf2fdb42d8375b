// Loading the dialog definition file, and taking over what the menu module handed on
// through the file "point".

#include <string>
#include <utility>

#include "dialogs/DialogBoxes.h"
#include "files/RecordFile.h"
#include "graphics/ImageBlock.h"
#include "machine/ProgramEnd.h"
#include "menus/IconMenus.h"
#include "menus/ProgramStop.h"

namespace lw {

DialogBoxes::DialogBoxes(Graphics& graphics, Keyboard& keyboard, Clock& clock, Console& console, Memory& memory,
                         const ProgramFiles& programFiles, Screen& screen)
    : devices_{graphics, clock, console, memory, programFiles, screen}, keyboard_(keyboard) {
  // ImageSize takes the corners 0..kIconSide - 1, ends included, so the buffer holds a full
  // kIconSide-square image, which is then made blank.
  blankIcon_.resize(Graphics::ImageSize(0, 0, kIconSide - 1, kIconSide - 1));
  MakeBlankImage(blankIcon_, kIconSide, kIconSide);
}

void DialogBoxes::InitDialogs() {
  // Reset first, so a second call starts from an empty table.
  dialogTable_ = {};
  dialogCount_ = 0;

  // Never through a link someone else put at our file's name.
  auto point = RecordFile::Open(devices_.programFiles.handOff, kHandOffFileName, Access::kRead, IconFrameTable::kBytes,
                                Links::kRefuse);
  // Exactly one record, the size the file was opened with. Anything other than a full record stops
  // the start-up.
  std::vector<std::uint8_t> record(IconFrameTable::kBytes);
  if (!point || point->Read(record) != RecordFile::ReadResult::kRecord) {
    StopStartUp(devices_.console,
                std::string(kHandOffFileName) + " cannot be read" + FoundIn(devices_.programFiles.handOffWhere));
  }
  point->Close();
  // Decoded before the check below, since ScreenUnder looks up the block that iconFrameTable_
  // names.
  iconFrameTable_ = IconFrameTable::Decode(record);

  // An empty span means the hand-off named no usable block of memory.
  if (ScreenUnder().empty()) {
    StopStartUp(devices_.console, std::string(kHandOffFileName) + " names no screen save buffer" +
                                      FoundIn(devices_.programFiles.handOffWhere));
  }
  LoadDialogs();
}

void DialogBoxes::LoadDialogs() {
  auto file = TextFile::Open(devices_.programFiles.data, kDialogFileName);
  if (!file) {
    StopStartUp(devices_.console,
                std::string(kDialogFileName) + " cannot be opened" + LookedIn(devices_.programFiles.dataWhere));
  }
  TextReader reader(std::move(file));
  dialogCount_ = 0;

  std::string header;
  for (;;) {
    const TextStatus status = reader.ReadText(header, 255);
    // The end of the file is tested before Expect, so the message names the missing ENDFILE rather
    // than a general problem.
    if (status == TextStatus::kEnd) StopLoading(reader.Line(), "the file ends before ENDFILE");
    Expect(reader, status);
    if (header == "ENDFILE") return;
    // The count is tested before it is raised. It is raised before ReadDialog, so messages name
    // the dialog being read, counting from 1, while the table is indexed from 0.
    if (dialogCount_ == kMaxDialogs) StopLoading(reader.Line(), "a twelfth dialog (the file may hold 11)");
    ++dialogCount_;
    ReadDialog(reader, dialogTable_[static_cast<std::size_t>(dialogCount_ - 1)]);
  }
}

void DialogBoxes::ReadDialog(TextReader& reader, DialogBox& box) {
  // Reset, so no field from an earlier load remains.
  box = DialogBox{};
  Expect(reader, reader.ReadNumbers(box.x, box.y));
  Expect(reader, reader.ReadNumbers(box.width, box.height));
  // The window's place and size must suit the screen save buffer. A non-empty string is the reason
  // they do not.
  if (auto problem = IconMenus::ScreenSaveProblem(box.x, box.y, box.width, box.height); !problem.empty()) {
    StopLoading(reader.Line(), problem);
  }
  Expect(reader, reader.ReadNumbers(box.iconMenu, box.iconItem));
  // The rest of the icon line is skipped.
  Expect(reader, reader.SkipLine());

  std::string keyword;
  Expect(reader, reader.ReadText(keyword, 255));
  bool canEnd = false;
  while (keyword != "ENDBOX") {
    if (box.controlCount == kMaxControls) {
      StopLoading(reader.Line(), "a thirteenth control (a dialog may hold 12)");
    }
    ++box.controlCount;
    // Controls are numbered from 1, in the order the file gives them.
    DialogControl& control = box.Control(box.controlCount);
    ReadControl(reader, keyword, control);
    canEnd = canEnd || control.kind == ControlKind::kButton || control.kind == ControlKind::kTextBox;
    Expect(reader, reader.ReadText(keyword, 255));
  }
  // Only a button or Enter in a text box ends a dialog: without one it would never close.
  if (!canEnd) {
    StopLoading(reader.Line(), "dialog " + std::to_string(dialogCount_) + " has no BUTTON and no TEXTBOX to end it");
  }
}

// Every control starts with its text. The others add a value text before the position
// and a help line at the end; a text box skips a line before its position.
void DialogBoxes::ReadControl(TextReader& reader, const std::string& keyword, DialogControl& control) {
  // The kind is found first, since an unknown keyword ends the start-up here.
  control.kind = ControlKindNamed(keyword);
  Expect(reader, reader.ReadText(control.text));
  // A plain control has a position, a character size, a font and a colour, but no value text and
  // no help line.
  if (control.kind == ControlKind::kPlain) {
    Expect(reader, reader.ReadNumbers(control.x, control.y));
    Expect(reader, reader.ReadNumber(control.characterSize));
    Expect(reader, reader.ReadNumber(control.font));
    Expect(reader, reader.ReadNumber(control.colour));
    return;
  }
  Expect(reader, reader.ReadText(control.valueText));
  if (control.kind == ControlKind::kTextBox) Expect(reader, reader.SkipLine());
  Expect(reader, reader.ReadNumbers(control.x, control.y));
  switch (control.kind) {
    case ControlKind::kToggle:
      // Only the exact word TRUE sets a toggle; any other word leaves it clear.
      control.toggleState = ReadWord(reader) == "TRUE";
      break;
    case ControlKind::kTextBox:
      ReadLength(reader, control.maximumLength);
      ReadLength(reader, control.visibleLength);
      // Only the word VALUE makes the box numbers-only.
      control.numbersOnly = ReadWord(reader) == "VALUE";
      break;
    case ControlKind::kButton:
      Expect(reader, reader.ReadNumbers(control.width, control.height));
      break;
    // Never reached, since plain controls returned earlier.
    case ControlKind::kPlain:
      break;
  }
  // The help line comes last for the three kinds that wait for the user.
  Expect(reader, reader.ReadText(control.helpText));
}

ControlKind DialogBoxes::ControlKindNamed(std::string_view keyword) {
  static constexpr std::pair<std::string_view, ControlKind> kKeywords[] = {
      {"PLAIN", ControlKind::kPlain},
      {"TOGGLE", ControlKind::kToggle},
      {"TEXTBOX", ControlKind::kTextBox},
      {"BUTTON", ControlKind::kButton},
  };
  for (const auto& [name, kind] : kKeywords) {
    // The match is exact, case included.
    if (name == keyword) return kind;
  }
  // The message the dialog file's authors know; the start-up cannot go on.
  devices_.console.WriteLine("error reading in file");
  // Unlike StopLoading, this gives no line number.
  throw ProgramEnd{Ending::kCannotStart};
}

std::string DialogBoxes::ReadWord(TextReader& reader) {
  std::string word;
  Expect(reader, reader.ReadText(word, 255));
  return word;
}

void DialogBoxes::ReadLength(TextReader& reader, std::uint8_t& length) {
  std::int16_t value = 0;
  Expect(reader, reader.ReadNumber(value));
  // Read as a 16-bit number first, so that a value like 300 is refused rather than cut down to 44
  // by the narrowing.
  if (value < 0 || value > 255) StopLoading(reader.Line(), std::to_string(value) + " is outside 0..255");
  length = static_cast<std::uint8_t>(value);
}

void DialogBoxes::Expect(TextReader& reader, TextStatus status) {
  if (status == TextStatus::kOk) return;
  // Any status but kOk stops the loading. The end-of-file wording is passed to reader.Problem
  // together with the status, and carries the number of the dialog being read.
  StopLoading(reader.Line(), reader.Problem(status, "the file ends inside dialog " + std::to_string(dialogCount_)));
}

void DialogBoxes::StopLoading(int line, std::string_view problem) {
  // The message names the dialog file, the line and the place the file was found.
  StopStartUp(devices_.console, kDialogFileName, line, std::string(problem) + FoundIn(devices_.programFiles.dataWhere));
}

}  // namespace lw
