/*
 * Replacement::Begin makes a new, locked file beside the target, TakeFile hands it to the writer,
 * and Finish renames it onto the target; until Finish succeeds, the destructor erases the new
 * file. ReplaceFile runs Begin, the write callback, Sync and Finish in that order, and
 * WriteFileSafely puts it behind a command-line path, turning errno into one line of text.
 * LastWriteFailure sorts errno into three kinds and must be called right after the failing step,
 * before another call can change errno.
 */
#include "files/SafeWrite.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>

namespace lw {

namespace {

// Names tried when something that is not ours keeps the usual name; a planted file
// cannot guess the random ones.
constexpr int kOtherNames = 8;

// Falls back to the steady clock when random_device throws. The text is a dot and eight hex
// digits, for example ".00001a2b" for 0x1a2b, so 16 bytes hold it with its terminator.
std::string RandomPart() {
  std::uint32_t value = 0;
  try {
    value = std::random_device{}();
  } catch (...) {
    value = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  char text[16];
  std::snprintf(text, sizeof text, ".%08x", static_cast<unsigned>(value));
  return text;
}

}  // namespace

WriteFailure LastWriteFailure() {
  switch (errno) {
    case EACCES:
    case EPERM:
    case EROFS:
      return WriteFailure::kNoPermission;
    case ENOSPC:
    case EDQUOT:
      return WriteFailure::kDiskFull;
    default:
      return WriteFailure::kOther;
  }
}

Replacement::Replacement(FileSystem& files, std::string target, std::string name, std::unique_ptr<File> file)
    : files_(&files), target_(std::move(target)), name_(std::move(name)), file_(std::move(file)) {}

// The moved-from object gets a null files_, so its destructor erases nothing and its Finish
// returns false.
Replacement::Replacement(Replacement&& other) noexcept
    : files_(std::exchange(other.files_, nullptr)),
      target_(std::move(other.target_)),
      name_(std::move(other.name_)),
      file_(std::move(other.file_)),
      finished_(other.finished_) {}

Replacement::~Replacement() {
  if (files_ == nullptr || finished_) return;
  if (file_) file_->Close();
  // Erased by name even when the file was taken by TakeFile, because a taken file_ is null and
  // only the Close is skipped.
  files_->Erase(name_);
}

std::optional<Replacement> Replacement::Begin(FileSystem& files, std::string_view target, std::string_view suffix,
                                              std::string_view modeOf) {
  if (target.empty()) {
    errno = ENOENT;
    return std::nullopt;
  }
  std::string name = std::string(target) + std::string(suffix);
  bool leftoverErased = false;
  // Nine names at most: the usual one, then eight with a random part. A name whose file was made
  // but could not be locked is erased, and the next name is tried.
  for (int other = 0; other <= kOtherNames;) {
    if (auto file = files.CreateNew(name, modeOf)) {
      // Locked at once, so that no other program takes it for a leftover.
      if (file->TryLock()) return Replacement(files, std::string(target), std::move(name), std::move(file));
      file.reset();
      files.Erase(name);
    } else {
      // Kept before ClearLeftover, which may change errno.
      const int why = errno;
      const Leftover left = files.ClearLeftover(name);
      // Nothing is at the name, so the creation failed for another reason, which is passed on.
      if (left == Leftover::kNone) {
        errno = why;
        return std::nullopt;
      }
      // A leftover that was erased gets one more try at the same name; leftoverErased stops the
      // same name from being retried a second time.
      if (left == Leftover::kErased && !leftoverErased) {
        leftoverErased = true;
        continue;
      }
    }
    ++other;
    leftoverErased = false;
    name = std::string(target) + RandomPart() + std::string(suffix);
  }
  // Every name was taken.
  errno = EEXIST;
  return std::nullopt;
}

bool Replacement::Finish() {
  if (files_ == nullptr || finished_) return false;
  // Set only when the rename succeeds, so after a failed Finish the destructor still erases the
  // new file, and Finish may be called again.
  finished_ = files_->Rename(name_, target_);
  return finished_;
}

std::unique_ptr<File> ReplaceFile(FileSystem& files, std::string_view target, std::string_view suffix,
                                  const std::function<bool(File&)>& write) {
  auto replacement = Replacement::Begin(files, target, suffix, target);
  if (!replacement) return nullptr;
  auto file = replacement->TakeFile();
  // Synced before the rename, so the target's name never points at content that is not yet
  // durable.
  if (!write(*file) || !file->Sync() || !replacement->Finish()) {
    // Kept across Close, so the caller reports the cause of the failing step. The Replacement's
    // destructor then erases the new file.
    const int why = errno;
    file->Close();
    errno = why;
    return nullptr;
  }
  return file;
}

std::string WriteFileSafely(const std::string& path, const std::function<bool(File&)>& write) {
  auto failed = [&path](const std::string& why) { return "cannot write " + path + ": " + why; };
  // Names as given: an output never replaces a file whose name differs in case.
  PosixFileSystem files(".", PosixFileSystem::Names::kExact);
  // The rename goes onto the file the link leads to, so the link itself stays in place.
  const auto target = files.FollowLinks(path);
  if (!target) return failed("too many links");
  struct stat info {};
  // A stat that fails, as for a name that does not exist yet, is not refused; only an existing
  // file that is not regular is refused.
  if (::stat(files.Resolve(*target).c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    return failed(S_ISDIR(info.st_mode) ? "not a file (a folder)" : "not a file (a FIFO, device or socket)");
  }
  // Cleared, so a failure that sets no errno reads "write failed" rather than a stale message.
  errno = 0;
  if (!ReplaceFile(files, *target, ".part", write)) return failed(errno != 0 ? std::strerror(errno) : "write failed");
  return {};
}

std::string WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes) {
  return WriteFileSafely(path, [bytes](File& file) { return file.Write(bytes); });
}

std::string WriteFileSafely(const std::string& path, std::string_view text) {
  return WriteFileSafely(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace lw
