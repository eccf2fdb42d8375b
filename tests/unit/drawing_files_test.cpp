// The drawing file and its backup through OPEN, NEW, SAVE and CLOSE: what each step
// leaves on disk, and that a disk failing at any single operation never costs the
// drawing as last opened or saved.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "commands/DrawingFiles.h"
#include "support/AsNobody.h"
#include "support/DrawingFixture.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/OtherProgramLock.h"

namespace lw {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
// The backup's file name in the drawing's folder; the tests read and write it directly to see
// whether a step renewed it, restored from it or left it alone.
constexpr std::string_view kBackup = DrawingFiles::kBackupName;

// Unwraps the record PointRecord builds for the given code and coordinates; in this file it builds
// only the two records of kLine.
DrawRecord Point(std::string_view code, double x, double y) { return *PointRecord(code, x, y); }

// One drawn item of two records. AddLine appends it to the open drawing, and WithLine appends its
// bytes to an expected file, so a file after k AddLine calls equals k nested WithLine calls on its
// starting bytes.
const std::vector<DrawRecord> kLine = {Point(codes::kLine, 1, 2), Point(codes::kBlank, 3, 4)};

// Takes the bytes by value and returns them extended, so WithLine(WithLine(x)) expects two lines
// after x.
Bytes WithLine(Bytes bytes) {
  const Bytes line = test::RecordBytes(kLine);
  bytes.insert(bytes.end(), line.begin(), line.end());
  return bytes;
}

// Any temporary file left behind in `dir`.
bool Litter(const fs::path& dir) {
  // Only the top level of `dir` is scanned, and any name ending in "~lw" counts as a leftover
  // temporary file.
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().ends_with("~lw")) return true;
  }
  return false;
}

// A drawing, its disk wrapped so that any one operation can be made to fail.
class Session {
 public:
  // Members are built in declaration order, so faulty_ wraps disk_, which is already built, and
  // the fixture's drawing is handed the faulty disk.
  explicit Session(const fs::path& dir) : dir_(dir), disk_(dir.string()), faulty_(disk_, 0), fixture_(dir, &faulty_) {}

  // DrawingFiles goes through faulty_, so each of its file operations can be made to fail in turn.
  DrawingFiles files{faulty_, fixture_.drawing};

  Drawing& drawing() { return fixture_.drawing; }
  test::FaultInjectingFileSystem& disk() { return faulty_; }
  // Reads straight from the real folder, not through the faulty disk. Returns nullopt for an
  // absent file, so a check can tell a missing backup from an empty one.
  std::optional<Bytes> Content(std::string_view name) const {
    const fs::path path = dir_ / name;
    if (!fs::exists(path)) return std::nullopt;
    return test::ReadBytes(path);
  }
  // Any temporary file left behind.
  bool Litter() const { return lw::Litter(dir_); }
  // An ASSERT here only leaves AddLine; the recorded failure still stops ForEveryFailure through
  // HasFailure.
  void AddLine() { ASSERT_EQ(drawing().AppendItem(kLine), Drawing::Append::kDone); }

 private:
  fs::path dir_;
  PosixFileSystem disk_;
  test::FaultInjectingFileSystem faulty_;
  test::DrawingFixture fixture_;
};

// Three distinct contents: a new drawing, drawing A with its own window and one line, and an
// unrelated old backup. Because they differ, a check can tell which one a file holds after a step.
const Bytes kNew = test::RecordBytes(test::NewDrawingRecords());
const Bytes kDrawingA = WithLine(test::RecordBytes(test::NewDrawingRecords(-50, -50, 50, 50)));
const Bytes kOldBackup = test::RecordBytes(test::NewDrawingRecords(1, 2, 300, 400));
// What steps run as nobody return when nobody cannot get at the test's folder.
constexpr int kCannotReach = 77;

class DrawingFilesTest : public ::testing::Test {
 protected:
  // Every test gets its own directory, which ForEveryFailure and the single tests fill themselves.
  DrawingFilesTest() : dir_(test::FreshDirectory("drawing_files")) {}

