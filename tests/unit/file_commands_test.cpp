// The FILE commands in the whole program, driven by tapes: what each leaves on disk
// and on the screen, and their messages. The drawing is changed on disk at quiet
// moments of the tape, as the drawing tools change it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "commands/DrawingFiles.h"
#include "hosts/headless/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "shell/Program.h"
#include "support/DialogPictures.h"
#include "support/DrawingFixture.h"
#include "support/OtherProgramLock.h"
#include "support/PictureCheck.h"

namespace lw {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The headless host with actions of the test at given tape times.
class ScriptedHost final : public Host {
 public:
  ScriptedHost(HeadlessHost& inner, std::map<std::uint64_t, std::function<void()>> actions)
      : inner_(inner), actions_(std::move(actions)) {}
  void Attach(HostPorts& ports) override { inner_.Attach(ports); }
  void Poll() override {
    inner_.Poll();
    while (!actions_.empty() && inner_.Millis() >= actions_.begin()->first) {
      auto action = std::move(actions_.begin()->second);
      actions_.erase(actions_.begin());
      action();
    }
  }
  void WaitForInput() override { inner_.WaitForInput(); }
  void Delay(unsigned ms) override { inner_.Delay(ms); }
  std::uint64_t Millis() override { return inner_.Millis(); }
  void WarpPointer(int x, int y) override { inner_.WarpPointer(x, y); }
  void ConsoleWrite(std::string_view text) override { inner_.ConsoleWrite(text); }
  bool AllDone() const { return actions_.empty(); }

