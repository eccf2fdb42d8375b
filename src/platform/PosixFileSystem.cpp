#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <strings.h>

#include "platform/FileSystem.h"

namespace lw {

namespace {

// Any other failure means the disk keeps no locks (see File::TryLock).
bool HeldElsewhere(int error) { return error == EWOULDBLOCK || error == EAGAIN || error == EACCES; }

FileIdentity IdentityOf(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

class PosixFile final : public File {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
  ~PosixFile() override { Close(); }

  std::optional<std::size_t> Read(std::span<std::uint8_t> into) override {
    if (fd_ < 0) return std::nullopt;
    std::size_t done = 0;
    while (done < into.size()) {
      ssize_t n = ::read(fd_, into.data() + done, into.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return std::nullopt;
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    position_ += done;
    return done;
  }

  bool Write(std::span<const std::uint8_t> bytes) override {
    if (fd_ < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // Leave the position where the file really is, so a caller can cut the
        // partial write off again.
        position_ += done;
        return false;
      }
      done += static_cast<std::size_t>(n);
    }
    position_ += done;
    return true;
  }

  bool Seek(std::uint64_t offset) override {
    if (fd_ < 0 || ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return false;
    position_ = offset;
    return true;
  }

  std::uint64_t Position() const override { return position_; }

  // By seeking, not fstat: the browser's file system answers fstat by the name the
  // file was opened under, which fails once the file has been moved into place.
  std::optional<std::uint64_t> Size() override {
    if (fd_ < 0) return std::nullopt;
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end < 0 || ::lseek(fd_, static_cast<off_t>(position_), SEEK_SET) < 0) return std::nullopt;
    return static_cast<std::uint64_t>(end);
  }

  bool Truncate() override { return fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(position_)) == 0; }

  bool Sync() override { return fd_ >= 0 && ::fsync(fd_) == 0; }

  // Takes both kinds of lock Linux keeps apart, flock and a record lock of the open
  // file description, so a lock that another program took with either call is seen.
  // Both belong to this open file, not to the process: closing another descriptor of
  // the same file keeps them.
  bool TryLock() override {
    if (fd_ < 0) return false;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) return !HeldElsewhere(errno);
#ifdef F_OFD_SETLK
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;  // start 0, length 0: the whole file, however it grows
    if (::fcntl(fd_, F_OFD_SETLK, &whole) != 0 && HeldElsewhere(errno)) {
      ::flock(fd_, LOCK_UN);
      return false;
    }
#endif
    return true;
  }

  std::optional<FileIdentity> Identity() override {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) return std::nullopt;
    return IdentityOf(info);
  }

  bool Close() override {
    if (fd_ < 0) return true;
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
  std::uint64_t position_ = 0;
};

// Splits "dir/name" into the directory to search and the last component.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

PosixFileSystem::PosixFileSystem(std::string directory)
    : directory_(directory.empty() ? std::string(".") : std::move(directory)) {}

std::string PosixFileSystem::Resolve(std::string_view name) const {
  std::string exact;
  if (name.empty() || name.front() != '/') {
    exact.append(directory_);
    exact.push_back('/');
  }
  exact.append(name);
  struct stat info {};
  if (::lstat(exact.c_str(), &info) == 0) return exact;
  auto [dir, base] = SplitPath(exact);
  if (base.empty()) return exact;
  DIR* listing = ::opendir(dir.c_str());
  if (listing == nullptr) return exact;
  std::string found = exact;
  while (dirent* entry = ::readdir(listing)) {
    if (::strcasecmp(entry->d_name, base.c_str()) == 0) {
      found.assign(dir);
      found.push_back('/');
      found.append(entry->d_name);
      break;
    }
  }
  ::closedir(listing);
  return found;
}

namespace {

int OpenFlags(Access access) {
  const int flags = (access == Access::kRead ? O_RDONLY : O_RDWR) | O_CLOEXEC;
  return access == Access::kReadWriteOrCreate ? flags | O_CREAT : flags;
}

bool IsRegularFile(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::unique_ptr<File> PosixFileSystem::Open(std::string_view name, Access access) {
  if (name.empty()) return nullptr;
  std::string path = Resolve(name);
  int fd = ::open(path.c_str(), OpenFlags(access), 0644);
  if (fd < 0) return nullptr;
  if (!IsRegularFile(fd)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<PosixFile>(fd);
}

// The same attempt again, this time keeping what the system says.
OpenFailure PosixFileSystem::WhyNotOpen(std::string_view name, Access access) {
  if (name.empty()) return OpenFailure::kMissing;
  // Asking must not make the file.
  const int fd = ::open(Resolve(name).c_str(), OpenFlags(access) & ~O_CREAT);
  if (fd < 0) {
    switch (errno) {
      case ENOENT:
      case ENOTDIR:
        return OpenFailure::kMissing;
      case EACCES:
      case EPERM:
      case EROFS:
      case ETXTBSY:
        return OpenFailure::kNoPermission;
      case EISDIR:
        return OpenFailure::kNotAFile;
      default:
        return OpenFailure::kOther;
    }
  }
  const bool regular = IsRegularFile(fd);
  ::close(fd);
  return regular ? OpenFailure::kNone : OpenFailure::kNotAFile;
}

std::unique_ptr<File> PosixFileSystem::Create(std::string_view name) {
  if (name.empty()) return nullptr;
  std::string path = Resolve(name);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  return std::make_unique<PosixFile>(fd);
}

bool PosixFileSystem::Erase(std::string_view name) {
  if (name.empty()) return false;
  return ::unlink(Resolve(name).c_str()) == 0;
}

bool PosixFileSystem::Rename(std::string_view from, std::string_view to) {
  if (from.empty() || to.empty()) return false;
  return ::rename(Resolve(from).c_str(), Resolve(to).c_str()) == 0;
}

bool PosixFileSystem::Exists(std::string_view name) {
  if (name.empty()) return false;
  struct stat info {};
  return ::stat(Resolve(name).c_str(), &info) == 0;
}

std::optional<FileIdentity> PosixFileSystem::Identify(std::string_view name) {
  if (name.empty()) return std::nullopt;
  struct stat info {};
  if (::stat(Resolve(name).c_str(), &info) != 0) return std::nullopt;
  return IdentityOf(info);
}

}  // namespace lw