  // Runs `command` once for every k, failing its k-th file operation, in a fresh
  // directory holding "a.drw" (kDrawingA), "n.drw" (kNew) and an old backup file,
  // after `setUp`. `check` looks at the result and the disk. Returns the number of
  // operations the command makes when nothing fails.
  long ForEveryFailure(const std::function<void(Session&)>& setUp,
                       const std::function<FileProblem(Session&)>& command,
                       const std::function<void(Session&, FileProblem, long k)>& check) {
    // With k = 1 the command's first operation fails, with k = 2 its second, and so on. If the
    // command makes 6 operations, the run with k = 7 fails nothing and the loop returns 6.
    for (long k = 1;; ++k) {
      // Each run starts from the same files, so nothing a failed run left on disk reaches the next
      // one.
      FreshFolder();
      Session session(dir_);
      setUp(session);
      // Failures are armed only after setUp, so setUp always succeeds and k counts the command's
      // operations alone.
      session.disk().FailFromNow(k);
      const FileProblem problem = command(session);
      // Read before disarming: it tells whether the k-th operation was reached at all, which ends
      // the loop.
      const bool failed = session.disk().Failed();
      // Disarmed so that check and the recovery steps below see a working disk.
      session.disk().FailFromNow(0);
      check(session, problem, k);
      EXPECT_FALSE(session.Litter()) << "k " << k;
      if (!failed) {
        EXPECT_EQ(problem, FileProblem::kNone);
        return k - 1;
      }
      // The program goes on: the drawing still open can be closed, and a drawing can be opened.
      if (session.drawing().HasFile()) {
        EXPECT_EQ(session.files.Close(true), FileProblem::kNone) << "k " << k;
      }
      EXPECT_EQ(session.files.Open("n.drw"), FileProblem::kNone) << "k " << k;
      // HasFailure covers the whole test, so the loop stops at the first k with any failed
      // expectation instead of repeating it for every later k. It then returns that k, not an
      // operation count.
      if (::testing::Test::HasFailure()) return k;
    }
  }

  // The directory holding only "a.drw" (kDrawingA), "n.drw" (kNew) and an old backup.
  void FreshFolder() {
    // Removed and made again so files from an earlier run, such as b.drw, are gone.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    test::WriteFile(dir_ / "a.drw", kDrawingA);
    test::WriteFile(dir_ / "n.drw", kNew);
    test::WriteFile(dir_ / std::string(kBackup), kOldBackup);
  }

  fs::path dir_;
};

// OPEN never changes a.drw. On success the backup is a copy of it and the window comes from the
// file; on failure the old backup stays and no drawing is open.
TEST_F(DrawingFilesTest, OpenMakesTheBackupOrLeavesTheOldOne) {
  const long operations = ForEveryFailure(
      [](Session&) {}, [](Session& s) { return s.files.Open("a.drw"); },
      [](Session& s, FileProblem problem, long k) {
        EXPECT_EQ(s.Content("a.drw"), kDrawingA) << "k " << k;
        if (problem == FileProblem::kNone) {
          EXPECT_EQ(s.Content(kBackup), kDrawingA) << "k " << k;
          EXPECT_TRUE(s.files.BackupOpen());
          EXPECT_EQ(s.drawing().Window().Viewport(), (Rect{102, 15, 534, 447}));
        } else {
          EXPECT_EQ(s.Content(kBackup), kOldBackup) << "k " << k;
          EXPECT_FALSE(s.drawing().HasFile()) << "k " << k;
        }
      });
  // Guards against a loop that ends at once because the command made almost no operations.
  EXPECT_GT(operations, 5);
}

TEST_F(DrawingFilesTest, NewWritesTheSeventyFiveBytesOrLeavesTheOldFile) {
  ForEveryFailure(
      [](Session&) {}, [](Session& s) { return s.files.Create("a.drw", 0, 0, 639, 464); },
      [](Session& s, FileProblem problem, long k) {
        // NEW either replaces a.drw with a new drawing or leaves it as it was, with no third
        // outcome.
        EXPECT_EQ(s.Content("a.drw"), problem == FileProblem::kNone ? kNew : kDrawingA) << "k " << k;
        EXPECT_EQ(s.Content(kBackup), kOldBackup) << "NEW leaves the backup alone";
        EXPECT_FALSE(s.files.BackupOpen());
      });
}

