#pragma once
// The file steps of the FILE commands: the drawing file and its backup on disk.
// Every step that would empty a file and then copy into it writes a temporary file
// beside the target and moves it into place only when the copy is complete, so a
// failing disk never leaves the drawing or its backup half written.
//
// Another editor may work in the same folder. The backup file has one name per
// folder, so it belongs to the program that holds its lock (from OPEN or a first SAVE
// until CLOSE or the end of the program), and each open drawing file is locked by its
// program. A step that cannot take a lock it needs is refused before any file is
// touched. Files are replaced with a new file that is locked before it takes the
// name, so a name never shows a file that its owner does not hold.
//
// A drawing named through a symbolic link is the file the link names: that file is
// locked, backed up, restored and saved, and the link stays a link. The backup file
// is the program's own: a link at its name is replaced, never followed.

#include <cstdint>
#include <string>
#include <string_view>

#include "document/Drawing.h"
#include "files/FileSystem.h"
#include "files/LockedFile.h"
#include "files/SafeWrite.h"

namespace lw {

enum class FileProblem {
  kNone,
  kCannotOpen,     // the file cannot be opened or read for another reason
  kNoSuchFile,     // there is no file of that name
  kNotAFile,       // the name is a folder or a device
  kNoPermission,   // the file may not be read and written
  kTooLarge,       // larger than any drawing the editor or the exporter takes
  kNotADrawing,    // it holds fewer than the two window records
  kBadWindow,      // its world window cannot be shown
  kNoBackup,       // the backup file could not be made
  kCannotCreate,   // a new drawing file could not be made
  kNotSaved,       // SAVE changed nothing on disk
  kBackupStale,    // saved, but the backup keeps an older drawing
  kNotRestored,    // CLOSE could not throw the changes away; the backup is kept
  kBackupName,     // the name is the backup file's
  kFolderInUse,    // another program holds the backup file
  kDrawingInUse,   // another program has the drawing open
  kNameTooLong,    // longer than a drawing's name may be
};

class DrawingFiles {
 public:
  static constexpr std::string_view kBackupName = "temp $$$.$$$";

  DrawingFiles(FileSystem& files, Drawing& drawing);

  // Why the last file that could not be written failed (for kNoBackup).
  WriteFailure LastWriteFailure() const { return writeFailure_; }

  // True while the backup file is this program's and holds the open drawing as last
  // opened or saved.
  bool BackupOpen() const { return backup_ != nullptr; }

  // Opens an existing drawing, makes its backup and brings its window into use.
  FileProblem Open(std::string_view name);
  // Writes a new drawing of the given world window and brings it into use.
  FileProblem Create(std::string_view name, double x1, double y1, double x2, double y2);
  // Saves under `newName`; `renamed` tells whether the drawing file is now that file.
  FileProblem Save(std::string_view currentName, std::string_view newName, bool& renamed);
  // Closes the drawing, keeping the changes or restoring it from the backup.
  FileProblem Close(bool keepChanges);

  // The program ends: the drawing file and the backup stay on disk as they are, and
  // this program lets go of them.
  void LetGo();

  // Whether two names denote one file: the same text, the same letters in another
  // case, or two paths to one file.
  bool SameFile(std::string_view a, std::string_view b);

 private:
  // Makes `target` a complete copy of `from` (from its record 0), or leaves it as it
  // was; the new file comes back open at its end, or nullptr. It takes the
  // permissions of the file `modeOf` names.
  std::unique_ptr<DrawingFile> ReplaceWithCopy(DrawingFile& from, std::string_view target, std::string_view modeOf);
  std::unique_ptr<DrawingFile> ReplaceWithRecords(std::span<const DrawRecord> records, std::string_view target);
  // Fills a new file beside `target` with `fill` and moves it onto `target`. The file
  // stays open across the move, so nothing can fail once it is in place.
  template <typename Fill>
  std::unique_ptr<DrawingFile> ReplaceAtomically(std::string_view target, std::string_view modeOf, Fill fill);
  // Makes the backup file a copy of `from`, the drawing at `path_`, whose permissions
  // it takes. The old backup is let go only once the new one has the name and the
  // lock. One that could not be made holds an older drawing: it is no longer this
  // program's, so CLOSE never restores from it.
  bool MakeBackup(DrawingFile& from);
  // True when `path` (links followed) is the backup file.
  bool IsBackup(std::string_view path);
  // The same when the new file itself is not needed.
  static bool Done(std::unique_ptr<DrawingFile> file);
  // The backup file's lock, for a step that will make the backup this program's.
  LockedFile ClaimBackup();
  // Lets go of a claim whose backup was never written.
  void GiveUp(LockedFile& claim);
  // True when another program holds the backup file.
  bool FolderInUse();
  void UseWindow(double x1, double y1, double x2, double y2);

  FileSystem& files_;
  Drawing& drawing_;
  // The file the open drawing is, its links followed; what the user typed is the
  // caller's, for the title and the dialogs.
  std::string path_;
  // The backup file while it is this program's, open and locked.
  std::unique_ptr<DrawingFile> backup_;
  WriteFailure writeFailure_ = WriteFailure::kOther;
};

}  // namespace lw
