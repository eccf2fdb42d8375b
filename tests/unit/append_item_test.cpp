// The one call through which items reach the drawing file: whole items or nothing,
// the record limit, and a message when either stops an item.

#include <gtest/gtest.h>

#include <filesystem>
#include <variant>
#include <vector>

#include "commands/DrawingFiles.h"
#include "hosts/headless/HeadlessHost.h"
#include "support/DialogPictures.h"
#include "support/DrawingFixture.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/PictureCheck.h"
#include "tools/DrawingMessages.h"

namespace lw {
namespace {

namespace fs = std::filesystem;
using Records = std::vector<DrawRecord>;

// A two-record item: a line point record and then a blank point record. The tests append it whole,
// or only its first record as a one-record item.
const Records kLine = {*PointRecord(codes::kLine, 1, 2), *PointRecord(codes::kBlank, 3, 4)};

// Starts from the new drawing's records and pads them with white colour records up to count. A
// count below the new drawing's size adds nothing.
Records Filler(std::size_t count) {
  Records r = test::NewDrawingRecords();
  while (r.size() < count) r.push_back(IntegerRecord(codes::kColor, kWhite));
  return r;
}

class AppendItemTest : public ::testing::Test {
 protected:
  AppendItemTest() : dir_(test::FreshDirectory("append_item")) {
    for (const auto& entry : fs::directory_iterator(LINEWORK_BUILD_DIR "/data")) fs::copy(entry.path(), dir_);
  }

  // A tape that snaps the message box and closes it with OK.
  Tape Answer() {
    // SnapsIn gets dir_, so message.png is read back from dir_. std::get throws if ParseTape
    // returned anything but a Tape.
    auto parsed = ParseTape(test::SnapsIn(dir_, "wait 200\nsnap message.png\nclick 320 280\nwait 300\n"));
    return std::get<Tape>(parsed);
  }

  fs::path dir_;
};

// With kMaxRecords - 2 records on disk, the two-record kLine brings the file exactly to the limit,
// at 15 bytes a record. After that even one record is refused, the size stays 15 * kMaxRecords,
// and the Info message is snapped.
TEST_F(AppendItemTest, ADrawingStopsAtTheRecordLimitWithAMessage) {
  test::WriteFile(dir_ / "full.drw", test::RecordBytes(Filler(Drawing::kMaxRecords - 2)));
  HeadlessHost host(Answer());
  test::DrawingFixture f(dir_, nullptr, &host);
  f.LoadDialogs();
  DrawingFiles files(f.machine.files, f.drawing);
  ASSERT_EQ(files.Open("full.drw"), FileProblem::kNone);

  // How much tape is left before the first append. An equal count afterwards shows that no message
  // box used up its clicks.
  const std::size_t pending = host.Pending();
  EXPECT_TRUE(AppendToDrawing(f.drawing, f.dialogServices, kLine)) << "up to the limit";
  EXPECT_EQ(fs::file_size(dir_ / "full.drw"), 15 * Drawing::kMaxRecords);
  EXPECT_EQ(host.Pending(), pending) << "no message yet";
  EXPECT_FALSE(AppendToDrawing(f.drawing, f.dialogServices, {kLine.begin(), 1}));
  EXPECT_EQ(fs::file_size(dir_ / "full.drw"), 15 * Drawing::kMaxRecords);
  test::ExpectSameArea(test::ReadSnap(dir_ / "message.png"),
                       test::MessageTexts("Info:", {"The drawing is", "full. Nothing more", "can be added.", ""}), 225,
                       180, 465, 262, "the full drawing");
}

// Redraw still reads all 40000 records: the position ends at 40000 and the last colour record
// leaves the colour white. Appending is refused, and the file keeps 15 * 40000 bytes.
TEST_F(AppendItemTest, ALargerDrawingFromElsewhereOpensAndRedrawsButTakesNoMore) {
  const std::size_t count = 40000;
  test::WriteFile(dir_ / "big.drw", test::RecordBytes(Filler(count)));
  HeadlessHost host(Answer());
  test::DrawingFixture f(dir_, nullptr, &host);
  f.LoadDialogs();
  DrawingFiles files(f.machine.files, f.drawing);
  ASSERT_EQ(files.Open("big.drw"), FileProblem::kNone);
  ASSERT_TRUE(f.drawing.Redraw());
  EXPECT_EQ(f.drawing.File().Position(), count);
  EXPECT_EQ(f.drawing.Attributes().Color, kWhite);
  EXPECT_FALSE(AppendToDrawing(f.drawing, f.dialogServices, kLine));
  EXPECT_EQ(fs::file_size(dir_ / "big.drw"), 15 * count);
}

// Each pass rewrites the file and passes a growing k to FailFromNow, until a pass where Failed()
// reports nothing. A failing pass must return false, leave the bytes as before and snap the Error
// message.
TEST_F(AppendItemTest, AFailedWriteLeavesWholeItemsOnlyAndSaysSo) {
  const auto before = test::RecordBytes(test::NewDrawingRecords());
  for (long k = 1;; ++k) {
    test::WriteFile(dir_ / "a.drw", before);
    PosixFileSystem disk(dir_.string());
    test::FaultInjectingFileSystem faulty(disk, 0);
    HeadlessHost host(Answer());
    test::DrawingFixture f(dir_, &faulty, &host);
    f.LoadDialogs();
    DrawingFiles files(faulty, f.drawing);
    ASSERT_EQ(files.Open("a.drw"), FileProblem::kNone);
    faulty.FailFromNow(k);
    const bool appended = AppendToDrawing(f.drawing, f.dialogServices, kLine);
    const bool failed = faulty.Failed();
    auto after = test::ReadBytes(dir_ / "a.drw");
    if (!failed) {
      EXPECT_TRUE(appended);
      // Drops the appended records, so only the old bytes are compared.
      after.resize(before.size());
      EXPECT_EQ(after, before);
      // Passes k = 1 and k = 2 must both have met a failure.
      EXPECT_GT(k, 2);
      break;
    }
    EXPECT_FALSE(appended) << "k " << k;
    EXPECT_EQ(after, before) << "k " << k;
    test::ExpectSameArea(test::ReadSnap(dir_ / "message.png"),
                         test::MessageTexts("Error:", {"Cannot write the", "drawing file.", "", ""}), 225, 180, 465, 262,
                         "k " + std::to_string(k));
  }
}

}  // namespace
}  // namespace lw
