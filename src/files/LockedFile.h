#pragma once
// A file this program holds a lock on, so that another program running beside it
// (another editor on the same folder) refuses to use it.

#include <memory>
#include <string_view>

#include "files/FileSystem.h"

namespace lw {

struct LockedFile {
  enum class Outcome { kLocked, kHeldElsewhere, kCannotOpen };
  Outcome outcome = Outcome::kCannotOpen;
  std::unique_ptr<File> file;  // open and locked when kLocked, else nullptr
};

// Opens `name` and locks it without waiting. The lock counts only on the file that
// still has the name once it is taken: its owner may have replaced or erased the file
// meanwhile and then let go of the old one, so the name is opened again.
LockedFile OpenLocked(FileSystem& files, std::string_view name, Access access, Links links = Links::kFollow);

}  // namespace lw
