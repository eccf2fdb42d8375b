#pragma once
// Wraps a FileSystem and makes its k-th operation fail (counting every call on the
// file system and on the files it opened, from 1), so a test can walk a command
// through every point at which a disk can let it down.

#include <memory>

#include "files/FileSystem.h"

namespace lw::test {

class FaultInjectingFileSystem final : public FileSystem {
 public:
  // failAt 0 never fails; it only counts.
  FaultInjectingFileSystem(FileSystem& inner, long failAt) : inner_(inner), failAt_(failAt) {}

  long Operations() const { return count_; }
  // Counts again from here and fails the k-th operation from now (0: none), so a
  // test can set up its files first and then fail a step of the command under test.
  void FailFromNow(long failAt) {
    count_ = 0;
    failAt_ = failAt;
    failed_ = false;
  }
  bool Failed() const { return failed_; }

  using FileSystem::Open;
  std::unique_ptr<File> Open(std::string_view name, Access access, Links links) override {
    if (Fail()) return nullptr;
    return Wrap(inner_.Open(name, access, links));
  }
  std::unique_ptr<File> CreateNew(std::string_view name, std::string_view modeOf) override {
    if (Fail()) return nullptr;
    return Wrap(inner_.CreateNew(name, modeOf));
  }
  Leftover ClearLeftover(std::string_view name) override {
    if (Fail()) return Leftover::kNone;
    return inner_.ClearLeftover(name);
  }
  bool Erase(std::string_view name) override { return !Fail() && inner_.Erase(name); }
  bool Rename(std::string_view from, std::string_view to) override { return !Fail() && inner_.Rename(from, to); }
  bool Exists(std::string_view name) override { return !Fail() && inner_.Exists(name); }
  std::optional<FileIdentity> Identify(std::string_view name) override {
    if (Fail()) return std::nullopt;
    return inner_.Identify(name);
  }
  std::optional<std::string> FollowLinks(std::string_view name) override {
    if (Fail()) return std::nullopt;
    return inner_.FollowLinks(name);
  }
  // Only explains a failure; not an operation of its own.
  OpenFailure WhyNotOpen(std::string_view name, Access access) override { return inner_.WhyNotOpen(name, access); }

  // True when this operation is the one to fail.
  bool Fail() {
    ++count_;
    if (failAt_ != 0 && count_ == failAt_) {
      failed_ = true;
      return true;
    }
    return false;
  }

 private:
  class FaultyFile final : public File {
   public:
    FaultyFile(FaultInjectingFileSystem& owner, std::unique_ptr<File> inner)
        : owner_(owner), inner_(std::move(inner)) {}
    std::optional<std::size_t> Read(std::span<std::uint8_t> into) override {
      if (owner_.Fail()) return std::nullopt;
      return inner_->Read(into);
    }
    // A failing write lands half of its bytes, as a full disk would.
    bool Write(std::span<const std::uint8_t> bytes) override {
      if (owner_.Fail()) {
        inner_->Write(bytes.first(bytes.size() / 2));
        return false;
      }
      return inner_->Write(bytes);
    }
    bool Seek(std::uint64_t offset) override { return !owner_.Fail() && inner_->Seek(offset); }
    std::uint64_t Position() const override { return inner_->Position(); }
    std::optional<std::uint64_t> Size() override {
      if (owner_.Fail()) return std::nullopt;
      return inner_->Size();
    }
    bool Truncate() override { return !owner_.Fail() && inner_->Truncate(); }
    bool Sync() override { return !owner_.Fail() && inner_->Sync(); }
    // Locks are not a disk operation that fills up or breaks: never made to fail.
    bool TryLock() override { return inner_->TryLock(); }
    std::optional<FileIdentity> Identity() override { return inner_->Identity(); }
    // The descriptor is released even when the close reports failure.
    bool Close() override {
      bool fail = owner_.Fail();
      return inner_->Close() && !fail;
    }

   private:
    FaultInjectingFileSystem& owner_;
    std::unique_ptr<File> inner_;
  };

  std::unique_ptr<File> Wrap(std::unique_ptr<File> file) {
    if (!file) return nullptr;
    return std::make_unique<FaultyFile>(*this, std::move(file));
  }

  FileSystem& inner_;
  long failAt_;
  long count_ = 0;
  bool failed_ = false;
};

}  // namespace lw::test
