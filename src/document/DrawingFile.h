#pragma once
// A drawing file (or the backup file) as a file of DrawRecord: read at a position
// and advance, write there (appending at the end), seek, count, truncate. Reads come
// from the record file's block read ahead, so replaying a whole drawing costs a few
// large reads instead of one call per record.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "document/DrawRecord.h"
#include "files/FileSystem.h"
#include "files/RecordFile.h"

namespace lw {

// The largest drawing file that is opened or exported: far beyond the records a
// drawing takes, yet small enough to copy for the backup and replay without a long wait.
inline constexpr std::uint64_t kMaxDrawingFileBytes = std::uint64_t{64} << 20;

class DrawingFile {
 public:
  using ReadResult = RecordFile::ReadResult;

  explicit DrawingFile(std::unique_ptr<File> file) : records_(std::move(file), DrawRecord::kSize) {}

  // An existing file for reading and writing at record 0; nullptr when it cannot be opened.
  static std::unique_ptr<DrawingFile> Open(FileSystem& files, std::string_view name);

  // The record at the position, advancing by one. A partial record at the end of the
  // file is not a record.
  ReadResult Read(DrawRecord& record) { return records_.Read(record.bytes); }
  // Writes the records at the position in one go and advances past them. After a
  // failure the position is unchanged and the file may hold part of the records.
  bool Write(std::span<const DrawRecord> records);
  bool Write(const DrawRecord& record) { return Write(std::span<const DrawRecord>(&record, 1)); }
  bool Seek(std::uint64_t index) { return records_.Seek(index); }
  std::uint64_t Position() const { return records_.Position(); }
  // Whole records in the file.
  std::optional<std::uint64_t> Count() { return records_.Count(); }
  // Its length in bytes, a partial record at the end included.
  std::optional<std::uint64_t> Bytes() { return records_.Bytes(); }
  // Cuts the file at the position.
  bool Truncate() { return records_.Truncate(); }
  bool Sync() { return records_.Sync(); }
  bool Close() { return records_.Close(); }

 private:
  RecordFile records_;
};

// Copies `from`, from its position to its end, into `to` at its position.
bool CopyRecords(DrawingFile& from, DrawingFile& to);

}  // namespace lw
