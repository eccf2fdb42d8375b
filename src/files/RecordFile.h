#pragma once
// Files of fixed-size records (the hand-off file, icon files) and text files read
// line by line, both over the FileSystem. Every operation reports failure to its
// caller. New files are written through a Replacement (files/SafeWrite.h).

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileSystem.h"

namespace lw {

class RecordFile {
 public:
  enum class ReadResult { kRecord, kEnd, kFailed };

  RecordFile(std::unique_ptr<File> file, std::size_t recordSize);

  // An existing file at record 0; nullptr when it cannot be opened.
  static std::unique_ptr<RecordFile> Open(FileSystem& files, std::string_view name, Access access,
                                          std::size_t recordSize, Links links = Links::kFollow);

  // Reads the record at the position and advances by one. A short record at the end
  // of the file is not a record. Records come from a block read ahead, so reading a
  // whole file costs a few large reads instead of one call per record.
  ReadResult Read(std::span<std::uint8_t> record) {
    // Inline while the block holds it: a redraw reads every record of a drawing here.
    // (Before the block, the difference wraps round to a large number.) A record of
    // exactly the size is copied by its own length, which a caller with a fixed-size
    // record knows at compile time.
    const std::uint64_t offset = position_ - aheadFirst_;
    if (offset >= aheadRecords_ || record.size() != recordSize_) return ReadOutsideAhead(record);
    std::memcpy(record.data(), ahead_.get() + offset * recordSize_, record.size());
    ++position_;
    return ReadResult::kRecord;
  }
  // Writes whole records at the position in one go and advances past them; at the end
  // this appends. A write that fails leaves the position where it was, and the file
  // may hold part of the records.
  bool Write(std::span<const std::uint8_t> records);
  bool Seek(std::uint64_t index);
  std::uint64_t Position() const { return position_; }
  // Whole records in the file.
  std::optional<std::uint64_t> Count();
  // Its length in bytes, a partial record at the end included.
  std::optional<std::uint64_t> Bytes() { return file_->Size(); }
  bool AtEnd();
  // Cuts the file at the position.
  bool Truncate();
  bool Sync();
  bool Close();
  std::size_t RecordSize() const { return recordSize_; }

 private:
  bool FillReadAhead();
  ReadResult ReadOutsideAhead(std::span<std::uint8_t> record);
  void DropReadAhead() { aheadRecords_ = 0; }

  std::unique_ptr<File> file_;
  std::size_t recordSize_;
  std::uint64_t position_ = 0;
  // Records [aheadFirst_, aheadFirst_ + aheadRecords_) as read from the file, at the
  // start of a block allocated at the first read and kept. It is never cleared: only
  // the records read are looked at, and clearing the whole block for every small icon
  // file cost more than reading the file.
  std::unique_ptr<std::uint8_t[]> ahead_;
  std::uint64_t aheadFirst_ = 0;
  std::uint64_t aheadRecords_ = 0;
};

class TextFile {
 public:
  explicit TextFile(std::unique_ptr<File> file);
  static std::unique_ptr<TextFile> Open(FileSystem& files, std::string_view name);

  // The next line without its line end (LF or CR LF). False at the end of the file or
  // when reading failed (Failed() tells which).
  bool ReadLine(std::string& line);
  // True when no character is left.
  bool AtEnd();
  bool Failed() const { return failed_; }

 private:
  bool Fill();

  std::unique_ptr<File> file_;
  std::vector<std::uint8_t> buffer_;
  std::size_t next_ = 0;
  bool eof_ = false;
  bool failed_ = false;
};

}  // namespace lw
