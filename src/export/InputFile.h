#pragma once
// Input files read whole into memory, and a read-only File over such bytes: the
// drawing is read once, and the redraw, the listing and the SVG all work on the same
// bytes, so they cannot disagree and no read can fail halfway.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/FileSystem.h"

namespace lw {

using Bytes = std::vector<std::uint8_t>;

// The whole file, found as the editor finds names (a name differing only in letter
// case will do); or a one-line description of why it could not be read.
std::variant<Bytes, std::string> ReadInputFile(const std::string& name, std::size_t maxBytes);

// A file that reads the bytes it is given and refuses every change.
class MemoryFile final : public File {
 public:
  explicit MemoryFile(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::optional<std::size_t> Read(std::span<std::uint8_t> into) override;
  bool Write(std::span<const std::uint8_t>) override { return false; }
  bool Seek(std::uint64_t offset) override;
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
