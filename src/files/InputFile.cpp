/*
 * Reads a named file whole through a file system rooted at the current directory, refusing one
 * larger than the caller's limit. When the file cannot be opened, it asks the file system why and
 * turns the answer into short words for the user.
 */
#include "files/InputFile.h"

#include <sys/stat.h>

#include "files/FileSystem.h"

namespace lw {

namespace {

std::string WhyNotRead(PosixFileSystem& files, const std::string& name) {
  switch (files.WhyNotOpen(name, Access::kRead)) {
    case OpenFailure::kMissing:
      return "no such file";
    case OpenFailure::kNoPermission:
      return "permission denied";
    case OpenFailure::kNotAFile: {
      struct stat info {};
      // Only this case looks at the disk again, to tell a folder from a FIFO, device or socket.
      const bool folder = ::stat(files.Resolve(name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
      return folder ? "not a file (a folder)" : "not a file (a FIFO, device or socket)";
    }
    // kNone means the file opened when asked again, so no specific reason can be given.
    case OpenFailure::kNone:
    case OpenFailure::kOther:
      break;
  }
  return "cannot be opened";
}

}  // namespace

std::variant<Bytes, std::string> ReadInputFile(const std::string& name, std::size_t maxBytes) {
  PosixFileSystem files(".");
  auto file = files.Open(name, Access::kRead);
  if (!file) return WhyNotRead(files, name);
  const auto size = file->Size();
  if (!size) return std::string("cannot be read");
  if (*size > maxBytes) return "larger than " + std::to_string(maxBytes) + " bytes";
  Bytes bytes(static_cast<std::size_t>(*size));
  const auto filled = file->ReadFully(bytes);
  if (!filled) return std::string("read failed");
  bytes.resize(*filled);  // a file that shrank while being read is taken as it was read
  file->Close();
  return bytes;
}

}  // namespace lw