TEST_F(DrawingFilesTest, SaveUnderTheSameNameRefreshesTheBackupWhole) {
  // After OPEN the backup holds the drawing as opened; after NEW no backup belongs to the drawing,
  // so the old unrelated one is what must survive.
  for (bool withBackup : {true, false}) {
    SCOPED_TRACE(withBackup ? "after OPEN" : "after NEW");
    const Bytes saved = withBackup ? kDrawingA : kNew;
    const Bytes changed = WithLine(saved);
    ForEveryFailure(
        [&](Session& s) {
          // An ASSERT inside the lambda only leaves the lambda; HasFailure still stops the loop.
          ASSERT_EQ(withBackup ? s.files.Open("a.drw") : s.files.Create("a.drw", 0, 0, 639, 464), FileProblem::kNone);
          s.AddLine();
        },
        [](Session& s) {
          // Starts true so the check proves that Save clears it for a save under the same name.
          bool renamed = true;
          const FileProblem problem = s.files.Save("a.drw", "a.drw", renamed);
          EXPECT_FALSE(renamed);
          return problem;
        },
        [&](Session& s, FileProblem problem, long k) {
          // a.drw holds the added line for every k, even when SAVE fails at its first operation,
          // so the line reached the file when it was drawn and SAVE under the same name risks only
          // the backup.
          EXPECT_EQ(s.Content("a.drw"), changed) << "k " << k;
          if (problem == FileProblem::kNone) {
            EXPECT_EQ(s.Content(kBackup), changed) << "k " << k;
            EXPECT_TRUE(s.files.BackupOpen());
            // The file's position is compared with the byte count divided by 15, which puts it
            // after the last record, where the next line will be appended.
            EXPECT_EQ(s.drawing().File().Position(), changed.size() / 15) << "ready to append";
          } else {
            // On failure the backup is what it was before SAVE: the drawing as opened after OPEN,
            // the old unrelated backup after NEW.
            EXPECT_EQ(s.Content(kBackup), withBackup ? kDrawingA : kOldBackup) << "k " << k;
            // A backup that could not be renewed is stale and must not be restored; one
            // left alone by a save that changed nothing still holds the drawing as opened.
            EXPECT_EQ(s.files.BackupOpen(), withBackup && problem == FileProblem::kNotSaved) << "k " << k;
          }
        });
  }
}

TEST_F(DrawingFilesTest, SaveUnderANewNameKeepsTheOldFileAsLastSaved) {
  for (bool withBackup : {true, false}) {
    SCOPED_TRACE(withBackup ? "after OPEN" : "after NEW");
    const Bytes saved = withBackup ? kDrawingA : kNew;
    const Bytes changed = WithLine(saved);
    // Shared by all runs through the reference captures; after each run it holds whatever the last
    // Save left in it, and the check reads it.
    bool renamed = false;
    ForEveryFailure(
        [&](Session& s) {
          ASSERT_EQ(withBackup ? s.files.Open("a.drw") : s.files.Create("a.drw", 0, 0, 639, 464), FileProblem::kNone);
          s.AddLine();
        },
        [&](Session& s) { return s.files.Save("a.drw", "b.drw", renamed); },
        [&](Session& s, FileProblem problem, long k) {
          // Drawing once more after SAVE shows which file the drawing now goes on in.
          s.AddLine();
          const auto a = s.Content("a.drw"), b = s.Content("b.drw"), backup = s.Content(kBackup);
          if (problem == FileProblem::kNone) {
            EXPECT_TRUE(renamed);
            // After NEW there is no backup: both files hold the current drawing.
            EXPECT_EQ(a, withBackup ? saved : changed) << "k " << k;
            EXPECT_EQ(backup, changed) << "k " << k;
          }
          // If the save renamed the drawing, b.drw takes the next line; otherwise a.drw does, so
          // either way that file holds the changes plus the line drawn in the check.
          EXPECT_EQ(renamed ? b : a, WithLine(changed)) << "the drawing goes on in its file; k " << k;
          if (withBackup) {
            // At every k, a.drw or the backup still holds the drawing as opened.
            EXPECT_TRUE(a == saved || backup == saved) << "the drawing as opened survives; k " << k;
          }
        });
  }
}

TEST_F(DrawingFilesTest, CloseKeepingTheChangesErasesTheBackup) {
  // Every k must return kNone: a failing disk does not stop CLOSE keeping the changes, and a.drw
  // already holds them.
  ForEveryFailure(
      [](Session& s) {
        ASSERT_EQ(s.files.Open("a.drw"), FileProblem::kNone);
        s.AddLine();
      },
      [](Session& s) { return s.files.Close(true); },
      [](Session& s, FileProblem problem, long k) {
        EXPECT_EQ(problem, FileProblem::kNone) << "k " << k;
        EXPECT_EQ(s.Content("a.drw"), WithLine(kDrawingA)) << "k " << k;
        EXPECT_FALSE(s.files.BackupOpen());
        EXPECT_FALSE(s.drawing().HasFile());
      });
}

