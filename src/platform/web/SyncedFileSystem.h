#pragma once
// A file system that reports every change it makes, so the browser host can copy the
// drawing folder into the page's persistent storage after each one: a tab closed at
// any moment keeps everything the files already held.

#include <functional>
#include <memory>

#include "platform/FileSystem.h"

namespace lw {

class SyncedFileSystem final : public FileSystem {
 public:
  // `changed` runs after every write, cut, sync, close, create (also by an open that
  // may create), erase and rename, whether it worked or not.
  SyncedFileSystem(FileSystem& disk, std::function<void()> changed);

  std::unique_ptr<File> Open(std::string_view name, Access access) override;
  std::unique_ptr<File> Create(std::string_view name) override;
  bool Erase(std::string_view name) override;
  bool Rename(std::string_view from, std::string_view to) override;
  bool Exists(std::string_view name) override { return disk_.Exists(name); }
  std::optional<FileIdentity> Identify(std::string_view name) override { return disk_.Identify(name); }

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
