// Every file the programs write is made beside its target and moved into place: a
// link someone planted at any name the programs write (a temporary, the backup, the
// hand-off file, an export's part file) is never written through, whatever it points
// at, and a leftover at a temporary's name is cleared only when it is ours.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "commands/DrawingFiles.h"
#include "export/ExportCommand.h"
#include "files/SafeWrite.h"
#include "support/DrawingFixture.h"
#include "support/OtherProgramLock.h"
#include "support/ReplayTape.h"

namespace lw {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
constexpr std::string_view kBackup = DrawingFiles::kBackupName;

// A new drawing with the window (-50, -50)-(50, 50). Each fresh folder gets it as work/a.drw.
const Bytes kDrawing = test::RecordBytes(test::NewDrawingRecords(-50, -50, 50, 50));
// The victim file's contents. After each case they are compared to show that the link's target was
// not written.
const Bytes kPrecious = {'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'};
// A line item of two point records, added in the cases that change the drawing.
const std::vector<DrawRecord> kLine = {*PointRecord(codes::kLine, 1, 2), *PointRecord(codes::kBlank, 3, 4)};

// symlink_status does not follow a link, so a link is reported as a link and not as what it points
// at.
bool IsLink(const fs::path& path) { return fs::is_symlink(fs::symlink_status(path)); }
// This is false for a link, even one that points at a regular file.
bool IsPlainFile(const fs::path& path) { return fs::is_regular_file(fs::symlink_status(path)); }

// The variable set for one test, and put back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    // The old value is saved only if the variable was set, so the destructor can tell whether to
    // restore it or unset it.
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // The pointer is kept as it is, so the name must outlive this object. String literals are used
  // here.
  const char* name_;
  std::optional<std::string> old_;
};

// The folder of one case:
//   work/       the drawing folder, with a.drw (own menus where the case asks)
//   run/ cache/ the user's runtime and cache folders
//   victim      a file of the user's that a planted link points at
class SafeWriteTest : public ::testing::Test {
 public:
  SafeWriteTest() : root_(test::FreshDirectory("safe_write")) {}

  // Everything under root_ is removed and built again, so no case sees another case's files.
  void FreshFolder(bool ownMenus) {
    fs::remove_all(root_);
    for (const char* dir : {"work", "run", "cache"}) fs::create_directories(root_ / dir);
    // run/ is made owner-only: 0700.
    fs::permissions(root_ / "run", fs::perms::owner_all, fs::perm_options::replace);
    test::WriteFile(root_ / "work/a.drw", kDrawing);
    test::WriteFile(root_ / "victim", kPrecious);
    // With its own menus, work/ also gets the build's data files, which changes where a start
    // writes its hand-off file.
    if (ownMenus) {
      for (const auto& entry : fs::directory_iterator(LINEWORK_BUILD_DIR "/data")) {
        fs::copy_file(entry.path(), root_ / "work" / entry.path().filename());
      }
    }
  }

  // One drawing session on work/, as the FILE commands run it.
  void Files(const std::function<void(DrawingFiles&, Drawing&)>& steps) {
    // The fixture and DrawingFiles are destroyed when steps returns, ending the session.
    test::DrawingFixture fixture(root_ / "work");
    DrawingFiles files(fixture.disk, fixture.drawing);
    steps(files, fixture.drawing);
  }

  // A start of the whole program on work/ with the build's data files.
  void Start() {
    // Both variables point into this case's folder only until Start returns.
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", (root_ / "run").string());
    const ScopedEnvironment cache("XDG_CACHE_HOME", (root_ / "cache").string());
    test::WriteFile(root_ / "start.tape", std::string("wait 10\n"));
    ReplayOptions options;
    options.tape = (root_ / "start.tape").string();
    options.dir = (root_ / "work").string();
    options.programDirectory = LINEWORK_BUILD_DIR;
    std::ostringstream out, err;
    // The tape only waits 10 ms, so the run ends at the tape's end.
    EXPECT_EQ(RunReplay(options, out, err, false), kReplayEnded) << err.str();
    EXPECT_EQ(test::LastLine(out.str()), "replay: tape-end at 10 ms") << out.str();
  }

  void Export(const std::string& output) {
    std::ostringstream out, err;
    // Exports work/a.drw to the named output in work/.
    const std::vector<std::string> args = {(root_ / "work/a.drw").string(), (root_ / "work" / output).string()};
    EXPECT_EQ(ExportMain(args, out, err), kExportDone) << err.str();
  }