// On success a.drw is restored to the drawing as opened. On any failure the answer is
// kNotRestored, a.drw keeps the changes and the backup still holds the drawing as opened.
TEST_F(DrawingFilesTest, CloseThrowingTheChangesAwayRestoresOrKeepsTheBackup) {
  ForEveryFailure(
      [](Session& s) {
        ASSERT_EQ(s.files.Open("a.drw"), FileProblem::kNone);
        s.AddLine();
      },
      [](Session& s) { return s.files.Close(false); },
      [](Session& s, FileProblem problem, long k) {
        const auto a = s.Content("a.drw");
        EXPECT_FALSE(s.drawing().HasFile());
        if (problem == FileProblem::kNone) {
          EXPECT_EQ(a, kDrawingA) << "k " << k;
        } else {
          EXPECT_EQ(problem, FileProblem::kNotRestored);
          EXPECT_EQ(a, WithLine(kDrawingA)) << "k " << k;
          EXPECT_EQ(s.Content(kBackup), kDrawingA) << "the backup is kept; k " << k;
        }
      });
}

// NEW makes no backup, so CLOSE without keeping has nothing to restore from, leaves the changes in
// n.drw and creates no backup.
TEST_F(DrawingFilesTest, ANewDrawingClosedWithoutKeepingTheChangesKeepsThem) {
  fs::create_directories(dir_);
  Session s(dir_);
  ASSERT_EQ(s.files.Create("n.drw", 0, 0, 639, 464), FileProblem::kNone);
  s.AddLine();
  EXPECT_EQ(s.files.Close(false), FileProblem::kNone);
  EXPECT_EQ(s.Content("n.drw"), WithLine(kNew));
  EXPECT_FALSE(s.Content(kBackup));
}

TEST_F(DrawingFilesTest, SavingUnderAnotherNameForTheSameFileNeverEmptiesIt) {
  fs::create_directories(dir_ / "sub");
  test::WriteFile(dir_ / "a.drw", kDrawingA);
  Session s(dir_);
  ASSERT_EQ(s.files.Open("a.drw"), FileProblem::kNone);
  s.AddLine();
  // Each name differs from "a.drw" in case or path but names the same file. Save must count it as
  // the same name, keep renamed false and refresh the backup, not copy the file onto itself.
  for (const char* name : {"A.DRW", "./a.drw", "sub/../a.drw"}) {
    bool renamed = true;
    EXPECT_EQ(s.files.Save("a.drw", name, renamed), FileProblem::kNone) << name;
    EXPECT_FALSE(renamed) << name;
    EXPECT_EQ(s.Content("a.drw"), WithLine(kDrawingA)) << name;
    EXPECT_EQ(s.Content(kBackup), WithLine(kDrawingA)) << name;
  }
}

TEST_F(DrawingFilesTest, RefusesTheBackupsNameAndNamesNoFileCanHave) {
  fs::create_directories(dir_);
  test::WriteFile(dir_ / "a.drw", kDrawingA);
  // A window from x 0 to 40000, which OPEN refuses.
  test::WriteFile(dir_ / "wide.drw", test::RecordBytes(test::NewDrawingRecords(0, 0, 40000, 10)));
  Session s(dir_);
  EXPECT_EQ(s.files.Open("wide.drw"), FileProblem::kBadWindow);
  // A window with equal left and right coordinates is refused before any file is created.
  EXPECT_EQ(s.files.Create("n.drw", 5, 0, 5, 10), FileProblem::kBadWindow);
  EXPECT_FALSE(s.Content("n.drw")) << "a refused window creates nothing";
  // A missing directory gives kCannotCreate. None of the three refusals leaves a drawing open.
  EXPECT_EQ(s.files.Create("no/such/dir.drw", 0, 0, 639, 464), FileProblem::kCannotCreate);
  EXPECT_FALSE(s.drawing().HasFile());

  ASSERT_EQ(s.files.Open("a.drw"), FileProblem::kNone);
  // OPEN refuses the backup's own name even while another drawing is open.
  EXPECT_EQ(s.files.Open(kBackup), FileProblem::kBackupName);
  bool renamed = false;
  // Save refuses this name with kBackupName, as OPEN does for kBackup.
  EXPECT_EQ(s.files.Save("a.drw", "TEMP $$$.$$$", renamed), FileProblem::kBackupName);
  // An empty name is not saved. Neither refusal sets renamed, changes the backup or leaves a
  // temporary file.
  EXPECT_EQ(s.files.Save("a.drw", "", renamed), FileProblem::kNotSaved);
  EXPECT_FALSE(renamed);
  EXPECT_EQ(s.Content(kBackup), kDrawingA);
  EXPECT_FALSE(s.Litter());
}

