#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <strings.h>

#include "files/FileSystem.h"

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

PosixFileSystem::PosixFileSystem(std::string directory, Names names)
    : directory_(directory.empty() ? std::string(".") : std::move(directory)), names_(names) {}

std::string PosixFileSystem::Path(std::string_view name) const {
  if (!name.empty() && name.front() == '/') return std::string(name);
  std::string path = directory_;
  path.push_back('/');
  path.append(name);
  return path;
}

std::string PosixFileSystem::CaseResolved(std::string_view name) const {
  const std::string exact = Path(name);
  struct stat info {};
  if (names_ == Names::kExact || ::lstat(exact.c_str(), &info) == 0) return std::string(name);
  auto [dir, base] = SplitPath(exact);
  if (base.empty()) return std::string(name);
  DIR* listing = ::opendir(dir.c_str());
  if (listing == nullptr) return std::string(name);
  std::string found(name);
  while (dirent* entry = ::readdir(listing)) {
    if (::strcasecmp(entry->d_name, base.c_str()) == 0) {
      found.resize(found.size() - base.size());
      found.append(entry->d_name);
      break;
    }
  }
  ::closedir(listing);
  return found;
}

std::string PosixFileSystem::Resolve(std::string_view name) const { return Path(CaseResolved(name)); }

namespace {

// The usual permissions of a new file; the umask takes away what the user withholds.
constexpr mode_t kNewFileMode = 0666;

// Never O_NONBLOCK's wait on a FIFO or a device: such a file is refused right after.
int OpenFlags(Access access, Links links) {
  int flags = (access == Access::kRead ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK;
  if (access == Access::kReadWriteOrCreate) flags |= O_CREAT;
  if (links == Links::kRefuse) flags |= O_NOFOLLOW;
  return flags;
}

bool IsRegularFile(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// A name that exists as something other than a regular file is refused before it is
// opened, since opening some devices already does something.
bool ExistsButIsNoFile(const std::string& path, Links links) {
  struct stat info {};
  const int found = links == Links::kFollow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
  return found == 0 && !S_ISREG(info.st_mode);
}

// The file of a name, opened without waiting and checked to be a regular file; -1
// with errno set otherwise (EINVAL for a FIFO, a device, a socket or a folder).
int OpenRegular(const std::string& path, int flags, Links links) {
  if (ExistsButIsNoFile(path, links)) {
    errno = EINVAL;
    return -1;
  }
  const int fd = ::open(path.c_str(), flags, kNewFileMode);
  if (fd < 0) return -1;
  if (!IsRegularFile(fd)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  // Reads and writes of a regular file never wait anyway; cleared for clarity.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

std::unique_ptr<File> PosixFileSystem::Open(std::string_view name, Access access, Links links) {
  if (name.empty()) return nullptr;
  const int fd = OpenRegular(Resolve(name), OpenFlags(access, links), links);
  if (fd < 0) return nullptr;
  return std::make_unique<PosixFile>(fd);
}

// The same attempt again, this time keeping what the system says.
OpenFailure PosixFileSystem::WhyNotOpen(std::string_view name, Access access) {
  if (name.empty()) return OpenFailure::kMissing;
  // Asking must not make the file.
  const int fd = OpenRegular(Resolve(name), OpenFlags(access, Links::kFollow) & ~O_CREAT, Links::kFollow);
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
      case EINVAL:
      case ENXIO:
      case ENODEV:
        return OpenFailure::kNotAFile;
      default:
        return OpenFailure::kOther;
    }
  }
  ::close(fd);
  return OpenFailure::kNone;
}

std::unique_ptr<File> PosixFileSystem::CreateNew(std::string_view name, std::string_view modeOf) {
  if (name.empty()) return nullptr;
  struct stat like {};
  const bool keepMode = !modeOf.empty() && ::stat(Resolve(modeOf).c_str(), &like) == 0 && S_ISREG(like.st_mode);
  // Private until its permissions are set, should they be narrower than the usual.
  const int fd = ::open(Path(name).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        keepMode ? mode_t{0600} : kNewFileMode);
  if (fd < 0) return nullptr;
  if (keepMode) ::fchmod(fd, like.st_mode & 0777);
  return std::make_unique<PosixFile>(fd);
}

Leftover PosixFileSystem::ClearLeftover(std::string_view name) {
  if (name.empty()) return Leftover::kNone;
  const std::string path = Path(name);
  struct stat seen {};
  if (::lstat(path.c_str(), &seen) != 0) return Leftover::kNone;
  if (!S_ISREG(seen.st_mode) || seen.st_uid != ::geteuid() || seen.st_nlink != 1) return Leftover::kForeign;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Leftover::kForeign;
  PosixFile file(fd);
  struct stat opened {}, now {};
  const bool same = ::fstat(fd, &opened) == 0 && IdentityOf(opened) == IdentityOf(seen);
  // Held while it is erased: a program that is still writing it holds its lock.
  if (!same || !file.TryLock()) return Leftover::kForeign;
  if (::lstat(path.c_str(), &now) != 0 || IdentityOf(now) != IdentityOf(seen)) return Leftover::kForeign;
  return ::unlink(path.c_str()) == 0 ? Leftover::kErased : Leftover::kForeign;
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

bool MakeFolders(const std::string& path) {
  std::string made;
  std::size_t at = 0;
  while (at != std::string::npos) {
    at = path.find('/', at + 1);
    made = path.substr(0, at);
    if (made.empty() || made.back() == '/') continue;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

std::optional<std::string> PosixFileSystem::FollowLinks(std::string_view name) {
  // As many links in a row as the system itself follows.
  constexpr int kMaxLinks = 40;
  std::string current = CaseResolved(name);
  for (int link = 0; link <= kMaxLinks; ++link) {
    char target[PATH_MAX];
    const ssize_t length = ::readlink(Path(current).c_str(), target, sizeof target);
    // Not a link, or nothing there: later steps on the name report what they find.
    if (length < 0) return current;
    if (length == 0 || static_cast<std::size_t>(length) == sizeof target) return std::nullopt;
    const std::string_view to(target, static_cast<std::size_t>(length));
    if (to.front() == '/') {
      current.assign(to);
    } else {
      const std::size_t slash = current.rfind('/');
      current.erase(slash == std::string::npos ? 0 : slash + 1);
      current.append(to);
    }
  }
  return std::nullopt;
}

}  // namespace lw
