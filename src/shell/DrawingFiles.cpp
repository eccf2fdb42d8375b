/*
 * Opens, creates, saves and closes the file attached to a Drawing, and keeps a backup of the
 * drawing as last opened or saved so that a close without keeping changes can put it back. Every
 * replacement goes through ReplaceAtomically: records are written to a "~lw" file beside the
 * target, synced, then renamed over it, so the target holds either the old file or the complete
 * new one. backupOpen_ is the shared state. Open sets it once the backup is made, Save sets it to
 * whether the backup could be refreshed, and Close clears it. Only while it is true do Save (on a
 * rename) and Close copy the backup back.
 */
#include "shell/DrawingFiles.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace lw {

namespace {

// Beside the target, so that moving it into place never crosses file systems.
std::string TemporaryNameFor(std::string_view target) { return std::string(target) + "~lw"; }

// Four-iterator std::equal gives false when the lengths differ, so "Pic.DRW" and "pic.drw" match
// but "pic.drw" and "pic.drw " do not; the cast keeps tolower away from negative chars.
bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Seeking to the record count puts the next write after the last record; when Count gives no
// value, the position is left where it was.
void PositionAtEnd(DrawingFile& file) {
  if (const auto count = file.Count()) file.Seek(*count);
}

}  // namespace

DrawingFiles::DrawingFiles(FileSystem& files, Drawing& drawing) : files_(files), drawing_(drawing) {}

// Same letters settle it without asking the file system. Otherwise a name that cannot be
// identified, such as a file that does not exist yet, counts as a different file.
bool DrawingFiles::SameFile(std::string_view a, std::string_view b) {
  if (SameLetters(a, b)) return true;
  const auto first = files_.Identify(a);
  if (!first) return false;
  const auto second = files_.Identify(b);
  return second && *first == *second;
}

// The first two records must be the window corners. An empty file or a one-record file reads kEnd
// and becomes kNotADrawing; a read error becomes kCannotOpen.
FileProblem DrawingFiles::Open(std::string_view name) {
  // The backup is replaced while the drawing file stays open: they must differ.
  if (SameFile(name, kBackupName)) return FileProblem::kBackupName;
  auto file = DrawingFile::Open(files_, name);
  if (!file) return FileProblem::kCannotOpen;
  DrawRecord first, second;
  const auto readFirst = file->Read(first);
  const auto readSecond = readFirst == DrawingFile::ReadResult::kRecord ? file->Read(second) : readFirst;
  if (readSecond != DrawingFile::ReadResult::kRecord) {
    file->Close();
    return readSecond == DrawingFile::ReadResult::kEnd ? FileProblem::kNotADrawing : FileProblem::kCannotOpen;
  }
  // The file is not attached yet, so each early return closes it itself.
  const auto map = drawing_.Window().RoundedWindow(first.X(), first.Y(), second.X(), second.Y());
  if (!map) {
    file->Close();
    return FileProblem::kBadWindow;
  }
  // The backup is made before any drawing state changes, so a failure here leaves the drawing as
  // it was.
  if (!Done(ReplaceWithCopy(*file, kBackupName))) {
    file->Close();
    return FileProblem::kNoBackup;
  }
  backupOpen_ = true;
  UseWindow(first.X(), first.Y(), second.X(), second.Y(), *map);
  DrawAttributes& attributes = drawing_.Attributes();
  attributes.LineStyle = kSolidLine;
  attributes.LinePattern = 0;
  attributes.Thickness = kNormalWidth;
  drawing_.Attach(std::move(file));
  return FileProblem::kNone;
}

// The window is checked before the name, so a bad window is reported even for the backup's name.
FileProblem DrawingFiles::Create(std::string_view name, double x1, double y1, double x2, double y2) {
  const auto map = drawing_.Window().RoundedWindow(x1, y1, x2, y2);
  if (!map) return FileProblem::kBadWindow;
  if (SameFile(name, kBackupName)) return FileProblem::kBackupName;
  const auto corner1 = PointRecord(codes::kWindow, x1, y1), corner2 = PointRecord(codes::kWindow2, x2, y2);
  // Either corner may be refused as a record, which is reported as a bad window too.
  if (!corner1 || !corner2) return FileProblem::kBadWindow;
  const DrawRecord records[] = {*corner1,
                                *corner2,
                                IntegerRecord(codes::kColor, kYellow),
                                IntegerRecord(codes::kPattern, kSolidFill, 0, kYellow),
                                IntegerRecord(codes::kLineStyle, kSolidLine, 0, kNormalWidth)};
  // The file starts with five records: two corners, colour, fill pattern and line style. Any file
  // already at that name is replaced.
  auto file = ReplaceWithRecords(records, name);
  if (!file) return FileProblem::kCannotCreate;
  DrawAttributes& attributes = drawing_.Attributes();
  attributes.FillPattern = kSolidFill;
  UseWindow(x1, y1, x2, y2, *map);
  attributes.LineStyle = kSolidLine;
  attributes.LinePattern = 0;
  attributes.Thickness = kNormalWidth;
  drawing_.Attach(std::move(file));
  return FileProblem::kNone;
}