// Every file of the directory and its bytes.
std::map<std::string, Bytes> Folder(const fs::path& dir) {
  // Keyed by file name in sorted order, so two snapshots compare equal only if the same files hold
  // the same bytes.
  std::map<std::string, Bytes> files;
  for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().filename().string()] = test::ReadBytes(entry.path());
  return files;
}

TEST_F(DrawingFilesTest, AStepNeedingAFileAnotherProgramHoldsIsRefusedAndTouchesNothing) {
  using test::Holder;
  const struct {
    const char* step;
    std::string lockedFile;
    std::function<void(Session&)> setUp;  // before the other program takes its lock
    std::function<FileProblem(Session&)> run;
    FileProblem refused;
  } steps[] = {
      {"OPEN", std::string(kBackup), [](Session&) {}, [](Session& s) { return s.files.Open("a.drw"); },
       FileProblem::kFolderInUse},
      {"NEW", std::string(kBackup), [](Session&) {}, [](Session& s) { return s.files.Create("c.drw", 0, 0, 639, 464); },
       FileProblem::kFolderInUse},
      {"first SAVE", std::string(kBackup),
       [](Session& s) {
         ASSERT_EQ(s.files.Create("c.drw", 0, 0, 639, 464), FileProblem::kNone);
         s.AddLine();
       },
       [](Session& s) {
         bool renamed = false;
         return s.files.Save("c.drw", "c.drw", renamed);
       },
       FileProblem::kFolderInUse},
      {"first SAVE under a new name", std::string(kBackup),
       [](Session& s) { ASSERT_EQ(s.files.Create("c.drw", 0, 0, 639, 464), FileProblem::kNone); },
       [](Session& s) {
         bool renamed = false;
         return s.files.Save("c.drw", "d.drw", renamed);
       },
       FileProblem::kFolderInUse},
      {"OPEN of a drawing open elsewhere", "a.drw", [](Session&) {}, [](Session& s) { return s.files.Open("A.DRW"); },
       FileProblem::kDrawingInUse},
      {"NEW over a drawing open elsewhere", "a.drw", [](Session&) {},
       [](Session& s) { return s.files.Create("a.drw", 0, 0, 639, 464); }, FileProblem::kDrawingInUse},
      {"SAVE over a drawing open elsewhere", "a.drw", [](Session& s) { ASSERT_EQ(s.files.Open("n.drw"), FileProblem::kNone); },
       [](Session& s) {
         bool renamed = false;
         return s.files.Save("n.drw", "a.drw", renamed);
       },
       FileProblem::kDrawingInUse},
  };
  // The same steps are tried with the lock held in this process, by a child using flock, and by a
  // child using a record lock.
  for (const Holder holder : {Holder::kOpenFileHere, Holder::kChildWithFlock, Holder::kChildWithRecordLock}) {
    for (const auto& step : steps) {
      SCOPED_TRACE(std::string(step.step) + ", lock held by " + test::HolderName(holder));
      FreshFolder();
      Session s(dir_);
      step.setUp(s);
      // Taken before the lock, so the refused step can be checked for leaving the drawing and
      // backup state as they were.
      const bool hadFile = s.drawing().HasFile(), hadBackup = s.files.BackupOpen();
      // Locked after setUp, so only the step under test meets the lock.
      test::OtherProgramLock other(dir_ / step.lockedFile, holder);
      ASSERT_TRUE(other.Held());
      const auto before = Folder(dir_);

      // A locked backup refuses the step as kFolderInUse; a locked drawing file refuses it as
      // kDrawingInUse.
      EXPECT_EQ(step.run(s), step.refused);
      // Byte for byte, across every file in the folder.
      EXPECT_EQ(Folder(dir_), before) << "every file as it was";
      EXPECT_EQ(s.drawing().HasFile(), hadFile);
      EXPECT_EQ(s.files.BackupOpen(), hadBackup);

      // Once the other program has ended, however it ended, the step goes through.
      other.End();
      // The same step now succeeds, so the refusal left no state that blocks it.
      EXPECT_EQ(step.run(s), FileProblem::kNone);
    }
  }
}