 private:
  HeadlessHost& inner_;
  std::map<std::uint64_t, std::function<void()>> actions_;
};

DrawRecord Point(std::string_view code, double x, double y) { return *PointRecord(code, x, y); }

// A drawing with a shape of each kind.
std::vector<DrawRecord> Shapes() {
  std::vector<DrawRecord> r = test::NewDrawingRecords();
  r.insert(r.end(), {Point(codes::kLine, 10, 10), Point(codes::kBlank, 600, 400)});
  r.push_back(IntegerRecord(codes::kColor, kLightRed));
  r.insert(r.end(), {Point(codes::kBox, 100, 100), Point(codes::kFilled, 200, 200)});
  r.insert(r.end(), {Point(codes::kEllipse, 400, 150), Point(codes::kBlank, 480, 200)});
  r.push_back(IntegerRecord(codes::kPolygon, 3));
  for (auto [x, y] : {std::pair{50.0, 400.0}, {150.0, 400.0}, {100.0, 300.0}, {50.0, 400.0}}) {
    r.push_back(Point(codes::kFilled, x, y));
  }
  const auto text = TextItem(kTriplexFont, kHorizDir, 3, 300, 300, "Linework");
  r.insert(r.end(), text->begin(), text->end());
  return r;
}

// A change as a tool makes it: one line item appended to the drawing file.
Bytes Change(double y) { return test::RecordBytes({Point(codes::kLine, 0, y), Point(codes::kBlank, 639, y)}); }

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class FileCommandsTest : public ::testing::Test {
 protected:
  FileCommandsTest() : dir_(test::FreshDirectory("file_commands")), data_(dir_ / "data") {
    fs::copy(LINEWORK_BUILD_DIR "/data", data_);
  }

  // Runs a tape of tests/e2e/tapes on the whole program; snaps land in the fixture
  // directory. Returns how the program ended.
  // `atEnd` looks at the disk once the program has ended, before it is taken down.
  std::optional<ProgramEnd> RunTape(const std::string& name, std::map<std::uint64_t, std::function<void()>> actions = {},
                                    const std::function<void()>& atEnd = [] {}) {
    std::ifstream in(std::string(LINEWORK_SOURCE_DIR) + "/tests/e2e/tapes/" + name);
    auto parsed = ParseTape(test::SnapsIn(dir_, std::string(std::istreambuf_iterator<char>(in), {})));
    EXPECT_TRUE(std::holds_alternative<Tape>(parsed));
    HeadlessHost inner(std::get<Tape>(parsed), {.console = &console_});
    ScriptedHost host(inner, std::move(actions));
    PosixFileSystem files(data_.string());
    Machine machine(host, files);
    std::optional<ProgramEnd> end;
    try {
      Program program(machine);
      try {
        program.Run();
      } catch (const ProgramEnd&) {
        atEnd();
        throw;
      }
    } catch (const ProgramEnd& e) {
      end = e;
    }
    EXPECT_TRUE(host.AllDone()) << "the tape ended before every change was made";
    return end;
  }

  void Append(const std::string& file, const Bytes& bytes) {
    std::ofstream(data_ / file, std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::optional<Bytes> Content(std::string_view file) const {
    if (!fs::exists(data_ / file)) return std::nullopt;
    return test::ReadBytes(data_ / file);
  }
  Framebuffer Snap(const std::string& name) { return test::ReadSnap(dir_ / name); }

  fs::path dir_, data_;
  std::ostringstream console_;
};

constexpr std::string_view kBackup = DrawingFiles::kBackupName;

TEST_F(FileCommandsTest, ADrawingsLifeOnDisk) {
  const Bytes original = test::RecordBytes(Shapes());
  test::WriteFile(data_ / "shapes.drw", original);
  const Bytes c1 = Change(100), c2 = Change(200), c3 = Change(300), c4 = Change(400);
  std::map<std::string, std::optional<Bytes>> seen;
  auto look = [&](const std::string& when) {
    seen[when + " shapes"] = Content("shapes.drw");
    seen[when + " copy"] = Content("copy.drw");
    seen[when + " backup"] = Content(kBackup);
  };
  const auto end = RunTape("file_session.tape", {
                                                    {3050, [&] { Append("shapes.drw", c1); }},
                                                    {6150, [&] { look("saved"); Append("copy.drw", c2); }},
                                                    {7860, [&] { look("discarded"); }},
                                                    {10000, [&] { Append("copy.drw", c3); }},
                                                    {12500, [&] { look("kept"); }},
                                                    {13850, [&] { Append("copy.drw", c4); }},
                                                });
  ASSERT_TRUE(end);
  EXPECT_EQ(end->ending, Ending::kQuit) << console_.str();

  // OPEN shows the drawing as a fresh redraw of the file does.
  {
    test::DrawingFixture fixture(data_);
    fixture.name = "shapes.drw";
    ASSERT_TRUE(fixture.OpenAndRedraw());
    test::ExpectSameArea(Snap("opened.png"), fixture.machine.screen, 0, 0, 639, 360, "the opened drawing");
  }
  // SAVE under a new name: the title strip names the new file at once, and the drawing
  // is not redrawn (the change made on disk behind the program's back stays unseen).
  {
    test::DrawingFixture fixture(data_);
    fixture.name = "copy.drw";
    ASSERT_TRUE(fixture.OpenAndRedraw());
    test::ExpectSameArea(Snap("saved.png"), fixture.machine.screen, 0, 0, 639, 14, "the title strip");
    test::ExpectSameArea(Snap("saved.png"), Snap("opened.png"), 0, 15, 639, 360, "the drawing");
  }
  // SAVE under a new name: the old file as opened, the new one with the change, and
  // the backup from the new one.
  EXPECT_EQ(seen["saved shapes"], original);
  EXPECT_EQ(seen["saved copy"], Join({original, c1}));
  EXPECT_EQ(seen["saved backup"], Join({original, c1}));
  // CLOSE without keeping: the copy as saved, the backup erased.
  EXPECT_EQ(seen["discarded copy"], Join({original, c1}));
  EXPECT_FALSE(seen["discarded backup"]);
  // CLOSE keeping: the change stays, the backup is erased.
  EXPECT_EQ(seen["kept copy"], Join({original, c1, c3}));
  EXPECT_FALSE(seen["kept backup"]);
  // EXIT saving: the backup stays on disk with the saved drawing.
  EXPECT_EQ(Content("copy.drw"), Join({original, c1, c3, c4}));
  EXPECT_EQ(Content(kBackup), Join({original, c1, c3, c4}));
  EXPECT_EQ(Content("shapes.drw"), original);

  const Framebuffer closed = Snap("closed.png");
  EXPECT_EQ(closed.At(300, 200), kBlack) << "CLOSE clears the screen";
  EXPECT_EQ(closed.At(19, 0), kBlack);
}

TEST_F(FileCommandsTest, MessagesWhereTheCommandsNeedThem) {
  const auto end = RunTape("file_messages.tape");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->ending, Ending::kQuit) << console_.str();

  const struct {
    const char* snap;
    std::string title;
    std::vector<std::string> lines;
  } messages[] = {
      {"no-name.png", "Error:", {"Please give a", "file name.", "", ""}},
      {"error.png", "Error:", {"Error with file", "missing.drw", "no such file", ""}},
      {"info-open.png", "Info:", {"Close the current", "picture first.", "", ""}},
      {"info-new.png", "Info:", {"Close the current", "picture first.", "", ""}},
  };
  for (const auto& m : messages) {
    test::ExpectSameArea(Snap(m.snap), test::MessageTexts(m.title, m.lines), 225, 180, 465, 262, m.snap);
  }

  // NEW with its defaults: the 75 bytes, the framed empty viewport and its title.
  EXPECT_EQ(Content("noname.drw"), test::RecordBytes(test::NewDrawingRecords()));
  EXPECT_FALSE(Content(kBackup)) << "a new drawing has no backup";
  const Framebuffer fresh = Snap("new.png");
  EXPECT_EQ(fresh.At(19, 0), kLightBlue);
  EXPECT_EQ(fresh.At(20, 14), kDarkGrey);
  EXPECT_EQ(fresh.At(300, 200), kBlack);
}

TEST_F(FileCommandsTest, NewReadsTheWindowLinesWithAPlusSign) {
  const auto end = RunTape("new_plus_signs.tape");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->ending, Ending::kTapeEnd) << console_.str();
  EXPECT_EQ(Content("noname.drw"), test::RecordBytes(test::NewDrawingRecords(10, 0.5, 0, 464)));
}

TEST_F(FileCommandsTest, AnotherLineworkInTheFolderIsNamedAndNothingIsTouched) {
  const Bytes drawing = test::RecordBytes(Shapes()), staleBackup = test::RecordBytes(test::NewDrawingRecords());
  test::WriteFile(data_ / "a.drw", drawing);
  test::WriteFile(data_ / std::string(kBackup), staleBackup);
  std::optional<test::OtherProgramLock> other;
  other.emplace(data_ / std::string(kBackup), test::Holder::kChildWithFlock);
  ASSERT_TRUE(other->Held());
  std::map<std::string, std::optional<Bytes>> seen;
  bool unlockedAtEnd = false;
  const auto end = RunTape("file_in_use.tape", {
                                                   {4400,
                                                    [&] {
                                                      seen["backup"] = Content(kBackup);
                                                      other.emplace(data_ / "a.drw", test::Holder::kChildWithFlock);
                                                    }},
                                                   {8400,
                                                    [&] {
                                                      seen["a"] = Content("a.drw");
                                                      other.reset();
                                                    }},
                                               },
                       [&] {
                         unlockedAtEnd = test::Unlocked(data_ / "a.drw") && test::Unlocked(data_ / std::string(kBackup));
                       });
  ASSERT_TRUE(end);
  EXPECT_EQ(end->ending, Ending::kQuit) << console_.str();
  test::ExpectSameArea(Snap("folder.png"),
                       test::MessageTexts("Info:", {"Another Linework", "is working in", "this folder.", ""}), 225, 180,
                       465, 262, "backup held elsewhere");
  test::ExpectSameArea(Snap("drawing.png"),
                       test::MessageTexts("Info:", {"This drawing is", "open in another", "Linework.", ""}), 225, 180,
                       465, 262, "drawing held elsewhere");
  EXPECT_EQ(seen["backup"], staleBackup) << "the other program's backup is left alone";
  EXPECT_EQ(seen["a"], drawing);
  EXPECT_NE(Snap("opened.png").At(300, 200), Snap("drawing.png").At(300, 200)) << "opened once free";
  // EXIT saving leaves the drawing and its backup on disk and lets go of both.
  EXPECT_EQ(Content("a.drw"), drawing);
  EXPECT_EQ(Content(kBackup), drawing);
  EXPECT_TRUE(unlockedAtEnd);
}

}  // namespace
}  // namespace lw
