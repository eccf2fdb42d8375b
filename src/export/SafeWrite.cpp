/*
 * Writes the output to the path plus ".part", flushes it with fsync and renames it over the
 * target. Any failure removes the temporary file and returns "cannot write" with the errno text;
 * success returns an empty string.
 */
#include "export/SafeWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace lw {

namespace {

// Beside the target, so that the move never crosses file systems.
std::string TemporaryNameFor(const std::string& path) { return path + ".part"; }

// Loops over partial writes and retries on EINTR; a write of zero bytes is reported as EIO so that
// errno holds a reason.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The temporary file is made durable before it replaces the target.
bool Sync(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  // errno is kept across close so the caller's strerror reports the fsync failure.
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return synced;
}

}  // namespace

std::string WriteFileSafely(const std::string& path, const std::function<bool(const std::string&)>& writer) {
  const std::string temporary = TemporaryNameFor(path);
  // Cleared so that a writer failing without setting errno yields "write failed". Sync runs only
  // when the writer succeeded.
  errno = 0;
  if (!writer(temporary) || !Sync(temporary)) {
    const std::string why = errno != 0 ? std::strerror(errno) : "write failed";
    ::unlink(temporary.c_str());
    return "cannot write " + path + ": " + why;
  }
  // Rename replaces the target in one step, so the name holds either the old file or the complete
  // new one.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(temporary.c_str());
    return "cannot write " + path + ": " + why;
  }
  return {};
}

std::string WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes) {
  return WriteFileSafely(path, [bytes](const std::string& temporary) {
    // O_TRUNC discards a leftover .part file.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes);
    const int saved = errno;
    const bool closed = ::close(fd) == 0;
    // A failed write's errno is restored; otherwise a failing close supplies it.
    if (!written) errno = saved;
    return written && closed;
  });
}

std::string WriteFileSafely(const std::string& path, std::string_view text) {
  return WriteFileSafely(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace lw
