/*
 * Runs the EDIT menu and its two commands against the open drawing file. UNDO treats the file as
 * the drawing's history: it scans back from the end in blocks for the last head record, truncates
 * there, rewinds and redraws. WORLD fills the dialog from the stored window and reads four reals
 * back. It checks that they can be both shown and stored as window records, then sets the
 * attributes and the window in use. Only then does it rewrite records 0 and 1, and it puts the
 * previous window back if that write fails.
 */
#include "commands/EditCommands.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "dialogs/named/WorldDialog.h"
#include "document/NumberText.h"
#include "graphics/Graphics.h"
#include "menus/MenuCommand.h"
#include "menus/MenuNumbers.h"
#include "menus/ProgramStop.h"
#include "tools/DrawingMessages.h"

namespace lw {

namespace {

// The scan back for the last item reads this many records at a time, so the
// longest item, a polygon of 1001 records, takes one read.
constexpr std::uint64_t kScanBlock = 1024;
// Records 0 and 1 hold the window; no item starts before record 2.
constexpr std::uint64_t kFirstItemRecord = 2;
// With two decimals, 639 becomes "        639.00" (eight blanks, six characters) before WorldText
// trims the blanks.
constexpr int kWorldFieldWidth = 14;

}  // namespace

EditCommands::EditCommands(IconMenus& menus, DialogServices& dialogs, Drawing& drawing,
                           Console& console)
    : menus_(menus),
      dialogs_(dialogs),
      drawing_(drawing),
      console_(console) {}

void EditCommands::EditMenu() {
  const MenuCommand commands[] = {
      {"UNDO", [this] { UndoLast(); }},
      {"WORLD", [this] { SetWorld(); }},
      {"MAINMENU", [] {}},
  };
  std::string command;
  do {
    command = menus_.ChooseFromMenu(menu::kEdit);
    // A command for which RunMenuCommand returns false stops the program; MAINMENU has its own
    // do-nothing entry so it passes and ends the loop.
    if (!RunMenuCommand(commands, command)) FatalCrash(console_);
  } while (command != "MAINMENU");
}

// --- UNDO ---------------------------------------------------------------------------

void EditCommands::UndoLast() {
  DrawingFile& file = drawing_.File();
  const auto count = file.Count();
  // A file of kNewDrawingRecords (5) records or fewer holds no item, so UNDO only redraws.
  if (!count) {
    ReportReadFailure(dialogs_);
  } else if (*count > kNewDrawingRecords) {
    // The file is the history: its last item starts at its last head record.
    std::uint64_t head = 0;
    // Example: with 12 records and the last head at record 9, Seek(9) and Truncate leave records 0
    // to 8.
    switch (FindLastHead(*count, head)) {
      case Scan::kFound:
        if (!file.Seek(head) || !file.Truncate()) ReportWriteFailure(dialogs_);
        // Rewound whether or not the cut worked, so the file stands at record 0 afterwards.
        file.Seek(0);
        break;
      case Scan::kNone:
        // More than five records, yet none from record 2 on is a head record.
        dialogs_.ShowMessage("Error:", "Nothing to undo:", "the drawing file", "is damaged.", "");
        break;
      case Scan::kFailed:
        ReportReadFailure(dialogs_);
        break;
    }
  }
  RedrawDrawing(drawing_, dialogs_);
}

EditCommands::Scan EditCommands::FindLastHead(std::uint64_t count, std::uint64_t& head) {
  DrawingFile& file = drawing_.File();
  std::vector<DrawRecord> block;
  for (std::uint64_t end = count; end > kFirstItemRecord;) {
    // Example with 3000 records: blocks 1976..3000, then 952..1976, then 2..952, because an end of
    // 1024 or less clamps to record 2.
    const std::uint64_t start = std::max(kFirstItemRecord, end > kScanBlock ? end - kScanBlock : 0);
    if (!file.Seek(start)) return Scan::kFailed;
    block.resize(end - start);
    for (DrawRecord& record : block) {
      if (file.Read(record) != DrawingFile::ReadResult::kRecord) return Scan::kFailed;
    }
    // Searched from the block's back, so the first match is the last head record in it.
    const auto last = std::find_if(block.rbegin(), block.rend(), [](const DrawRecord& r) { return IsHeadCode(r); });
    if (last != block.rend()) {
      // A match at block[k] gives rend() - last = k + 1, so the head is start + k; e.g. start 1976
      // and k 5 give record 1981.
      head = start + static_cast<std::uint64_t>(block.rend() - last) - 1;
      return Scan::kFound;
    }
    // The next block ends where this one began, so no record is read twice.
    end = start;
  }
  return Scan::kNone;
}

// --- WORLD --------------------------------------------------------------------------

std::string EditCommands::WorldText(double value) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%*.2f", kWorldFieldWidth, value);
  // Held as a ShortString so that TrimLeadingBlanks can work on it.
  ShortString<255> field = std::string_view(text.data());
  TrimLeadingBlanks(field);
  return field.str();
}

