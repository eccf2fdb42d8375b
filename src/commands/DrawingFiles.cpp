#include "commands/DrawingFiles.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>


namespace lw {

namespace {

// The new file of a replacement is the target's name and this.
constexpr std::string_view kTemporarySuffix = "~lw";

bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

FileProblem OpenProblem(OpenFailure failure) {
  switch (failure) {
    case OpenFailure::kMissing:
      return FileProblem::kNoSuchFile;
    case OpenFailure::kNotAFile:
      return FileProblem::kNotAFile;
    case OpenFailure::kNoPermission:
      return FileProblem::kNoPermission;
    case OpenFailure::kNone:
    case OpenFailure::kOther:
      break;
  }
  return FileProblem::kCannotOpen;
}

void PositionAtEnd(DrawingFile& file) {
  if (const auto count = file.Count()) file.Seek(*count);
}

}  // namespace

DrawingFiles::DrawingFiles(FileSystem& files, Drawing& drawing) : files_(files), drawing_(drawing) {}

bool DrawingFiles::SameFile(std::string_view a, std::string_view b) {
  if (SameLetters(a, b)) return true;
  const auto first = files_.Identify(a);
  if (!first) return false;
  const auto second = files_.Identify(b);
  return second && *first == *second;
}

bool DrawingFiles::IsBackup(std::string_view path) {
  if (SameLetters(path, kBackupName)) return true;
  // A link at the backup's name is not the backup (it is replaced, never followed).
  const auto backup = files_.FollowLinks(kBackupName);
  return backup && SameLetters(*backup, kBackupName) && SameFile(path, kBackupName);
}

FileProblem DrawingFiles::Open(std::string_view name) {
  const auto path = files_.FollowLinks(name);
  if (!path) return FileProblem::kCannotOpen;
  // The backup is replaced while the drawing file stays open: they must differ.
  if (IsBackup(*path)) return FileProblem::kBackupName;
  // The file itself, not whatever a link put at its name since it was followed.
  auto locked = OpenLocked(files_, *path, Access::kReadWrite, Links::kRefuse);
  if (locked.outcome == LockedFile::Outcome::kHeldElsewhere) return FileProblem::kDrawingInUse;
  if (!locked.file) return OpenProblem(files_.WhyNotOpen(name, Access::kReadWrite));
  auto file = std::make_unique<DrawingFile>(std::move(locked.file));
  // Checked before the backup copies it: such a file is no drawing of ours.
  if (file->Bytes().value_or(0) > kMaxDrawingFileBytes) {
    file->Close();
    return FileProblem::kTooLarge;
  }
  DrawRecord first, second;
  const auto readFirst = file->Read(first);
  const auto readSecond = readFirst == DrawingFile::ReadResult::kRecord ? file->Read(second) : readFirst;
  if (readSecond != DrawingFile::ReadResult::kRecord) {
    file->Close();
    return readSecond == DrawingFile::ReadResult::kEnd ? FileProblem::kNotADrawing : FileProblem::kCannotOpen;
  }
  const auto map = drawing_.Window().RoundedWindow(first.X(), first.Y(), second.X(), second.Y());
  if (!map) {
    file->Close();
    return FileProblem::kBadWindow;
  }
  LockedFile claim = ClaimBackup();
  if (claim.outcome == LockedFile::Outcome::kHeldElsewhere) {
    file->Close();
    return FileProblem::kFolderInUse;
  }
  path_ = *path;
  if (!MakeBackup(*file)) {
    path_.clear();
    GiveUp(claim);
    file->Close();
    return FileProblem::kNoBackup;
  }
  UseWindow(first.X(), first.Y(), second.X(), second.Y());
  DrawAttributes& attributes = drawing_.Attributes();
  attributes.LineStyle = kSolidLine;
  attributes.LinePattern = 0;
  attributes.Thickness = kNormalWidth;
  drawing_.Attach(std::move(file));
  return FileProblem::kNone;
}

FileProblem DrawingFiles::Create(std::string_view name, double x1, double y1, double x2, double y2) {
  const auto map = drawing_.Window().RoundedWindow(x1, y1, x2, y2);
  if (!map) return FileProblem::kBadWindow;
  const auto path = files_.FollowLinks(name);
  if (!path) return FileProblem::kCannotCreate;
  if (IsBackup(*path)) return FileProblem::kBackupName;
  const auto corner1 = PointRecord(codes::kWindow, x1, y1), corner2 = PointRecord(codes::kWindow2, x2, y2);
  if (!corner1 || !corner2) return FileProblem::kBadWindow;
  // Held until the new file has the name, so no other program opens the old one meanwhile.
  const LockedFile target = OpenLocked(files_, *path, Access::kReadWrite, Links::kRefuse);
  if (target.outcome == LockedFile::Outcome::kHeldElsewhere) return FileProblem::kDrawingInUse;
  if (FolderInUse()) return FileProblem::kFolderInUse;
  const DrawRecord records[] = {*corner1,
                                *corner2,
                                IntegerRecord(codes::kColor, kYellow),
                                IntegerRecord(codes::kPattern, kSolidFill, 0, kYellow),
                                IntegerRecord(codes::kLineStyle, kSolidLine, 0, kNormalWidth)};
  auto file = ReplaceWithRecords(records, *path);
  if (!file) return FileProblem::kCannotCreate;
  path_ = *path;
  DrawAttributes& attributes = drawing_.Attributes();
  attributes.FillPattern = kSolidFill;
  UseWindow(x1, y1, x2, y2);
  attributes.LineStyle = kSolidLine;
  attributes.LinePattern = 0;
  attributes.Thickness = kNormalWidth;
  drawing_.Attach(std::move(file));
  return FileProblem::kNone;
}

FileProblem DrawingFiles::Save(std::string_view currentName, std::string_view newName, bool& renamed) {
  renamed = false;
  DrawingFile& current = drawing_.File();
  const auto newPath = files_.FollowLinks(newName);
  if (!newPath) return FileProblem::kNotSaved;
  const bool sameFile = SameFile(newName, currentName) || SameFile(*newPath, path_);
  if (!sameFile && IsBackup(*newPath)) return FileProblem::kBackupName;
  LockedFile target;
  if (!sameFile) {
    target = OpenLocked(files_, *newPath, Access::kReadWrite, Links::kRefuse);
    if (target.outcome == LockedFile::Outcome::kHeldElsewhere) return FileProblem::kDrawingInUse;
  }
  LockedFile claim;
  if (!backup_) {
    claim = ClaimBackup();
    if (claim.outcome == LockedFile::Outcome::kHeldElsewhere) return FileProblem::kFolderInUse;
  }
  if (!sameFile) {
    // The new file first: until it is complete, nothing else changes.
    auto newFile = ReplaceWithCopy(current, *newPath, *newPath);
    if (!newFile) {
      GiveUp(claim);
      PositionAtEnd(current);
      return FileProblem::kNotSaved;
    }
    // The old file goes back to the drawing as last opened or saved.
    if (backup_ && !Done(ReplaceWithCopy(*backup_, path_, path_))) {
      newFile->Close();
      PositionAtEnd(current);
      return FileProblem::kNotSaved;
    }
    current.Close();
    drawing_.Attach(std::move(newFile));
    path_ = *newPath;
    renamed = true;
  }
  const bool refreshed = MakeBackup(drawing_.File());
  if (!refreshed) GiveUp(claim);
  PositionAtEnd(drawing_.File());
  return refreshed ? FileProblem::kNone : FileProblem::kBackupStale;
}

FileProblem DrawingFiles::Close(bool keepChanges) {
  auto file = drawing_.Detach();
  const auto backup = std::move(backup_);
  const std::string path = std::exchange(path_, {});
  // The drawing stays locked until the restored file has its name.
  const bool restored = !backup || keepChanges || Done(ReplaceWithCopy(*backup, path, path));
  if (file) file->Close();
  if (!backup) return FileProblem::kNone;
  // Without a restore the backup is the only copy of the drawing as last saved: it
  // stays. Otherwise it is erased while still locked, so no other program takes it
  // in between.
  if (restored) files_.Erase(kBackupName);
  backup->Close();
  return restored ? FileProblem::kNone : FileProblem::kNotRestored;
}

void DrawingFiles::LetGo() {
  if (auto file = drawing_.Detach()) file->Close();
  backup_.reset();
  path_.clear();
}

bool DrawingFiles::MakeBackup(DrawingFile& from) {
  backup_ = ReplaceWithCopy(from, kBackupName, path_);
  return backup_ != nullptr;
}

// Creates the backup file if there is none, so that two programs starting at once
// cannot both take it.
LockedFile DrawingFiles::ClaimBackup() {
  return OpenLocked(files_, kBackupName, Access::kReadWriteOrCreate, Links::kRefuse);
}

void DrawingFiles::GiveUp(LockedFile& claim) {
  if (!claim.file) return;
  // An empty backup is one the claim made (a drawing has at least two records).
  const auto size = claim.file->Size();
  if (size && *size == 0) files_.Erase(kBackupName);
  claim.file.reset();
}

bool DrawingFiles::FolderInUse() {
  return !backup_ &&
         OpenLocked(files_, kBackupName, Access::kReadWrite, Links::kRefuse).outcome == LockedFile::Outcome::kHeldElsewhere;
}

void DrawingFiles::UseWindow(double x1, double y1, double x2, double y2) {
  drawing_.Window().UseStoredWindow({x1, y1, x2, y2});
}

template <typename Fill>
std::unique_ptr<DrawingFile> DrawingFiles::ReplaceAtomically(std::string_view target, std::string_view modeOf,
                                                             Fill fill) {
  // Locked before it takes the name (see the header).
  auto replacement = Replacement::Begin(files_, target, kTemporarySuffix, modeOf);
  if (!replacement) {
    writeFailure_ = lw::LastWriteFailure();
    return nullptr;
  }
  auto file = std::make_unique<DrawingFile>(replacement->TakeFile());
  if (fill(*file) && file->Sync() && replacement->Finish()) return file;
  writeFailure_ = lw::LastWriteFailure();
  file->Close();
  return nullptr;  // the replacement erases the new file
}

// What was written is on disk already (synced before the move), so a failing close
// changes nothing.
bool DrawingFiles::Done(std::unique_ptr<DrawingFile> file) {
  if (!file) return false;
  file->Close();
  return true;
}

std::unique_ptr<DrawingFile> DrawingFiles::ReplaceWithCopy(DrawingFile& from, std::string_view target,
                                                           std::string_view modeOf) {
  return ReplaceAtomically(target, modeOf, [&](DrawingFile& to) { return from.Seek(0) && CopyRecords(from, to); });
}

std::unique_ptr<DrawingFile> DrawingFiles::ReplaceWithRecords(std::span<const DrawRecord> records,
                                                              std::string_view target) {
  return ReplaceAtomically(target, target, [&](DrawingFile& to) { return to.Write(records); });
}

}  // namespace lw
