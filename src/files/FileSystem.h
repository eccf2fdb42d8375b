#pragma once
// The disk of the old PC. Every file access of the program goes through one
// FileSystem, so tests can make any operation fail. Every operation reports failure
// to its caller; nothing here throws.
//
// Names resolve as on the old PC: relative to the current directory, and when no
// file has the exact name, a file whose name differs only in letter case is taken
// (so "NONAME.DRW" finds "noname.drw").
//
// A name the user gave may be a symbolic link and is followed to the file it names.
// The program's own files (the backup, temporaries, the hand-off file) never are: a
// link planted at such a name is refused or replaced, never written through. Nothing
// is opened in a way that waits: a FIFO or a device is refused as not a file.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lw {

// Tells whether two names denote one file.
struct FileIdentity {
  std::uint64_t device = 0, inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// An open file: bytes at a position.
class File {
 public:
  virtual ~File() = default;
  // The number of bytes read, 0 at the end; nullopt when the read failed.
  virtual std::optional<std::size_t> Read(std::span<std::uint8_t> into) = 0;
  // Reads until `into` is full or the file ends: the number of bytes read; nullopt
  // when a read failed.
  std::optional<std::size_t> ReadFully(std::span<std::uint8_t> into) {
    std::size_t filled = 0;
    while (filled < into.size()) {
      const auto got = Read(into.subspan(filled));
      if (!got) return std::nullopt;
      if (*got == 0) break;
      filled += *got;
    }
    return filled;
  }
  // All bytes or failure.
  virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
  virtual bool Seek(std::uint64_t offset) = 0;
  virtual std::uint64_t Position() const = 0;
  virtual std::optional<std::uint64_t> Size() = 0;
  // Cuts the file at the position.
  virtual bool Truncate() = 0;
  // Makes what was written durable before a step that relies on it.
  virtual bool Sync() = 0;
  virtual bool Close() = 0;
  // Takes an exclusive advisory lock on the file without waiting; false when another
  // open file (of this or another program) holds one. The lock goes when the file is
  // closed or the program ends in any way. A disk that keeps no locks counts as
  // locked, so the program still works alone on it.
  virtual bool TryLock() = 0;
  // The file itself, whatever name it has now; nullopt when that cannot be told.
  virtual std::optional<FileIdentity> Identity() = 0;
};

// kReadWriteOrCreate makes an empty file where none exists and never empties one.
enum class Access { kRead, kReadWrite, kReadWriteOrCreate };

// Whether a name that is a symbolic link is followed (see above).
enum class Links { kFollow, kRefuse };

// What was at a name where a new file could not be made.
enum class Leftover {
  kNone,     // nothing: the new file failed for another reason
  kErased,   // a file this program left behind, now gone
  kForeign,  // something else (a link, a folder, another user's file, a file in use): kept
};

// Why a file cannot be opened, for the user.
enum class OpenFailure { kNone, kMissing, kNotAFile, kNoPermission, kOther };

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // An existing regular file, positioned at 0; nullptr when it cannot be opened.
  virtual std::unique_ptr<File> Open(std::string_view name, Access access, Links links) = 0;
  std::unique_ptr<File> Open(std::string_view name, Access access) { return Open(name, access, Links::kFollow); }
  // A new empty file under exactly this name, open for reading and writing at 0;
  // nullptr when anything has the name already (a link included) or it cannot be
  // made. It takes the permissions of the file `modeOf` names where there is one,
  // else the usual ones for a new file.
  virtual std::unique_ptr<File> CreateNew(std::string_view name, std::string_view modeOf) = 0;
  // Called where CreateNew failed: erases what has the name only when it is a
  // leftover of this program's (a plain file of this user's, one name, not a link,
  // no program writing it).
  virtual Leftover ClearLeftover(std::string_view name) = 0;
  virtual bool Erase(std::string_view name) = 0;
  // Moves `from` onto `to` in one step, replacing `to` (a link at `to` included).
  virtual bool Rename(std::string_view from, std::string_view to) = 0;
  virtual bool Exists(std::string_view name) = 0;
  virtual std::optional<FileIdentity> Identify(std::string_view name) = 0;
  // The name of the file a name stands for once its symbolic links are followed (a
  // relative link is taken from the link's folder; a link to nothing gives the name it
  // points to); the name itself when it is no link. nullopt for a loop of links.
  virtual std::optional<std::string> FollowLinks(std::string_view name) = 0;
  // Why Open(name, access) fails, asked after it did; kNone when it would succeed now.
  virtual OpenFailure WhyNotOpen(std::string_view name, Access access) {
    if (auto file = Open(name, access)) return OpenFailure::kNone;
    return Exists(name) ? OpenFailure::kOther : OpenFailure::kMissing;
  }
};

// Makes each missing folder on the way to `path` with access for the user alone (an
// existing one is kept as it is); false, with errno set, when one cannot be made.
bool MakeFolders(const std::string& path);

// The real disk below a directory, over POSIX calls. With kExact a name stands only
// for the file of exactly that name (for files named on a command line).
class PosixFileSystem final : public FileSystem {
 public:
  enum class Names { kAnyCase, kExact };
  explicit PosixFileSystem(std::string directory, Names names = Names::kAnyCase);
  using FileSystem::Open;
  std::unique_ptr<File> Open(std::string_view name, Access access, Links links) override;
  std::unique_ptr<File> CreateNew(std::string_view name, std::string_view modeOf) override;
  Leftover ClearLeftover(std::string_view name) override;
  bool Erase(std::string_view name) override;
  bool Rename(std::string_view from, std::string_view to) override;
  bool Exists(std::string_view name) override;
  std::optional<FileIdentity> Identify(std::string_view name) override;
  std::optional<std::string> FollowLinks(std::string_view name) override;
  OpenFailure WhyNotOpen(std::string_view name, Access access) override;

  const std::string& Directory() const { return directory_; }
  // The path a name stands for: the exact name if it exists, else a case variant
  // (unless kExact), else the exact name (where a new file would go).
  std::string Resolve(std::string_view name) const;

 private:
  // The name with its last part in the letter case found on disk (see Resolve), still
  // relative to the directory when it was.
  std::string CaseResolved(std::string_view name) const;
  std::string Path(std::string_view name) const;

  std::string directory_;
  Names names_;
};

}  // namespace lw
