/*
 * Wraps another FileSystem, and each File it opens, so that every mutating call runs the `changed`
 * callback after passing through to the disk below. Reads, queries and lookups pass straight
 * through. Files share the callback by reference, so they depend on their SyncedFileSystem staying
 * alive.
 */
#include "hosts/web/SyncedFileSystem.h"

namespace lw {

namespace {

class SyncedFile final : public File {
 public:
  SyncedFile(std::unique_ptr<File> file, const std::function<void()>& changed)
      : file_(std::move(file)), changed_(changed) {}

  std::optional<std::size_t> Read(std::span<std::uint8_t> into) override { return file_->Read(into); }
  bool Write(std::span<const std::uint8_t> bytes) override { return Changed(file_->Write(bytes)); }
  bool Seek(std::uint64_t offset) override { return file_->Seek(offset); }
  std::uint64_t Position() const override { return file_->Position(); }
  std::optional<std::uint64_t> Size() override { return file_->Size(); }
  bool Truncate() override { return Changed(file_->Truncate()); }
  bool Sync() override { return Changed(file_->Sync()); }
  bool Close() override { return Changed(file_->Close()); }
  // One tab at a time works on the folder (the page holds a Web Lock), so the lock of
  // the disk below is all there is to ask.
  bool TryLock() override { return file_->TryLock(); }
  std::optional<FileIdentity> Identity() override { return file_->Identity(); }

 private:
  // Runs the callback after the operation has finished and hands back its result unchanged,
  // failure included.
  bool Changed(bool result) {
    changed_();
    return result;
  }

  std::unique_ptr<File> file_;
  // Refers to the owning SyncedFileSystem's callback, so a file must not outlive that file system.
  const std::function<void()>& changed_;
};

}  // namespace

SyncedFileSystem::SyncedFileSystem(FileSystem& disk, std::function<void()> changed)
    : disk_(disk), changed_(std::move(changed)) {}

std::unique_ptr<File> SyncedFileSystem::Open(std::string_view name, Access access, Links links) {
  auto file = Wrap(disk_.Open(name, access, links));
  // Reported even when the open failed and `file` is null.
  if (access == Access::kReadWriteOrCreate) changed_();  // it may have made the file
  return file;
}

std::unique_ptr<File> SyncedFileSystem::CreateNew(std::string_view name, std::string_view modeOf) {
  return Changed(Wrap(disk_.CreateNew(name, modeOf)));
}

bool SyncedFileSystem::Erase(std::string_view name) { return Changed(disk_.Erase(name)); }

bool SyncedFileSystem::Rename(std::string_view from, std::string_view to) { return Changed(disk_.Rename(from, to)); }

std::unique_ptr<File> SyncedFileSystem::Wrap(std::unique_ptr<File> file) {
  // A failed open or create stays null instead of being wrapped.
  if (!file) return file;
  return std::make_unique<SyncedFile>(std::move(file), changed_);
}

}  // namespace lw
