#pragma once
// A drawing file (or the backup file) as a file of DrawRecord: read at a position
// and advance, write there (appending at the end), seek, count, truncate. Reads are
// served from a block read ahead, so replaying a whole drawing costs a few large
// reads instead of one call per record.

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "document/DrawRecord.h"
#include "files/FileSystem.h"

namespace lw {

// The largest drawing file that is opened or exported: far beyond the records a
// drawing takes, yet small enough to copy for the backup and replay without a long wait.
inline constexpr std::uint64_t kMaxDrawingFileBytes = std::uint64_t{64} << 20;

class DrawingFile {
 public:
  enum class ReadResult { kRecord, kEnd, kFailed };

  explicit DrawingFile(std::unique_ptr<File> file);

  // An existing file for reading and writing at record 0; nullptr when it cannot be opened.
  static std::unique_ptr<DrawingFile> Open(FileSystem& files, std::string_view name);

  // The record at the position, advancing by one. A partial record at the end of the
  // file is not a record.
  ReadResult Read(DrawRecord& record) {
    // Inline while the block read ahead holds it: the redraw reads every record here.
    // (Before the block, the difference wraps round to a large number.)
    const std::uint64_t offset = position_ - aheadFirst_;
    if (offset >= ahead_.size() / DrawRecord::kSize) return ReadOutsideAhead(record);
    std::memcpy(record.bytes.data(), ahead_.data() + offset * DrawRecord::kSize, DrawRecord::kSize);
    ++position_;
    return ReadResult::kRecord;
  }
  // Writes the records at the position in one go and advances past them. After a
  // failure the position is unchanged and the file may hold part of the records.
  bool Write(std::span<const DrawRecord> records);
  bool Write(const DrawRecord& record) { return Write(std::span<const DrawRecord>(&record, 1)); }
  bool Seek(std::uint64_t index);
  std::uint64_t Position() const { return position_; }
  // Whole records in the file.
  std::optional<std::uint64_t> Count();
  // Its length in bytes, a partial record at the end included.
  std::optional<std::uint64_t> Bytes() { return file_->Size(); }
  // Cuts the file at the position.
  bool Truncate();
  bool Sync();
  bool Close();

 private:
  bool FillReadAhead();
  ReadResult ReadOutsideAhead(DrawRecord& record);

  std::unique_ptr<File> file_;
  std::uint64_t position_ = 0;
  // Records [aheadFirst_, aheadFirst_ + ahead_.size() / kSize) as read from the file.
  std::vector<std::uint8_t> ahead_;
  std::uint64_t aheadFirst_ = 0;
};

// Copies `from`, from its position to its end, into `to` at its position.
bool CopyRecords(DrawingFile& from, DrawingFile& to);

}  // namespace lw
