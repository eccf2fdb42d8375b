#pragma once
// A file system that reports every change it makes, so the browser host can copy the
// drawing folder into the page's persistent storage after each one: a tab closed at
// any moment keeps everything the files already held.

#include <functional>
#include <memory>

#include "files/FileSystem.h"

namespace lw {

class SyncedFileSystem final : public FileSystem {
 public:
  // `changed` runs after every write, cut, sync, close, create (also by an open that
  // may create), erase (also of a leftover) and rename, whether it worked or not.
  SyncedFileSystem(FileSystem& disk, std::function<void()> changed);

  using FileSystem::Open;
  std::unique_ptr<File> Open(std::string_view name, Access access, Links links) override;
  std::unique_ptr<File> CreateNew(std::string_view name, std::string_view modeOf) override;
  Leftover ClearLeftover(std::string_view name) override { return Changed(disk_.ClearLeftover(name)); }
  bool Erase(std::string_view name) override;
  bool Rename(std::string_view from, std::string_view to) override;
  bool Exists(std::string_view name) override { return disk_.Exists(name); }
  std::optional<FileIdentity> Identify(std::string_view name) override { return disk_.Identify(name); }
  std::optional<std::string> FollowLinks(std::string_view name) override { return disk_.FollowLinks(name); }
  OpenFailure WhyNotOpen(std::string_view name, Access access) override { return disk_.WhyNotOpen(name, access); }

 private:
  template <typename Result>
  Result Changed(Result result) {
    changed_();
    return result;
  }
  std::unique_ptr<File> Wrap(std::unique_ptr<File> file);

  FileSystem& disk_;
  std::function<void()> changed_;
};

}  // namespace lw
