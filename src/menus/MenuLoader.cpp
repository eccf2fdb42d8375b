// Loading the menu definition file, the icons it names and the hand-off file.

#include <string>

#include "base/QuotedText.h"
#include "files/RecordFile.h"
#include "files/SafeWrite.h"
#include "graphics/ImageBlock.h"
#include "menus/IconFile.h"
#include "menus/IconMenus.h"
#include "menus/ProgramStop.h"

namespace lw {

// Only stores the devices; nothing is loaded until InitMenus runs.
IconMenus::IconMenus(Graphics& graphics, Clock& clock, Console& console, Memory& memory,
                     const ProgramFiles& programFiles, Screen& screen)
    : devices_{graphics, clock, console, memory, programFiles, screen} {}

// Loads the menus and their icons, then allocates the screen save buffer, then writes the encoded
// frame table to the hand-off file. The ticks stay 0 until the very end.
void IconMenus::InitMenus() {
  menuCount_ = 0;
  itemCounter_ = 0;
  animation_.ticks = 0;
  LoadMenus();

  // The buffer is allocated after every icon, and its address is stored in the table before the
  // table is encoded, so the hand-off file carries it.
  iconFrameTable_.ScreenSaveBuffer() = devices_.memory.Allocate(kScreenSaveBytes);

  const std::vector<std::uint8_t> table = iconFrameTable_.Encode();
  auto point = ReplaceFile(devices_.programFiles.handOff, kHandOffFileName, "~lw",
                           [&](File& file) { return file.Write(table); });
  // A falsy result from ReplaceFile means the hand-off file could not be written. Start-up then
  // stops, naming where that file belongs.
  if (!point) {
    StopStartUp(devices_.console,
                std::string(kHandOffFileName) + " cannot be written" + FoundIn(devices_.programFiles.handOffWhere));
  }
  animation_.ticks = AnimationSettings::kStartTicks;
}

void IconMenus::LoadMenus() {
  auto file = TextFile::Open(devices_.programFiles.data, kMenuFileName);
  if (!file) {
    StopStartUp(devices_.console,
                std::string(kMenuFileName) + " cannot be opened" + LookedIn(devices_.programFiles.dataWhere));
  }
  TextReader reader(std::move(file));
  menuCount_ = 0;

  std::string line;
  // Lines outside a menu are skipped until one reads "menu:". Each menu resets the item counter
  // that LoadIconFrames advances.
  while (!reader.AtEnd()) {
    Expect(reader, reader.ReadText(line, 255));
    if (line != "menu:") continue;  // text between menus is comment
    // The limit is checked before the increment, so menuCount_ - 1 always indexes inside the
    // table.
    if (menuCount_ == kMaxMenus) StopLoading(reader.Line(), "a seventh menu (the file may hold 6)");
    ++menuCount_;
    itemCounter_ = 0;
    ReadMenu(reader, menuTable_[menuCount_ - 1]);
  }
}

void IconMenus::ReadMenu(TextReader& reader, IconMenu& menu) {
  // Reads position, size and title, and refuses a window too large for the save buffer. It then
  // reads items until the "nochoice:" separator. Each item is five fields plus its icon, followed
  // by one skipped line.
  Expect(reader, reader.ReadNumbers(menu.x, menu.y));
  Expect(reader, reader.ReadNumbers(menu.width, menu.height));
  if (auto problem = ScreenSaveProblem(menu.x, menu.y, menu.width, menu.height); !problem.empty()) {
    StopLoading(reader.Line(), problem);
  }
  Expect(reader, reader.ReadText(menu.title));
  Expect(reader, reader.SkipLine());

  std::string separator;
  Expect(reader, reader.ReadText(separator, 255));
  int item = 1;
  while (separator != "nochoice:") {
    // The check comes before items[item - 1] is used, so the index stays in range.
    if (item > kMaxMenuItems) StopLoading(reader.Line(), "a sixteenth item in a menu (a menu may hold 15)");
    MenuItem& entry = menu.items[item - 1];
    Expect(reader, reader.ReadText(entry.iconFileName));
    // Remembered so that an unreadable icon is reported at its file-name line, not at the line
    // reading has reached.
    int iconLine = reader.Line();
    Expect(reader, reader.ReadText(entry.label));
    Expect(reader, reader.ReadText(entry.command));
    Expect(reader, reader.ReadNumbers(entry.iconX, entry.iconY));
    Expect(reader, reader.ReadText(entry.helpText));
    LoadIconFrames(entry.iconFileName, entry.frames);
    // LoadIconFrames leaves every frame nil when the file cannot be opened or a read fails, so a
    // nil first frame means the icon was not read.
    if (entry.frames[0] == kNil) {
      StopLoading(iconLine, "icon file " + Quoted(entry.iconFileName.str()) + " cannot be read");
    }
    Expect(reader, reader.SkipLine());
    Expect(reader, reader.ReadText(separator, 255));
    ++item;
  }
  // item started at 1 and has gone one past the last item read.
  menu.itemCount = item - 1;
}

// The frames are cleared first, so a file that cannot be opened leaves all of them nil.
// itemCounter_ advances only for a file that opened. Each frame's address is stored in the frame
// table under the current menu and item.
void IconMenus::LoadIconFrames(std::string_view fileName, std::array<Address, kIconFrames>& frames) {
  auto file = RecordFile::Open(devices_.programFiles.data, fileName, Access::kRead, kIconFrameBytes);
  frames.fill(kNil);
  if (!file) return;
  ++itemCounter_;
  std::array<std::span<std::uint8_t>, kIconFrames> blocks;
  for (int f = 1; f <= kIconFrames; ++f) {
    frames[f - 1] = devices_.memory.Allocate(kIconFrameBytes);
    blocks[f - 1] = devices_.memory.Block(frames[f - 1]);
    iconFrameTable_.Slot(menuCount_, itemCounter_, f) = frames[f - 1];
  }
  if (!ReadIconFrames(*file, blocks)) frames.fill(kNil);
  file->Close();
}

std::string IconMenus::ScreenSaveProblem(int x, int y, int width, int height) {
  // Graphics::ImageSize gives the bytes needed for the rectangle from (x, y) to (x + width, y +
  // height). Anything over kScreenSaveBytes (65528) is refused with a message; the empty result
  // means it fits.
  const std::size_t bytes = Graphics::ImageSize(x, y, x + width, y + height);
  if (bytes <= kScreenSaveBytes) return "";
  return "a window of " + std::to_string(width) + " x " + std::to_string(height) + " needs " + std::to_string(bytes) +
         " bytes to keep the screen under it, more than the " + std::to_string(kScreenSaveBytes) + " there are";
}

void IconMenus::Expect(TextReader& reader, TextStatus status) {
  if (status == TextStatus::kOk) return;
  // A status other than kOk is reported against the menu being loaded, counted from 1.
  StopLoading(reader.Line(), reader.Problem(status, "the file ends inside menu " + std::to_string(menuCount_)));
}

// Every loading problem names the menu file, the line, and where the data was found.
void IconMenus::StopLoading(int line, std::string_view problem) {
  StopStartUp(devices_.console, kMenuFileName, line, std::string(problem) + FoundIn(devices_.programFiles.dataWhere));
}

}  // namespace lw