// When both names are one file, only the backup is refreshed. Otherwise the drawing moves to a
// complete copy at newName, and renamed tells the caller that the attached file changed.
FileProblem DrawingFiles::Save(std::string_view currentName, std::string_view newName, bool& renamed) {
  renamed = false;
  DrawingFile& current = drawing_.File();
  if (!SameFile(newName, currentName)) {
    if (SameFile(newName, kBackupName)) return FileProblem::kBackupName;
    // The new file first: until it is complete, nothing else changes.
    auto newFile = ReplaceWithCopy(current, newName);
    if (!newFile) {
      PositionAtEnd(current);
      return FileProblem::kNotSaved;
    }
    // The old file goes back to the drawing as last opened or saved.
    if (backupOpen_) {
      auto backup = DrawingFile::Open(files_, kBackupName);
      const bool restored = backup && Done(ReplaceWithCopy(*backup, currentName));
      if (backup) backup->Close();
      if (!restored) {
        newFile->Close();
        PositionAtEnd(current);
        return FileProblem::kNotSaved;
      }
    }
    // The current file is closed only after every step that could fail, so on failure it stays
    // attached and positioned at its end.
    current.Close();
    drawing_.Attach(std::move(newFile));
    renamed = true;
  }
  const bool refreshed = RefreshBackup();
  // A backup that could not be refreshed holds an older drawing: CLOSE must not
  // restore from it.
  backupOpen_ = refreshed;
  PositionAtEnd(drawing_.File());
  return refreshed ? FileProblem::kNone : FileProblem::kBackupStale;
}

// The file is detached and closed whatever follows. With no backup (after Create and before a
// Save, or after a failed refresh), nothing is restored or erased.
FileProblem DrawingFiles::Close(std::string_view name, bool keepChanges) {
  if (auto file = drawing_.Detach()) file->Close();
  const bool hadBackup = backupOpen_;
  backupOpen_ = false;
  if (!hadBackup) return FileProblem::kNone;
  if (!keepChanges) {
    auto backup = DrawingFile::Open(files_, kBackupName);
    const bool restored = backup && Done(ReplaceWithCopy(*backup, name));
    if (backup) backup->Close();
    // The backup is then the only copy of the drawing as last saved: it stays.
    if (!restored) return FileProblem::kNotRestored;
  }
  // Reached after a successful restore or when changes are kept.
  files_.Erase(kBackupName);
  return FileProblem::kNone;
}

// ReplaceWithCopy seeks the drawing file to 0 and reads it through, so its position afterwards is
// wherever the copy ended; Save repositions it.
bool DrawingFiles::RefreshBackup() { return Done(ReplaceWithCopy(drawing_.File(), kBackupName)); }

// The world corners are stored as given, and only the map window uses the rounded values.
void DrawingFiles::UseWindow(double x1, double y1, double x2, double y2, const MapRect& map) {
  WorldWindow& window = drawing_.Window();
  window.X1 = x1;
  window.Y1 = y1;
  window.X2 = x2;
  window.Y2 = y2;
  window.SetMapWindow(map.x1, map.y1, map.x2, map.y2);
}

// For a target "pic.drw" the records go to "pic.drw~lw". The steps short-circuit, so on any
// failure the temporary file is closed and erased and the target is untouched. On success the open
// file is returned under the target's name.
template <typename Fill>
std::unique_ptr<DrawingFile> DrawingFiles::ReplaceAtomically(std::string_view target, Fill fill) {
  const std::string temporary = TemporaryNameFor(target);
  auto file = DrawingFile::Create(files_, temporary);
  if (file && fill(*file) && file->Sync() && files_.Rename(temporary, target)) return file;
  if (file) file->Close();
  files_.Erase(temporary);
  return nullptr;
}

// What was written is on disk already (synced before the move), so a failing close
// changes nothing.
bool DrawingFiles::Done(std::unique_ptr<DrawingFile> file) {
  if (!file) return false;
  file->Close();
  return true;
}

std::unique_ptr<DrawingFile> DrawingFiles::ReplaceWithCopy(DrawingFile& from, std::string_view target) {
  return ReplaceAtomically(target, [&](DrawingFile& to) { return from.Seek(0) && CopyRecords(from, to); });
}

std::unique_ptr<DrawingFile> DrawingFiles::ReplaceWithRecords(std::span<const DrawRecord> records,
                                                              std::string_view target) {
  return ReplaceAtomically(target, [&](DrawingFile& to) { return to.Write(records); });
}

}  // namespace lw
