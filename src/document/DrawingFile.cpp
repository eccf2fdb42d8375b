/*
 * Opens a drawing file, packs a span of records into one contiguous buffer so that each Write is a
 * single record-file write, and copies records between files in batches of 2048 that go through
 * that same Write.
 */
#include "document/DrawingFile.h"

#include <cstring>
#include <vector>

namespace lw {

std::unique_ptr<DrawingFile> DrawingFile::Open(FileSystem& files, std::string_view name) {
  auto file = files.Open(name, Access::kReadWrite);
  if (!file) return nullptr;
  return std::make_unique<DrawingFile>(std::move(file));
}

bool DrawingFile::Write(std::span<const DrawRecord> records) {
  constexpr std::size_t kSize = DrawRecord::kSize;
  std::vector<std::uint8_t> bytes(records.size() * kSize);
  for (std::size_t i = 0; i < records.size(); ++i) std::memcpy(bytes.data() + i * kSize, records[i].bytes.data(), kSize);
  return records_.Write(bytes);
}

bool CopyRecords(DrawingFile& from, DrawingFile& to) {
  constexpr std::size_t kBatch = 2048;
  std::vector<DrawRecord> batch;
  batch.reserve(kBatch);
  DrawRecord record;
  for (;;) {
    const auto result = from.Read(record);
    if (result == DrawingFile::ReadResult::kFailed) return false;
    if (result == DrawingFile::ReadResult::kRecord) batch.push_back(record);
    // Writes a full batch, or at the end whatever is left. An empty batch at the end writes
    // nothing, so a source already at its end copies no records and still returns true.
    if (batch.size() == kBatch || (result == DrawingFile::ReadResult::kEnd && !batch.empty())) {
      if (!to.Write(batch)) return false;
      batch.clear();
    }
    if (result == DrawingFile::ReadResult::kEnd) return true;
  }
}

}  // namespace lw
