/*
 * Exercises the file layer against a real scratch directory. PosixFileSystem resolves names under
 * its root and, when no exact name exists, falls back to one differing only in case. RecordFile
 * turns an open File into fixed-size records, and locks, OpenLocked, FIFO and link handling,
 * FollowLinks and TextFile are each checked on real files. The fixture gives every test an empty
 * directory and deletes it afterwards, while WriteFile and ReadFile reach the disk through
 * standard streams, beside the code under test, to set up and check raw bytes.
 * ReplacedWhileOpening swaps a file under a name right after an Open, and the last test makes each
 * counted operation of a small job fail in turn through test::FaultInjectingFileSystem.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <variant>

#include <sys/stat.h>

#include "files/FileSystem.h"
#include "files/InputFile.h"
#include "files/LockedFile.h"
#include "files/RecordFile.h"
#include "files/SafeWrite.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/OtherProgramLock.h"

namespace lw {
namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the current test's name make the path differ between tests and between
    // concurrent runs of this binary, so no test sees another's files.
    dir_ = fs::temp_directory_path() / ("lw-fs-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Cleared first in case an earlier run with the same path stopped before TearDown;
    // create_directories then makes a fresh empty folder.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void WriteFile(const std::string& name, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement, so the bytes are on
    // disk before the next line opens the file through PosixFileSystem.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    // Reads the whole file as raw bytes; a missing file gives a failed stream and so an empty
    // string.
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
};

TEST_F(FileSystemTest, NameFallsBackToAFileDifferingOnlyInCase) {
  WriteFile("noname.drw", "abc");
  PosixFileSystem files(dir_.string());
  // Only the lower-case name exists on disk, yet each other spelling finds it.
  EXPECT_TRUE(files.Exists("NONAME.DRW"));
  EXPECT_NE(files.Open("NoName.Drw", Access::kRead), nullptr);
  // Equal identities show that both spellings reach one and the same file.
  EXPECT_EQ(files.Identify("NONAME.DRW"), files.Identify("noname.drw"));
  EXPECT_EQ(files.Open("other.drw", Access::kRead), nullptr);
  // An empty name matches nothing, not even through the case fallback.
  EXPECT_EQ(files.Open("", Access::kRead), nullptr);

  // Replacing under another case replaces the existing file instead of adding a twin.
  const std::array<std::uint8_t, 3> fresh{'n', 'e', 'w'};
  // The callback's Write result decides whether the replacement goes ahead; the bytes must end up
  // under the existing lower-case name.
  auto replaced = ReplaceFile(files, "NONAME.DRW", "~lw", [&](File& file) { return file.Write(fresh); });
  ASSERT_NE(replaced, nullptr);
  // Closed before the bytes are read back through a separate stream.
  replaced->Close();
  EXPECT_EQ(ReadFile("noname.drw"), "new");
  EXPECT_FALSE(fs::exists(dir_ / "NONAME.DRW"));

  // An exact match wins over a case variant.
  WriteFile("NONAME.DRW", "upper");
  // Both spellings now exist, and the exact upper-case one must be chosen: its 5 bytes read
  // "upper", not "new".
  auto exact = files.Open("NONAME.DRW", Access::kRead);
  std::array<std::uint8_t, 5> bytes{};
  ASSERT_EQ(exact->Read(bytes), 5u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "upper");
}

TEST_F(FileSystemTest, RecordFileReadsWritesSeeksAndTruncates) {
  PosixFileSystem files(dir_.string());
  auto created = files.CreateNew("d.drw", "");
  ASSERT_NE(created, nullptr);
  // The RecordFile takes ownership of the new file and treats it as records of 3 bytes each.
  auto file = std::make_unique<RecordFile>(std::move(created), 3);
  // Writes records "aaa", "bbb" and "ccc"; each Write advances one record, leaving the position at
  // the end.
  for (char c : std::string("abc")) {
    std::array<std::uint8_t, 3> record{};
    record.fill(static_cast<std::uint8_t>(c));
    ASSERT_TRUE(file->Write(record));
  }
  EXPECT_EQ(file->Count(), 3u);
  EXPECT_TRUE(file->AtEnd());

  // Record positions are zero-based: record 1 holds 'b', and reading it moves the position to 2.
  ASSERT_TRUE(file->Seek(1));
  std::array<std::uint8_t, 3> got{};
  EXPECT_EQ(file->Read(got), RecordFile::ReadResult::kRecord);
  EXPECT_EQ(got[0], 'b');
  EXPECT_EQ(file->Position(), 2u);

  ASSERT_TRUE(file->Seek(1));
  // Truncate cuts at the current record, so only record 0 remains and the next read reports the
  // end.
  ASSERT_TRUE(file->Truncate());
  EXPECT_EQ(file->Count(), 1u);
  EXPECT_EQ(file->Read(got), RecordFile::ReadResult::kEnd);
  ASSERT_TRUE(file->Close());
  EXPECT_EQ(ReadFile("d.drw"), "aaa");
  // Erase also resolves the name through the case fallback.
  EXPECT_TRUE(files.Erase("D.DRW"));
  EXPECT_FALSE(files.Exists("d.drw"));
}

TEST_F(FileSystemTest, ShortRecordAtTheEndIsNotARecord) {
  // Five bytes with records of 3 make one whole record; the 2 trailing bytes do not count, so
  // Count is 5 / 3 = 1.
  WriteFile("short", "abcde");
  PosixFileSystem files(dir_.string());
  auto file = RecordFile::Open(files, "short", Access::kRead, 3);
  ASSERT_NE(file, nullptr);
  std::array<std::uint8_t, 3> got{};
  EXPECT_EQ(file->Count(), 1u);
  EXPECT_EQ(file->Read(got), RecordFile::ReadResult::kRecord);
  EXPECT_EQ(file->Read(got), RecordFile::ReadResult::kEnd);
  EXPECT_TRUE(file->AtEnd());
}

// Records come from a block read ahead: a file of more than one block, a seek back,
// a write and a cut all read as the file holds them.
TEST_F(FileSystemTest, RecordFileReadsAheadWithoutStaleRecords) {
  constexpr int kRecords = 5000;
  std::string content;
  // Record i is 15 copies of 'a' + i % 26, 75000 bytes in all, so a record read from the wrong
  // place or left in the buffer shows the wrong letter.
  for (int i = 0; i < kRecords; ++i) content += std::string(15, static_cast<char>('a' + i % 26));
  WriteFile("big", content);
  PosixFileSystem files(dir_.string());
  auto file = RecordFile::Open(files, "big", Access::kReadWrite, 15);
  ASSERT_NE(file, nullptr);
  std::array<std::uint8_t, 15> got{};
  for (int i = 0; i < kRecords; ++i) {
    ASSERT_EQ(file->Read(got), RecordFile::ReadResult::kRecord) << i;
    ASSERT_EQ(got[14], 'a' + i % 26) << i;
  }
  EXPECT_EQ(file->Read(got), RecordFile::ReadResult::kEnd);

  // After reaching the end, a seek back must read the file again rather than hand out what the
  // last block held.
  ASSERT_TRUE(file->Seek(1));
  EXPECT_EQ(file->Read(got), RecordFile::ReadResult::kRecord);
  EXPECT_EQ(got[0], 'b');
  ASSERT_TRUE(file->Seek(0));
  EXPECT_EQ(file->Read(got), RecordFile::ReadResult::kRecord);
  EXPECT_EQ(got[0], 'a');

  std::array<std::uint8_t, 15> written{};
  written.fill('X');
  // Position is 1 after reading record 0, so the write replaces record 1; reading it back must
  // show the new bytes, not the block read earlier.
  ASSERT_TRUE(file->Write(written));
  ASSERT_TRUE(file->Seek(1));
  EXPECT_EQ(file->Read(got), RecordFile::ReadResult::kRecord);
  EXPECT_EQ(got, written);

  // The read of record 1 left the position at 2, so the cut keeps records 0 and 1 only.
  ASSERT_TRUE(file->Truncate());
  ASSERT_TRUE(file->Seek(1));
  EXPECT_EQ(file->Read(got), RecordFile::ReadResult::kRecord);
  EXPECT_EQ(file->Read(got), RecordFile::ReadResult::kEnd);
}

TEST_F(FileSystemTest, WriteToAReadOnlyFileFails) {
  WriteFile("ro", "abc");
  PosixFileSystem files(dir_.string());
  auto file = RecordFile::Open(files, "ro", Access::kRead, 3);
  std::array<std::uint8_t, 3> record{'x', 'y', 'z'};
  // The file was opened for reading only; the failed write must leave both the position and the
  // bytes on disk as they were.
  EXPECT_FALSE(file->Write(record));
  EXPECT_EQ(file->Position(), 0u);
  EXPECT_EQ(ReadFile("ro"), "abc");
}

TEST_F(FileSystemTest, RenameReplacesTheTarget) {
  WriteFile("new.tmp", "fresh");
  WriteFile("draw.drw", "old");
  PosixFileSystem files(dir_.string());
  // The target already exists and must be replaced, not kept, with the source name gone
  // afterwards.
  ASSERT_TRUE(files.Rename("new.tmp", "draw.drw"));
  EXPECT_EQ(ReadFile("draw.drw"), "fresh");
  EXPECT_FALSE(files.Exists("new.tmp"));
}

TEST_F(FileSystemTest, ALockBelongsToItsOpenFileAndGoesWithIt) {
  WriteFile("a.drw", "abc");
  PosixFileSystem files(dir_.string());
  auto holder = files.Open("a.drw", Access::kReadWrite);
  ASSERT_TRUE(holder->TryLock());
  // The second handle comes from this same process, yet its TryLock must fail: the lock belongs to
  // the open file, not to the process.
  EXPECT_FALSE(files.Open("A.DRW", Access::kReadWrite)->TryLock()) << "another open file is another program";
  // A process-wide record lock would be gone once any descriptor of the file closes.
  files.Open("a.drw", Access::kRead)->Close();
  EXPECT_FALSE(test::Unlocked(dir_ / "a.drw"));
  // Closing the holder must release its lock.
  holder->Close();
  EXPECT_TRUE(test::Unlocked(dir_ / "a.drw"));

  using test::Holder;
  // Both kinds of lock held by another process must block TryLock here, and must be gone once that
  // process ends.
  for (const Holder kind : {Holder::kChildWithFlock, Holder::kChildWithRecordLock}) {
    test::OtherProgramLock other(dir_ / "a.drw", kind);
    ASSERT_TRUE(other.Held()) << test::HolderName(kind);
    EXPECT_FALSE(files.Open("a.drw", Access::kReadWrite)->TryLock()) << test::HolderName(kind);
    other.End();  // killed
    EXPECT_TRUE(test::Unlocked(dir_ / "a.drw")) << test::HolderName(kind);
  }
}

// The disk of a folder where, right after this program opens a name, its owner
// replaces the file and lets go of the old one.
class ReplacedWhileOpening final : public FileSystem {
 public:
  // Forwards every call to a real PosixFileSystem; only Open also runs the replace callback once,
  // after the inner open, so the caller gets the file that had the name just before the swap.
  ReplacedWhileOpening(PosixFileSystem& inner, std::function<void()> replace) : inner_(inner), replace_(std::move(replace)) {}
  using FileSystem::Open;
  std::unique_ptr<File> Open(std::string_view name, Access access, Links links) override {
    auto file = inner_.Open(name, access, links);
    // std::exchange leaves replace_ empty, so later Opens, including any reopen by the code under
    // test, do not swap again.
    if (auto replace = std::exchange(replace_, nullptr)) replace();
    return file;
  }
  std::unique_ptr<File> CreateNew(std::string_view name, std::string_view modeOf) override {
    return inner_.CreateNew(name, modeOf);
  }
  Leftover ClearLeftover(std::string_view name) override { return inner_.ClearLeftover(name); }
  std::optional<std::string> FollowLinks(std::string_view name) override { return inner_.FollowLinks(name); }
  bool Erase(std::string_view name) override { return inner_.Erase(name); }
  bool Rename(std::string_view from, std::string_view to) override { return inner_.Rename(from, to); }
  bool Exists(std::string_view name) override { return inner_.Exists(name); }
  std::optional<FileIdentity> Identify(std::string_view name) override { return inner_.Identify(name); }

 private:
  // Held by reference: the PosixFileSystem must outlive this wrapper.
  PosixFileSystem& inner_;
  std::function<void()> replace_;
};

TEST_F(FileSystemTest, OpenLockedHoldsTheFileThatHasTheNameNow) {
  PosixFileSystem disk(dir_.string());
  // With plain read-write access a missing name cannot be opened.
  EXPECT_EQ(OpenLocked(disk, "none", Access::kReadWrite).outcome, LockedFile::Outcome::kCannotOpen);
  // The create access makes the missing file and locks it; created stays alive, so its lock blocks
  // the next call.
  const LockedFile created = OpenLocked(disk, "none", Access::kReadWriteOrCreate);
  EXPECT_EQ(created.outcome, LockedFile::Outcome::kLocked);
  EXPECT_EQ(OpenLocked(disk, "none", Access::kReadWriteOrCreate).outcome, LockedFile::Outcome::kHeldElsewhere);
  EXPECT_EQ(ReadFile("none"), "") << "made empty";

  for (bool ownerKeepsTheNewFile : {false, true}) {
    SCOPED_TRACE(ownerKeepsTheNewFile ? "the owner holds the new file" : "the owner ended");
    WriteFile("backup", "old");
    auto owner = disk.Open("backup", Access::kReadWrite);
    ASSERT_TRUE(owner->TryLock());
    // Writes and locks a new file, renames it over "backup", then either hands its locked handle
    // to owner or resets owner, which drops the old file's lock after it has lost its name.
    ReplacedWhileOpening racing(disk, [&] {
      WriteFile("backup~", "new");
      auto next = disk.Open("backup~", Access::kReadWrite);
      ASSERT_TRUE(next->TryLock());
      ASSERT_TRUE(disk.Rename("backup~", "backup"));
      owner = ownerKeepsTheNewFile ? std::move(next) : nullptr;
    });
    // OpenLocked's first Open gets the old file, since the swap runs right after it.
    const LockedFile locked = OpenLocked(racing, "backup", Access::kReadWrite);
    if (ownerKeepsTheNewFile) {
      EXPECT_EQ(locked.outcome, LockedFile::Outcome::kHeldElsewhere);
    } else {
      // The result must be the file the name holds now, checked by identity against a fresh
      // Identify.
      ASSERT_EQ(locked.outcome, LockedFile::Outcome::kLocked) << "not the old file, which lost its name";
      EXPECT_EQ(locked.file->Identity(), disk.Identify("backup"));
    }
  }
}

TEST_F(FileSystemTest, AFifoIsRefusedWithoutWaitingAndLinksAreFollowedOnlyWhenAsked) {
  // Opened as a file, a FIFO would wait for a writer for ever.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  PosixFileSystem files(dir_.string());
  // No access mode may open the FIFO, and WhyNotOpen must name it as not a file.
  for (const Access access : {Access::kRead, Access::kReadWrite, Access::kReadWriteOrCreate}) {
    EXPECT_EQ(files.Open("fifo", access), nullptr);
    EXPECT_EQ(files.WhyNotOpen("fifo", access), OpenFailure::kNotAFile);
  }
  // A string result holds the error message rather than the contents.
  const auto read = ReadInputFile((dir_ / "fifo").string(), 100);
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read), "not a file (a FIFO, device or socket)");

  WriteFile("real", "abc");
  fs::create_symlink("real", dir_ / "link");
  EXPECT_NE(files.Open("link", Access::kRead), nullptr);
  // Links::kRefuse refuses the link even when the target exists.
  EXPECT_EQ(files.Open("link", Access::kRead, Links::kRefuse), nullptr);
  EXPECT_EQ(files.Open("link", Access::kReadWriteOrCreate, Links::kRefuse), nullptr);
  // The refused create through the link must leave the target's bytes untouched.
  EXPECT_EQ(ReadFile("real"), "abc");
}

TEST_F(FileSystemTest, FollowLinksNamesTheFileALinkStandsFor) {
  fs::create_directories(dir_ / "sub");
  WriteFile("sub/real", "x");
  fs::create_symlink("sub/real", dir_ / "relative");
  fs::create_symlink(dir_ / "sub/real", dir_ / "absolute");
  fs::create_symlink("../relative", dir_ / "sub/chain");
  // Dangling names a target that does not exist; loop names itself.
  fs::create_symlink("sub/none", dir_ / "dangling");
  fs::create_symlink("loop", dir_ / "loop");
  PosixFileSystem files(dir_.string());
  const struct {
    const char* name;
    std::optional<std::string> follows;
  } cases[] = {
      {"sub/real", "sub/real"},       {"relative", "sub/real"},  {"RELATIVE", "sub/real"},
      {"absolute", (dir_ / "sub/real").string()},                {"sub/chain", "sub/../sub/real"},
      {"dangling", "sub/none"},       {"missing", "missing"},    {"loop", std::nullopt},
  };
  // Results stay relative unless the link is absolute, a link inside sub resolves against sub
  // without collapsing "..", a dangling link yields its target, a plain or missing name comes back
  // unchanged, the case fallback applies, and only the self-loop yields nullopt.
  for (const auto& c : cases) EXPECT_EQ(files.FollowLinks(c.name), c.follows) << c.name;
}

TEST_F(FileSystemTest, TextFileReadsLfAndCrLfLines) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // LF and CRLF both end a line; a final line ending adds no empty line, a lone "\n" is one empty
  // line, an empty file has none, and a 5000-character line is read whole.
  const Case cases[] = {
      {"menu:\n10 20\r\n\nlast", {"menu:", "10 20", "", "last"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"", {}},
      {"\n", {""}},
      {std::string(5000, 'x') + "\ny", {std::string(5000, 'x'), "y"}},
  };
  PosixFileSystem files(dir_.string());
  for (const Case& c : cases) {
    WriteFile("text", c.bytes);
    auto text = TextFile::Open(files, "text");
    ASSERT_NE(text, nullptr);
    std::vector<std::string> lines;
    std::string line;
    // AtEnd is checked before each read, so a ReadLine past the end must return false without
    // setting Failed.
    while (!text->AtEnd()) {
      ASSERT_TRUE(text->ReadLine(line));
      lines.push_back(line);
    }
    EXPECT_FALSE(text->ReadLine(line));
    EXPECT_FALSE(text->Failed());
    // Only the first 20 bytes are printed, to keep the long case readable.
    EXPECT_EQ(lines, c.lines) << c.bytes.substr(0, 20);
  }
  EXPECT_EQ(TextFile::Open(files, "missing"), nullptr);
}

TEST_F(FileSystemTest, InjectedFaultHitsExactlyTheKthOperation) {
  PosixFileSystem disk(dir_.string());
  // Count the operations of a small job, then fail each of them in turn: exactly that
  // step reports failure, and nothing throws.
  auto job = [](FileSystem& files) {
    // Each step that can fail returns its own code, so a failure shows which step reported it.
    auto created = files.CreateNew("job", "");
    if (!created) return 1;
    auto file = std::make_unique<RecordFile>(std::move(created), 2);
    std::array<std::uint8_t, 2> record{'o', 'k'};
    if (!file->Write(record)) return 2;
    if (!file->Close()) return 3;
    return files.Erase("job") ? 0 : 4;
  };
  // With 0 no operation fails; this run only counts the operations the job makes.
  test::FaultInjectingFileSystem counting(disk, 0);
  ASSERT_EQ(job(counting), 0);
  const long total = counting.Operations();
  // The job has at least four steps: create, write, close and erase.
  ASSERT_GE(total, 4);
  for (long k = 1; k <= total; ++k) {
    // This wrapper fails exactly the k-th operation, and the job must report some failure rather
    // than throw.
    test::FaultInjectingFileSystem faulty(disk, k);
    EXPECT_NE(job(faulty), 0) << "operation " << k;
    EXPECT_TRUE(faulty.Failed());
    // Clears any "job" file left by the failed round so the next CreateNew starts from the same
    // state.
    disk.Erase("job");
  }
}

}  // namespace
}  // namespace lw