TEST_F(DrawingFilesTest, TwoEditorsInOneFolderNeverRestoreEachOthersDrawing) {
  fs::create_directories(dir_);
  const Bytes kDrawingB = WithLine(WithLine(kNew));
  test::WriteFile(dir_ / "a.drw", kDrawingA);
  test::WriteFile(dir_ / "b.drw", kDrawingB);
  Session one(dir_), two(dir_);
  ASSERT_EQ(one.files.Open("a.drw"), FileProblem::kNone);
  one.AddLine();
  // While the first editor has a drawing open in the folder, the second is refused for OPEN and
  // NEW, even of other files, because the folder has a single backup.
  EXPECT_EQ(two.files.Open("b.drw"), FileProblem::kFolderInUse);
  EXPECT_EQ(two.files.Create("c.drw", 0, 0, 639, 464), FileProblem::kFolderInUse);
  EXPECT_EQ(one.files.Close(false), FileProblem::kNone);
  // Closing without keeping restores only a.drw: b.drw is untouched and the refused NEW created no
  // c.drw.
  EXPECT_EQ(one.Content("a.drw"), kDrawingA);
  EXPECT_EQ(one.Content("b.drw"), kDrawingB);
  EXPECT_FALSE(one.Content("c.drw"));

  // Now the folder is free: the second editor works and throws its own changes away.
  ASSERT_EQ(two.files.Open("b.drw"), FileProblem::kNone);
  two.AddLine();
  // The roles swap: now the first editor is refused while the second holds the folder.
  EXPECT_EQ(one.files.Open("a.drw"), FileProblem::kFolderInUse);
  EXPECT_EQ(two.files.Close(false), FileProblem::kNone);
  EXPECT_EQ(two.Content("b.drw"), kDrawingB);
  EXPECT_EQ(two.Content("a.drw"), kDrawingA);
}

TEST_F(DrawingFilesTest, NoLockOutlastsTheDrawing) {
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "CLOSE keeping the changes" : "CLOSE throwing them away");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    test::WriteFile(dir_ / "a.drw", kDrawingA);
    Session s(dir_);
    ASSERT_EQ(s.files.Open("a.drw"), FileProblem::kNone);
    bool renamed = false;
    ASSERT_EQ(s.files.Save("a.drw", "b.drw", renamed), FileProblem::kNone);
    // After saving under a new name, the drawing's new file and the backup stay locked, while
    // a.drw is let go.
    EXPECT_FALSE(test::Unlocked(dir_ / "b.drw"));
    EXPECT_FALSE(test::Unlocked(dir_ / std::string(kBackup)));
    EXPECT_TRUE(test::Unlocked(dir_ / "a.drw")) << "the old name is let go with the drawing";
    ASSERT_EQ(s.files.Close(keep), FileProblem::kNone);
    // CLOSE in either form releases the drawing's file and removes the backup.
    EXPECT_TRUE(test::Unlocked(dir_ / "b.drw"));
    EXPECT_FALSE(s.Content(kBackup));
  }
}

TEST_F(DrawingFilesTest, OpenSaysWhyAFileCannotBeUsedAndCopiesNothing) {
  // A folder named like a drawing, which OPEN must refuse as not a file.
  fs::create_directories(dir_ / "folder.drw");
  // Opened as a file, a FIFO would wait for a writer for ever.
  ASSERT_EQ(::mkfifo((dir_ / "fifo.drw").c_str(), 0600), 0);
  // 22 zero bytes, not a multiple of the 15 used for positions, which OPEN refuses as not a
  // drawing.
  test::WriteFile(dir_ / "short.drw", Bytes(15 * 1 + 7, 0));
  test::WriteFile(dir_ / "locked.drw", kDrawingA);
  // No permission bits at all, so a user other than root cannot read it.
  fs::permissions(dir_ / "locked.drw", fs::perms::none);
  // Sparse: a window, then the length of a file far beyond any drawing.
  test::WriteFile(dir_ / "huge.drw", kDrawingA);
  // One byte past kMaxDrawingFileBytes; the resize leaves a hole, so the file takes no real disk
  // space.
  fs::resize_file(dir_ / "huge.drw", kMaxDrawingFileBytes + 1);
  Session s(dir_);

  const struct {
    const char* name;
    FileProblem problem;
  } cases[] = {
      {"missing.drw", FileProblem::kNoSuchFile}, {"no/such/dir.drw", FileProblem::kNoSuchFile},
      {"folder.drw", FileProblem::kNotAFile},    {"fifo.drw", FileProblem::kNotAFile},
      {"short.drw", FileProblem::kNotADrawing},
      {"huge.drw", FileProblem::kTooLarge},      {"locked.drw", FileProblem::kNoPermission},
  };
  for (const auto& c : cases) {
    // Root can read any file, so the permission case runs in a child as nobody.
    if (c.problem == FileProblem::kNoPermission && ::geteuid() == 0) {
      // Root may open any file: the refusal is seen as nobody, who must reach the folder.
      const auto status = test::RunAsNobody([&] {
        Session other(dir_);
        // If nobody cannot even see that missing.drw is absent, the folder itself is out of reach,
        // and the case says so instead of failing.
        if (other.files.Open("missing.drw") != FileProblem::kNoSuchFile) return kCannotReach;
        // Passes only if OPEN gives the expected refusal and no backup appears.
        return other.files.Open(c.name) == c.problem && !other.Content(kBackup) ? 0 : 1;
      });
      // An empty status or kCannotReach is reported as a note, not as a failure.
      if (!status || *status == kCannotReach) {
        std::cout << "[  NOTE    ] skipped " << c.name << ": nobody cannot reach " << dir_ << "\n";
      } else {
        EXPECT_EQ(*status, 0) << c.name << " opened as nobody";
      }
      continue;
    }
    // Each refusal must name its cause, copy nothing to the backup and leave no drawing open.
    EXPECT_EQ(s.files.Open(c.name), c.problem) << c.name;
    EXPECT_FALSE(s.Content(kBackup)) << c.name;
    EXPECT_FALSE(s.drawing().HasFile()) << c.name;
  }
  EXPECT_FALSE(s.Litter());
}

