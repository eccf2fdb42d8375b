#pragma once
// The one way the programs write a file. The new content goes into a file made beside
// the target (so the move never crosses file systems), created exclusively and never
// through a link, and locked while it is written; it is made durable and only then
// moved onto the target's name. A failure at any step leaves the target as it was,
// and a link planted where the new file goes is never written through.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/FileSystem.h"

namespace lw {

// Why a write failed, in terms a user can act on.
enum class WriteFailure { kNoPermission, kDiskFull, kOther };
// The failure the system reported (errno) for the step that has just failed.
WriteFailure LastWriteFailure();

class Replacement {
 public:
  // Starts a new file for `target` (which need not exist yet) on `files`, named
  // `target` + `suffix`: a leftover of this program's under that name is erased first,
  // anything else there is left alone and the new file gets a name with a random part
  // before the suffix. It takes the permissions of the file `modeOf` names (usually
  // the target). nullopt, with errno telling why, when no file can be made there.
  static std::optional<Replacement> Begin(FileSystem& files, std::string_view target, std::string_view suffix,
                                          std::string_view modeOf);
  Replacement(Replacement&& other) noexcept;
  Replacement& operator=(Replacement&&) = delete;
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  // A new file that never took the target's name is erased.
  ~Replacement();

  // The new file, empty and locked; taken once, by whoever writes it.
  std::unique_ptr<File> TakeFile() { return std::move(file_); }
  // Moves the new file onto the target, once its writer has written and synced it.
  bool Finish();
  const std::string& Name() const { return name_; }

 private:
  Replacement(FileSystem& files, std::string target, std::string name, std::unique_ptr<File> file);

  FileSystem* files_;
  std::string target_;
  std::string name_;
  std::unique_ptr<File> file_;
  bool finished_ = false;
};

// The whole of a Replacement: `write` fills the new file, which is then synced and
// moved onto `target`. The file comes back still open, or nullptr when any step failed
// (the target is then as it was).
std::unique_ptr<File> ReplaceFile(FileSystem& files, std::string_view target, std::string_view suffix,
                                  const std::function<bool(File&)>& write);

// An output file named on a command line, written whole or not at all (the new file
// is OUT.part or like it). A link at the name is followed and stays a link; a name
// that is a folder, a FIFO, a device or a socket is refused, not replaced. An empty
// string on success, else one line saying what failed.
std::string WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes);
std::string WriteFileSafely(const std::string& path, std::string_view text);
// The same for content that `write` puts into the new file as it goes.
std::string WriteFileSafely(const std::string& path, const std::function<bool(File&)>& write);

}  // namespace lw