 protected:
  fs::path root_;
};

TEST_F(SafeWriteTest, APlantedLinkIsNeverWrittenThrough) {
  // The drawing plus the line's records: what SAVE under a new name must write to b.drw.
  const Bytes changed = [] {
    Bytes bytes = kDrawing;
    for (const DrawRecord& r : kLine) bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
    return bytes;
  }();
  // link is where a link is planted and ours is the file the step must write. When the two are the
  // same, the link sits at the program's final name and must end up replaced by a plain file.
  const struct {
    const char* step;
    std::string link;                           // below the case's folder
    bool ownMenus;
    std::function<void(SafeWriteTest&)> run;
    std::string ours;                           // the file the step writes
    std::optional<Bytes> holds;                 // what that file holds, where it is a drawing
  } cases[] = {
      {"OPEN (the backup's temporary)", "work/temp $$$.$$$~lw", false,
       [](SafeWriteTest& t) { t.Files([](DrawingFiles& f, Drawing&) { ASSERT_EQ(f.Open("a.drw"), FileProblem::kNone); }); },
       "work/temp $$$.$$$", kDrawing},
      {"OPEN (the backup itself)", "work/temp $$$.$$$", false,
       [](SafeWriteTest& t) { t.Files([](DrawingFiles& f, Drawing&) { ASSERT_EQ(f.Open("a.drw"), FileProblem::kNone); }); },
       "work/temp $$$.$$$", kDrawing},
      {"OPEN, draw, CLOSE without keeping", "work/a.drw~lw", false,
       [](SafeWriteTest& t) {
         t.Files([](DrawingFiles& f, Drawing& d) {
           ASSERT_EQ(f.Open("a.drw"), FileProblem::kNone);
           ASSERT_EQ(d.AppendItem(kLine), Drawing::Append::kDone);
           ASSERT_EQ(f.Close(false), FileProblem::kNone);
         });
       },
       "work/a.drw", kDrawing},
      {"SAVE under a new name", "work/b.drw~lw", false,
       [](SafeWriteTest& t) {
         t.Files([](DrawingFiles& f, Drawing& d) {
           ASSERT_EQ(f.Open("a.drw"), FileProblem::kNone);
           ASSERT_EQ(d.AppendItem(kLine), Drawing::Append::kDone);
           bool renamed = false;
           ASSERT_EQ(f.Save("a.drw", "b.drw", renamed), FileProblem::kNone);
         });
       },
       "work/b.drw", changed},
      {"NEW", "work/n.drw~lw", false,
       [](SafeWriteTest& t) {
         t.Files([](DrawingFiles& f, Drawing&) { ASSERT_EQ(f.Create("n.drw", 0, 0, 639, 464), FileProblem::kNone); });
       },
       "work/n.drw", test::RecordBytes(test::NewDrawingRecords())},
      {"a start in a folder with its own menus", "work/point", true, [](SafeWriteTest& t) { t.Start(); },
       "work/point", std::nullopt},
      {"a start (the hand-off file)", "run/linework/point", false, [](SafeWriteTest& t) { t.Start(); },
       "run/linework/point", std::nullopt},
      {"a start (its temporary)", "run/linework/point~lw", false, [](SafeWriteTest& t) { t.Start(); },
       "run/linework/point", std::nullopt},
      {"linework-export to PNG", "work/out.png.part", false, [](SafeWriteTest& t) { t.Export("out.png"); },
       "work/out.png", std::nullopt},
      {"linework-export to SVG", "work/out.svg.part", false, [](SafeWriteTest& t) { t.Export("out.svg"); },
       "work/out.svg", std::nullopt},
  };
  for (const auto& c : cases) {
    // Each case runs twice: once with the link pointing at the victim file and once pointing at a
    // name that does not exist.
    for (const bool dangling : {false, true}) {
      SCOPED_TRACE(std::string(c.step) + ", " + c.link + (dangling ? " pointing at nothing" : " pointing at a file"));
      FreshFolder(c.ownMenus);
      const fs::path link = root_ / c.link, target = root_ / (dangling ? "nothing" : "victim");
      fs::create_directories(link.parent_path());
      // run/ is made owner-only again after create_directories. For links under run/, the linework
      // folder is made owner-only too, so it is not passed over as a folder others can reach.
      fs::permissions(root_ / "run", fs::perms::owner_all, fs::perm_options::replace);
      if (c.link.starts_with("run/")) fs::permissions(link.parent_path(), fs::perms::owner_all, fs::perm_options::replace);
      fs::create_symlink(target, link);

      c.run(*this);

      EXPECT_EQ(test::ReadBytes(root_ / "victim"), kPrecious) << "the link's target is untouched";
      EXPECT_FALSE(fs::exists(root_ / "nothing")) << "nothing made where a dangling link points";
      EXPECT_TRUE(IsPlainFile(root_ / c.ours)) << "the program's own file is where it belongs";
      if (c.holds) {
        EXPECT_EQ(test::ReadBytes(root_ / c.ours), *c.holds);
      }
      // A link planted at a temporary's name must still be there, pointing at the same target.
      if (c.ours != c.link) {
        // A link at a temporary's name is someone else's: left as it was.
        EXPECT_TRUE(IsLink(link));
        EXPECT_EQ(fs::read_symlink(link), target);
      }
    }
  }
}