// In a folder the user may not write in, OPEN cannot make the backup and says why.
// Whoever may write anywhere runs the steps as `nobody` in a child process.
TEST_F(DrawingFilesTest, OpenInAFolderItCannotWriteInSaysWhy) {
  fs::create_directories(dir_);
  test::WriteFile(dir_ / "a.drw", kDrawingA);
  // Others may read and write a.drw, so nobody can read it; only writing in the folder is refused.
  fs::permissions(dir_ / "a.drw", fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                                      fs::perms::others_write, fs::perm_options::replace);
  // Returns 0 on pass, 1 on fail, and kCannotReach when the file itself could not be read, which
  // tests nothing about the folder.
  auto steps = [this] {
    Session s(dir_);
    const FileProblem problem = s.files.Open("a.drw");
    if (problem == FileProblem::kNoPermission || problem == FileProblem::kNoSuchFile) return kCannotReach;
    // OPEN reports the missing backup as kNoBackup, and the cause of the failed write as
    // kNoPermission.
    const bool said = problem == FileProblem::kNoBackup && s.files.LastWriteFailure() == WriteFailure::kNoPermission;
    return said && !s.Content(kBackup) && !s.Litter() ? 0 : 1;
  };
  if (::geteuid() != 0) {
    // The owner keeps read and search on the folder, so a.drw can be read but nothing can be
    // created in it. Write access is given back before the check, so the folder can be removed
    // later.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    const int result = steps();
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(result, 0);
    return;
  }
  const auto status = test::RunAsNobody(steps);
  if (!status || *status == kCannotReach) GTEST_SKIP() << "nobody cannot reach " << dir_;
  EXPECT_EQ(*status, 0) << "OPEN as nobody in a folder of root's";
}