void EditCommands::SetWorld() {
  WorldWindow& window = drawing_.Window();
  DialogStrings& lines = dialogs_.Lines();
  dialogs_.ClearDialogStrings();
  // The dialog opens on the stored window, not on the rounded window in use.
  const WorldRect stored = window.Stored();
  lines[world_dialog::kX1] = WorldText(stored.x1);
  lines[world_dialog::kY1] = WorldText(stored.y1);
  lines[world_dialog::kX2] = WorldText(stored.x2);
  lines[world_dialog::kY2] = WorldText(stored.y2);
  // There is no cancel: the window is rewritten every time.
  dialogs_.RunDialog(world_dialog::kNumber, world_dialog::kDefaultLine);
  const double x1 = ReadDecimalReal(lines[world_dialog::kX1]), y1 = ReadDecimalReal(lines[world_dialog::kY1]);
  const double x2 = ReadDecimalReal(lines[world_dialog::kX2]), y2 = ReadDecimalReal(lines[world_dialog::kY2]);

  // A window that cannot be shown or stored leaves the drawing as it was.
  const auto map = window.RoundedWindow(x1, y1, x2, y2);
  // Both the screen mapping and the two record forms must succeed before anything changes.
  const auto corner1 = PointRecord(codes::kWindow, x1, y1), corner2 = PointRecord(codes::kWindow2, x2, y2);
  if (!map || !corner1 || !corner2) {
    ReportBadWindow();
    RedrawDrawing(drawing_, dialogs_);
    return;
  }

  // A copy of the window is taken before UseStoredWindow replaces it, so a failed write can
  // restore it.
  const WorldWindow before = window;
  DrawAttributes& attributes = drawing_.Attributes();
  // The same defaults Create sets. A failed write below does not undo them.
  attributes.FillPattern = kSolidFill;
  attributes.LineStyle = kSolidLine;
  attributes.LinePattern = 0;
  attributes.Thickness = kNormalWidth;
  window.UseStoredWindow({x1, y1, x2, y2});
  if (!WriteWindowRecords(*corner1, *corner2)) {
    // The window in use stays the one the file holds.
    window = before;
    ReportWriteFailure(dialogs_);
  }
  // Rewound after the write, whether it succeeded or failed.
  drawing_.File().Seek(0);
  RedrawDrawing(drawing_, dialogs_);
}

bool EditCommands::WriteWindowRecords(const DrawRecord& corner1, const DrawRecord& corner2) {
  DrawingFile& file = drawing_.File();
  // The current corners are read first, so a failed write can put them back.
  std::array<DrawRecord, 2> old;
  if (!file.Seek(0) || file.Read(old[0]) != DrawingFile::ReadResult::kRecord ||
      file.Read(old[1]) != DrawingFile::ReadResult::kRecord) {
    return false;
  }
  const std::array<DrawRecord, 2> records{corner1, corner2};
  // Both records are written in one call at record 0.
  if (file.Seek(0) && file.Write(records)) return true;
  // A write that failed half way may have changed record 0 only.
  if (file.Seek(0)) file.Write(old);
  return false;
}

void EditCommands::ReportBadWindow() {
  // The same words as Report's kBadWindow message in FileCommands.
  dialogs_.ShowMessage("Error:", "This world window", "cannot be shown.", "", "");
}

}  // namespace lw
