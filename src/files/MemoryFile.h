#pragma once
// A read-only File over bytes in memory: a drawing read once can be replayed, listed
// and exported from the same bytes, and no read can fail halfway.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

#include "files/FileSystem.h"

namespace lw {

class MemoryFile final : public File {
 public:
  explicit MemoryFile(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::optional<std::size_t> Read(std::span<std::uint8_t> into) override {
    if (position_ >= bytes_.size()) return 0;
    const std::size_t n = std::min<std::size_t>(into.size(), bytes_.size() - position_);
    std::memcpy(into.data(), bytes_.data() + position_, n);
    position_ += n;
    return n;
  }
  bool Write(std::span<const std::uint8_t>) override { return false; }
  bool Seek(std::uint64_t offset) override {
    position_ = offset;
    return true;
  }
  std::uint64_t Position() const override { return position_; }
  std::optional<std::uint64_t> Size() override { return bytes_.size(); }
  bool Truncate() override { return false; }
  bool Sync() override { return true; }
  bool Close() override { return true; }
  // No other program can reach these bytes.
  bool TryLock() override { return true; }
  std::optional<FileIdentity> Identity() override { return std::nullopt; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::uint64_t position_ = 0;
};

}  // namespace lw