// A drawing named through a link: every step acts on the file the link names, which
// ends up holding exactly what a plain file would hold after the same steps, and the
// link stays a link to it.
TEST_F(DrawingFilesTest, ALinkedDrawingIsChangedWhereTheLinkPointsAndStaysALink) {
  // Differs from kDrawingA and kNew, so a scenario that wrongly writes c.drw into a.drw, or the
  // reverse, is seen.
  const Bytes kDrawingC = WithLine(WithLine(kNew));
  using Steps = std::function<void(Session&)>;
  // An ASSERT in these helpers only leaves the helper; the scenario goes on and the failure is
  // still recorded.
  auto open = [](Session& s, const char* name) { ASSERT_EQ(s.files.Open(name), FileProblem::kNone); };
  auto save = [](Session& s, const char* current, const char* name) {
    bool renamed = false;
    ASSERT_EQ(s.files.Save(current, name, renamed), FileProblem::kNone);
  };
  const struct {
    const char* steps;
    Steps run;
  } scenarios[] = {
      {"OPEN, draw, CLOSE without keeping",
       [&](Session& s) {
         open(s, "a.drw");
         s.AddLine();
         EXPECT_EQ(s.files.Close(false), FileProblem::kNone);
       }},
      {"OPEN, draw, CLOSE keeping",
       [&](Session& s) {
         open(s, "a.drw");
         s.AddLine();
         EXPECT_EQ(s.files.Close(true), FileProblem::kNone);
       }},
      {"OPEN, draw, SAVE, draw, CLOSE without keeping",
       [&](Session& s) {
         open(s, "a.drw");
         s.AddLine();
         save(s, "a.drw", "a.drw");
         s.AddLine();
         EXPECT_EQ(s.files.Close(false), FileProblem::kNone);
       }},
      {"OPEN, draw, SAVE as c.drw, draw, CLOSE without keeping",
       [&](Session& s) {
         open(s, "a.drw");
         s.AddLine();
         save(s, "a.drw", "c.drw");
         s.AddLine();
         EXPECT_EQ(s.files.Close(false), FileProblem::kNone);
       }},
      {"OPEN c.drw, draw, SAVE as the link, draw, CLOSE without keeping",
       [&](Session& s) {
         open(s, "c.drw");
         s.AddLine();
         save(s, "c.drw", "A.DRW");
         s.AddLine();
         EXPECT_EQ(s.files.Close(false), FileProblem::kNone);
       }},
      {"NEW over the link, draw, SAVE, CLOSE",
       [&](Session& s) {
         ASSERT_EQ(s.files.Create("a.drw", 0, 0, 639, 464), FileProblem::kNone);
         s.AddLine();
         save(s, "a.drw", "a.drw");
         EXPECT_EQ(s.files.Close(true), FileProblem::kNone);
       }},
  };
  // plain holds the reference run; linked holds the link a.drw and c.drw; other holds targets
  // outside linked.
  const fs::path plain = dir_ / "plain", linked = dir_ / "linked", other = dir_ / "other";
  const struct {
    const char* kind;
    fs::path pointsAt;  // as the link holds it
    fs::path target;
  } links[] = {
      {"relative, same folder", "real.drw", linked / "real.drw"},
      {"relative, another folder", "../other/real.drw", other / "real.drw"},
      {"absolute, same folder", linked / "real.drw", linked / "real.drw"},
      {"absolute, another folder", other / "real.drw", other / "real.drw"},
      {"a link to a link", "chain.drw", other / "real.drw"},
  };
  for (const auto& scenario : scenarios) {
    // The same steps on a plain file say what the target must hold.
    fs::remove_all(dir_);
    fs::create_directories(plain);
    test::WriteFile(plain / "a.drw", kDrawingA);
    test::WriteFile(plain / "c.drw", kDrawingC);
    {
      Session s(plain);
      scenario.run(s);
    }
    const Bytes expectedA = test::ReadBytes(plain / "a.drw"), expectedC = test::ReadBytes(plain / "c.drw");
    for (const auto& link : links) {
      SCOPED_TRACE(std::string(scenario.steps) + ", a.drw a link " + link.kind);
      fs::remove_all(linked);
      fs::remove_all(other);
      fs::create_directories(linked);
      fs::create_directories(other);
      // The target starts as a.drw did in the plain run.
      test::WriteFile(link.target, kDrawingA);
      test::WriteFile(linked / "c.drw", kDrawingC);
      fs::create_symlink(link.pointsAt, linked / "a.drw");
      // Made in every case, so the folder has the same shape whatever a.drw points at.
      fs::create_symlink("../other/real.drw", linked / "chain.drw");
      {
        Session s(linked);
        scenario.run(s);
      }
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(linked / "a.drw")));
      // The link keeps the exact text it held, relative or absolute, so the steps wrote through it
      // and did not replace it.
      EXPECT_EQ(fs::read_symlink(linked / "a.drw"), link.pointsAt);
      EXPECT_EQ(test::ReadBytes(link.target), expectedA);
      EXPECT_EQ(test::ReadBytes(linked / "c.drw"), expectedC);
      // Both folders are checked, since a temporary file could land beside the link or beside its
      // target.
      EXPECT_FALSE(Litter(linked) || Litter(other));
    }
  }
}

TEST_F(DrawingFilesTest, ALinkedDrawingIsLockedWhereTheLinkPoints) {
  fs::create_directories(dir_ / "other");
  test::WriteFile(dir_ / "other/real.drw", kDrawingA);
  fs::create_symlink("other/real.drw", dir_ / "a.drw");
  Session one(dir_);
  // The lock is taken on the file the link names, not on the link.
  ASSERT_EQ(one.files.Open("a.drw"), FileProblem::kNone);
  EXPECT_FALSE(test::Unlocked(dir_ / "other/real.drw"));
  // A second editor in the target's own folder is not blocked by the folder lock, but it finds the
  // drawing itself in use.
  Session two(dir_ / "other");
  EXPECT_EQ(two.files.Open("real.drw"), FileProblem::kDrawingInUse);
  // Closing without keeping releases the target, so the second editor can then open it.
  one.files.Close(false);
  EXPECT_EQ(two.files.Open("real.drw"), FileProblem::kNone);
}

}  // namespace
}  // namespace lw
