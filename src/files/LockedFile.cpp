#include "files/LockedFile.h"

namespace lw {

namespace {

// An owner replaces its file at most once per step, so a third file at the name
// means the name keeps changing under us: someone else is at work on it.
constexpr int kAttempts = 3;

}  // namespace

LockedFile OpenLocked(FileSystem& files, std::string_view name, Access access, Links links) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    auto file = files.Open(name, access, links);
    if (!file) return {};
    if (!file->TryLock()) return {LockedFile::Outcome::kHeldElsewhere, nullptr};
    const auto locked = file->Identity();
    if (locked && locked == files.Identify(name)) return {LockedFile::Outcome::kLocked, std::move(file)};
  }
  return {LockedFile::Outcome::kHeldElsewhere, nullptr};
}

}  // namespace lw
