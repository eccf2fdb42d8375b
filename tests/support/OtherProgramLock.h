#pragma once
// A lock on a file held the way another program would hold it: through another open
// file of this process, or by a child process that takes it with one of the two lock
// calls other tools use and keeps it until it is killed.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "files/FileSystem.h"

namespace lw::test {

enum class Holder { kOpenFileHere, kChildWithFlock, kChildWithRecordLock };

inline const char* HolderName(Holder holder) {
  switch (holder) {
    case Holder::kOpenFileHere: return "another open file of this process";
    case Holder::kChildWithFlock: return "a child process with flock";
    case Holder::kChildWithRecordLock: return "a child process with a record lock";
  }
  return "";
}

class OtherProgramLock {
 public:
  OtherProgramLock(const std::filesystem::path& path, Holder holder) {
    if (holder == Holder::kOpenFileHere) {
      PosixFileSystem disk(path.parent_path().string());
      file_ = disk.Open(path.filename().string(), Access::kReadWrite);
      held_ = file_ && file_->TryLock();
      return;
    }
    int ready[2];
    if (::pipe(ready) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      // Only async-signal-safe calls in the child of a test process.
      const int fd = ::open(path.c_str(), O_RDWR);
      bool locked = false;
      if (holder == Holder::kChildWithFlock) {
        locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
      } else {
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        locked = fd >= 0 && ::fcntl(fd, F_SETLK, &whole) == 0;
      }
      const char answer = locked ? 'y' : 'n';
      if (::write(ready[1], &answer, 1) != 1) ::_exit(1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char answer = 'n';
    held_ = child_ > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
  }
  OtherProgramLock(const OtherProgramLock&) = delete;
  OtherProgramLock& operator=(const OtherProgramLock&) = delete;
  ~OtherProgramLock() { End(); }

  bool Held() const { return held_; }

  // The other program ends: its file is closed, or it is killed.
  void End() {
    file_.reset();
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
      child_ = -1;
    }
    held_ = false;
  }

 private:
  std::unique_ptr<File> file_;
  pid_t child_ = -1;
  bool held_ = false;
};

// True when no program holds a lock on the file (or there is no such file).
inline bool Unlocked(const std::filesystem::path& path) {
  PosixFileSystem disk(path.parent_path().string());
  auto file = disk.Open(path.filename().string(), Access::kReadWrite);
  return !file || file->TryLock();
}

}  // namespace lw::test
