#pragma once
// The disk of the old PC. Every file access of the program goes through one
// FileSystem, so tests can make any operation fail. Every operation reports failure
// to its caller; nothing here throws.
//
// Names resolve as on the old PC: relative to the current directory, and when no
// file has the exact name, a file whose name differs only in letter case is taken
// (so "NONAME.DRW" finds "noname.drw").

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

// Why a file cannot be opened, for the user.
enum class OpenFailure { kNone, kMissing, kNotAFile, kNoPermission, kOther };

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // An existing file, positioned at 0; nullptr when it cannot be opened.
  virtual std::unique_ptr<File> Open(std::string_view name, Access access) = 0;
  // Creates the file, or empties an existing one; open for reading and writing at 0.
  virtual std::unique_ptr<File> Create(std::string_view name) = 0;
  virtual bool Erase(std::string_view name) = 0;
  // Moves `from` onto `to` in one step, replacing `to`.
  virtual bool Rename(std::string_view from, std::string_view to) = 0;
  virtual bool Exists(std::string_view name) = 0;
  virtual std::optional<FileIdentity> Identify(std::string_view name) = 0;
  // Why Open(name, access) fails, asked after it did; kNone when it would succeed now.
  virtual OpenFailure WhyNotOpen(std::string_view name, Access access) {
    if (auto file = Open(name, access)) return OpenFailure::kNone;
    return Exists(name) ? OpenFailure::kOther : OpenFailure::kMissing;
  }
};

// The real disk below a directory, over POSIX calls.
class PosixFileSystem final : public FileSystem {
 public:
  explicit PosixFileSystem(std::string directory);
  std::unique_ptr<File> Open(std::string_view name, Access access) override;
  std::unique_ptr<File> Create(std::string_view name) override;
  bool Erase(std::string_view name) override;
  bool Rename(std::string_view from, std::string_view to) override;
  bool Exists(std::string_view name) override;
  std::optional<FileIdentity> Identify(std::string_view name) override;
  OpenFailure WhyNotOpen(std::string_view name, Access access) override;

  const std::string& Directory() const { return directory_; }
  // The path a name stands for: the exact name if it exists, else a case variant,
  // else the exact name (where a new file would go).
  std::string Resolve(std::string_view name) const;

 private:
  std::string directory_;
};

}  // namespace lw