TEST_F(SafeWriteTest, OnlyALeftoverOfOursAtATemporarysNameIsCleared) {
  // Giving a file to uid 65534 needs root, so the case that does so is skipped for other users.
  const bool root = ::geteuid() == 0;
  const struct {
    const char* what;
    std::function<void(const fs::path&)> plant;
    bool cleared;
  } cases[] = {
      {"a file left by a program that ended", [](const fs::path& p) { test::WriteFile(p, kPrecious); }, true},
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, false},
      {"a file with a second name",
       [this](const fs::path& p) {
         test::WriteFile(p, kPrecious);
         fs::create_hard_link(p, root_ / "second-name");
       },
       false},
      {"another user's file",
       [](const fs::path& p) {
         test::WriteFile(p, kPrecious);
         if (::chown(p.c_str(), 65534, 65534) != 0) ADD_FAILURE() << "chown";
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string_view(c.what) == "another user's file" && !root) {
      std::cout << "[  NOTE    ] skipped \"" << c.what << "\": only root can give a file to another user\n";
      continue;
    }
    FreshFolder(false);
    // The temporary name used when a.drw is replaced.
    const fs::path temporary = root_ / "work/a.drw~lw";
    c.plant(temporary);
    // The file type is recorded before the session, so a planted item that is kept can be shown to
    // be untouched.
    const auto before = fs::status(temporary).type();
    // The session opens a.drw, changes it and closes without keeping, which writes a.drw back
    // through the temporary.
    Files([](DrawingFiles& f, Drawing& d) {
      ASSERT_EQ(f.Open("a.drw"), FileProblem::kNone);
      ASSERT_EQ(d.AppendItem(kLine), Drawing::Append::kDone);
      ASSERT_EQ(f.Close(false), FileProblem::kNone);
    });
    EXPECT_EQ(test::ReadBytes(root_ / "work/a.drw"), kDrawing) << "restored all the same";
    EXPECT_EQ(fs::exists(temporary), !c.cleared);
    if (!c.cleared) {
      EXPECT_EQ(fs::status(temporary).type(), before);
      if (fs::is_regular_file(temporary)) {
        EXPECT_EQ(test::ReadBytes(temporary), kPrecious);
      }
    }
    // Entries in work/ are counted. The hard link's second name is in root_, not work/, so that
    // case also counts two.
    std::size_t names = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root_ / "work")) ++names;
    EXPECT_EQ(names, c.cleared ? 1u : 2u) << "a.drw and what was planted: the backup goes with CLOSE";
  }

  // A temporary that another program is still writing holds its lock: it is not a leftover.
  FreshFolder(false);
  test::WriteFile(root_ / "work/a.drw~lw", kPrecious);
  // A child process holds an flock on the temporary, as a writer that is still running would.
  test::OtherProgramLock writer(root_ / "work/a.drw~lw", test::Holder::kChildWithFlock);
  ASSERT_TRUE(writer.Held());
  Files([](DrawingFiles& f, Drawing&) {
    ASSERT_EQ(f.Open("a.drw"), FileProblem::kNone);
    ASSERT_EQ(f.Close(false), FileProblem::kNone);
  });
  // The locked file keeps its contents; it is not cleared.
  EXPECT_EQ(test::ReadBytes(root_ / "work/a.drw~lw"), kPrecious);
}

