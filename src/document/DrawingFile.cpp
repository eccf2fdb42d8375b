#include "document/DrawingFile.h"

#include <algorithm>
#include <cstring>

namespace lw {

namespace {

constexpr std::size_t kSize = DrawRecord::kSize;
constexpr std::size_t kAheadRecords = 2048;

}  // namespace

DrawingFile::DrawingFile(std::unique_ptr<File> file) : file_(std::move(file)) {}

std::unique_ptr<DrawingFile> DrawingFile::Open(FileSystem& files, std::string_view name) {
  auto file = files.Open(name, Access::kReadWrite);
  if (!file) return nullptr;
  return std::make_unique<DrawingFile>(std::move(file));
}

bool DrawingFile::FillReadAhead() {
  ahead_.clear();
  aheadFirst_ = position_;
  if (!file_->Seek(position_ * kSize)) return false;
  ahead_.resize(kAheadRecords * kSize);
  std::size_t filled = 0;
  while (filled < ahead_.size()) {
    auto got = file_->Read(std::span(ahead_).subspan(filled));
    if (!got) {
      ahead_.clear();
      return false;
    }
    if (*got == 0) break;
    filled += *got;
  }
  ahead_.resize(filled - filled % kSize);
  return true;
}

DrawingFile::ReadResult DrawingFile::ReadOutsideAhead(DrawRecord& record) {
  if (!FillReadAhead()) return ReadResult::kFailed;
  if (ahead_.empty()) return ReadResult::kEnd;
  std::memcpy(record.bytes.data(), ahead_.data(), kSize);
  ++position_;
  return ReadResult::kRecord;
}

bool DrawingFile::Write(std::span<const DrawRecord> records) {
  ahead_.clear();
  std::vector<std::uint8_t> bytes(records.size() * kSize);
  for (std::size_t i = 0; i < records.size(); ++i) std::memcpy(bytes.data() + i * kSize, records[i].bytes.data(), kSize);
  if (!file_->Seek(position_ * kSize) || !file_->Write(bytes)) return false;
  position_ += records.size();
  return true;
}

bool DrawingFile::Seek(std::uint64_t index) {
  if (!file_->Seek(index * kSize)) return false;
  position_ = index;
  return true;
}

std::optional<std::uint64_t> DrawingFile::Count() {
  auto size = file_->Size();
  if (!size) return std::nullopt;
  return *size / kSize;
}

bool DrawingFile::Truncate() {
  ahead_.clear();
  return file_->Seek(position_ * kSize) && file_->Truncate();
}

bool DrawingFile::Sync() { return file_->Sync(); }

bool DrawingFile::Close() {
  ahead_.clear();
  return file_->Close();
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
    if (batch.size() == kBatch || (result == DrawingFile::ReadResult::kEnd && !batch.empty())) {
      if (!to.Write(batch)) return false;
      batch.clear();
    }
    if (result == DrawingFile::ReadResult::kEnd) return true;
  }
}

}  // namespace lw
