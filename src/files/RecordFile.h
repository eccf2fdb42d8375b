#pragma once
// Files of fixed-size records (the hand-off file, icon files) and text files read
// line by line, both over the FileSystem. Every operation reports failure to its
// caller. New files are written through a Replacement (files/SafeWrite.h).

#include <cstdint>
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
  // of the file is not a record.
  ReadResult Read(std::span<std::uint8_t> record);
  // Writes at the position and advances by one; at the end this appends. A write that
  // fails leaves the position at the record it tried to write.
  bool Write(std::span<const std::uint8_t> record);
  bool Seek(std::uint64_t index);
  std::uint64_t Position() const { return position_; }
  // Whole records in the file.
  std::optional<std::uint64_t> Count();
  bool AtEnd();
  // Cuts the file at the position.
  bool Truncate();
  bool Sync();
  bool Close();
  std::size_t RecordSize() const { return recordSize_; }

 private:
  std::unique_ptr<File> file_;
  std::size_t recordSize_;
  std::uint64_t position_ = 0;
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