TEST_F(SafeWriteTest, AReplacedFileKeepsItsPermissionsAndTheBackupTakesTheDrawings) {
  // The two modes are 0600 and 0640.
  for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                               fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
    FreshFolder(false);
    fs::permissions(root_ / "work/a.drw", mode, fs::perm_options::replace);
    test::WriteFile(root_ / "work/out.png", kPrecious);
    fs::permissions(root_ / "work/out.png", mode, fs::perm_options::replace);
    // The first session makes a change and closes without keeping. The second open makes the
    // backup, whose permissions are checked below.
    Files([](DrawingFiles& f, Drawing& d) {
      ASSERT_EQ(f.Open("a.drw"), FileProblem::kNone);
      ASSERT_EQ(d.AppendItem(kLine), Drawing::Append::kDone);
      ASSERT_EQ(f.Close(false), FileProblem::kNone);
      ASSERT_EQ(f.Open("a.drw"), FileProblem::kNone);
    });
    Export("out.png");
    for (const char* name : {"work/a.drw", "work/temp $$$.$$$", "work/out.png"}) {
      // Only the permission bits are compared, not the file type or other bits.
      EXPECT_EQ(fs::status(root_ / name).permissions() & fs::perms::all, mode) << name;
    }
  }
}

TEST_F(SafeWriteTest, AnOutputThatIsNoFileIsRefusedAndALinkedOneStaysALink) {
  FreshFolder(false);
  const fs::path fifo = root_ / "work/out.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directories(root_ / "work/folder.png");
  // A fifo and a folder at the output's name are both refused with the "not a file" message on one
  // line.
  for (const std::string output : {"out.png", "folder.png"}) {
    std::ostringstream out, err;
    const std::vector<std::string> args = {(root_ / "work/a.drw").string(), (root_ / "work" / output).string()};
    EXPECT_EQ(ExportMain(args, out, err), kExportFailed) << output;
    const std::string message = err.str();
    EXPECT_NE(message.find("cannot write "), std::string::npos) << message;
    EXPECT_NE(message.find(output + ": not a file"), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  }
  EXPECT_TRUE(fs::is_fifo(fifo)) << "not replaced";
  EXPECT_TRUE(fs::is_directory(root_ / "work/folder.png"));

  // The output a user names through a link goes where the link points.
  fs::create_directories(root_ / "pictures");
  // The link's target is relative, so it is resolved from work/ to pictures/real.svg.
  fs::create_symlink("../pictures/real.svg", root_ / "work/shown.svg");
  Export("shown.svg");
  EXPECT_TRUE(IsLink(root_ / "work/shown.svg"));
  EXPECT_TRUE(IsPlainFile(root_ / "pictures/real.svg"));
  EXPECT_EQ(fs::file_size(root_ / "pictures/real.svg") > 0, true);
}

// The hand-off folder is one no one else can reach into; otherwise the next place.
TEST_F(SafeWriteTest, AHandOffFolderOthersCanReachIsPassedOver) {
  const bool root = ::geteuid() == 0;
  // The folder is left open to all in both passes. In the second pass it is also given to another
  // user.
  for (const bool otherOwner : {false, true}) {
    SCOPED_TRACE(otherOwner ? "another user's folder" : "the user's own folder, open to all");
    if (otherOwner && !root) {
      std::cout << "[  NOTE    ] skipped another user's folder: only root can give a folder to another user\n";
      continue;
    }
    FreshFolder(false);
    const fs::path open = root_ / "run/linework";
    fs::create_directories(open);
    // The link to the victim at the hand-off name is left in place. The checks below show that it
    // is not followed.
    fs::create_symlink(root_ / "victim", open / "point");
    // The mode is set to all permission bits, so anyone can write the folder.
    fs::permissions(open, fs::perms::all, fs::perm_options::replace);
    if (otherOwner) {
      ASSERT_EQ(::chown(open.c_str(), 65534, 65534), 0);
    }
    Start();
    EXPECT_EQ(test::ReadBytes(root_ / "victim"), kPrecious);
    EXPECT_TRUE(IsLink(open / "point"));
    // The next place is under cache/, and it is made owner-only.
    EXPECT_TRUE(IsPlainFile(root_ / "cache/linework/point")) << "the next place in the order";
    EXPECT_EQ(fs::status(root_ / "cache/linework").permissions() & fs::perms::all, fs::perms::owner_all);
  }
}

}  // namespace
}  // namespace lw
