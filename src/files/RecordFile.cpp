/*
 * RecordFile treats a File as an array of fixed-size records, record i starting at byte i *
 * recordSize_. The inline Read in the header serves records from a block read ahead and falls back
 * to ReadOutsideAhead, which refills the block through FillReadAhead. Write, Truncate and Close
 * drop the block first, so no later read returns bytes from before the change. Seek only moves the
 * position, and Read's offset check notices when the block no longer covers it. TextFile reads
 * 4096 bytes at a time and splits them into lines in ReadLine, with Fill the only place that reads
 * the file or sets eof_ and failed_.
 */
#include "files/RecordFile.h"

#include <algorithm>

namespace lw {

RecordFile::RecordFile(std::unique_ptr<File> file, std::size_t recordSize)
    : file_(std::move(file)), recordSize_(recordSize) {}

std::unique_ptr<RecordFile> RecordFile::Open(FileSystem& files, std::string_view name, Access access,
                                             std::size_t recordSize, Links links) {
  auto file = files.Open(name, access, links);
  if (!file) return nullptr;
  return std::make_unique<RecordFile>(std::move(file), recordSize);
}

namespace {

// About 30 KB a block, and never less than a record.
constexpr std::size_t kAheadBytes = 2048 * 15;

}  // namespace

bool RecordFile::FillReadAhead() {
  DropReadAhead();
  aheadFirst_ = position_;
  if (!file_->Seek(position_ * recordSize_)) return false;
  // A whole number of records, at least one: with 16-byte records this is 1920 records (30720
  // bytes), and with 40000-byte records it is one record of 40000 bytes. The size is the same on
  // every call for one object, so the block allocated once always fits.
  const std::size_t blockBytes = std::max<std::size_t>(1, kAheadBytes / recordSize_) * recordSize_;
  // Left uninitialised, as make_unique_for_overwrite would, which the browser build's
  // library lacks.
  if (!ahead_) ahead_ = std::unique_ptr<std::uint8_t[]>(new std::uint8_t[blockBytes]);
  const auto got = file_->ReadFully({ahead_.get(), blockBytes});
  if (!got) return false;
  // A partial record at the end is left out: 100 bytes of 16-byte records give 6 records. Zero
  // records means the position is at or past the end.
  aheadRecords_ = *got / recordSize_;
  return true;
}

RecordFile::ReadResult RecordFile::ReadOutsideAhead(std::span<std::uint8_t> record) {
  // Read sends every span whose size is not exactly one record here. A longer span gets only the
  // first recordSize_ bytes filled.
  if (record.size() < recordSize_) return ReadResult::kFailed;
  // Unsigned, so a position before the block wraps to a large value and also forces a refill.
  const std::uint64_t offset = position_ - aheadFirst_;
  if (offset >= aheadRecords_) {
    if (!FillReadAhead()) return ReadResult::kFailed;
    if (aheadRecords_ == 0) return ReadResult::kEnd;
  }
  // Recomputed because a refill moves aheadFirst_ to position_, which makes this 0.
  const std::uint64_t at = (position_ - aheadFirst_) * recordSize_;
  std::memcpy(record.data(), ahead_.get() + at, recordSize_);
  ++position_;
  return ReadResult::kRecord;
}

bool RecordFile::Write(std::span<const std::uint8_t> records) {
  // Dropped before the write, so a later Read cannot return the block's old copy of these records.
  DropReadAhead();
  if (records.size() % recordSize_ != 0) return false;
  // The position moves only after both steps succeed.
  if (!file_->Seek(position_ * recordSize_) || !file_->Write(records)) return false;
  position_ += records.size() / recordSize_;
  return true;
}

bool RecordFile::Seek(std::uint64_t index) {
  if (!file_->Seek(index * recordSize_)) return false;
  position_ = index;
  return true;
}

std::optional<std::uint64_t> RecordFile::Count() {
  auto size = file_->Size();
  if (!size) return std::nullopt;
  return *size / recordSize_;
}

bool RecordFile::AtEnd() {
  auto count = Count();
  // A size that cannot be read counts as the end.
  return !count || position_ >= *count;
}

bool RecordFile::Truncate() {
  DropReadAhead();
  return file_->Seek(position_ * recordSize_) && file_->Truncate();
}

bool RecordFile::Sync() { return file_->Sync(); }

bool RecordFile::Close() {
  DropReadAhead();
  return file_->Close();
}

TextFile::TextFile(std::unique_ptr<File> file) : file_(std::move(file)) {}

std::unique_ptr<TextFile> TextFile::Open(FileSystem& files, std::string_view name) {
  auto file = files.Open(name, Access::kRead);
  if (!file) return nullptr;
  return std::make_unique<TextFile>(std::move(file));
}

bool TextFile::Fill() {
  // Unread bytes left: no read is needed.
  if (next_ < buffer_.size()) return true;
  // After a failure or an empty read, the file is never read again.
  if (eof_ || failed_) return false;
  buffer_.resize(4096);
  next_ = 0;
  auto got = file_->Read(buffer_);
  if (!got) {
    failed_ = true;
    buffer_.clear();
    return false;
  }
  buffer_.resize(*got);
  // An empty read marks the end of the file.
  if (*got == 0) eof_ = true;
  return *got > 0;
}

bool TextFile::ReadLine(std::string& line) {
  line.clear();
  // Tells "no line left" from an empty line, which returns true with `line` empty.
  if (!Fill()) return false;
  // A last line with no LF ends when the bytes run out and is still returned.
  while (Fill()) {
    std::uint8_t c = buffer_[next_++];
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // A read that fails partway returns false, with the text read so far left in `line`.
  return !failed_;
}

bool TextFile::AtEnd() { return !Fill(); }

}  // namespace lw
