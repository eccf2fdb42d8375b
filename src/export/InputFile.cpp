/*
 * Reads a file whole into a byte vector. A file whose reported size exceeds the limit is refused
 * before anything is allocated, and any failure gives a one-line reason instead of bytes.
 */
#include "export/InputFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace lw {

std::variant<Bytes, std::string> ReadInputFile(const std::string& name, std::size_t maxBytes) {
  PosixFileSystem files(".");
  auto file = files.Open(name, Access::kRead);
  if (!file) {
    std::error_code error;
    // The path's status is consulted only once the open has failed, with an error code so nothing
    // throws, to tell a missing name from a directory or an unreadable file.
    const auto status = std::filesystem::status(files.Resolve(name), error);
    if (!std::filesystem::exists(status)) return "cannot read " + name + ": no such file";
    if (!std::filesystem::is_regular_file(status)) return "cannot read " + name + ": not a file";
    return "cannot read " + name + ": permission denied or unreadable";
  }
  const auto size = file->Size();
  if (!size) return "cannot read " + name;
  if (*size > maxBytes) return "cannot read " + name + ": too large (" + std::to_string(*size) + " bytes)";
  Bytes bytes(static_cast<std::size_t>(*size));
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const auto got = file->Read(std::span(bytes).subspan(filled));
    if (!got) return "cannot read " + name + ": read failed";
    // A zero-byte read means end of file, so the loop stops short of the expected size.
    if (*got == 0) break;
    filled += *got;
  }
  bytes.resize(filled);  // a file that shrank while being read is taken as it was read
  file->Close();
  return bytes;
}

}  // namespace lw
