// The VIEW commands: ZOOMIN makes the picked rectangle the mapping window or, when it
// is too small or abandoned, leaves view and screen exactly as they were (no rubber
// band or marker left behind); ZOOMOUT goes back to the stored window in one step;
// shapes far outside a deep zoom are clipped, never wrapped.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "commands/ViewCommands.h"
#include "hosts/headless/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "support/DrawingFixture.h"
#include "support/PictureCheck.h"
#include "support/RedrawOracle.h"
#include "support/ReplayTape.h"

namespace lw {
namespace {

namespace fs = std::filesystem;
using Records = std::vector<DrawRecord>;

constexpr Rect kStoredMap{0, 0, 639, 464};
constexpr Rect kStoredViewport{21, 15, 616, 447};

DrawRecord Point(std::string_view code, double x, double y) { return *PointRecord(code, x, y); }

// Shapes across the middle of the default view, so a band left behind would show
// on them as well as on the black.
Records DefaultDrawing() {
  Records r = test::NewDrawingRecords();
  r.insert(r.end(), {IntegerRecord(codes::kColor, kLightRed), Point(codes::kBox, 80, 80), Point(codes::kFilled, 260, 300),
                     IntegerRecord(codes::kColor, kLightGreen), Point(codes::kLine, 0, 0), Point(codes::kBlank, 639, 464),
                     Point(codes::kBox, 150, 40), Point(codes::kBlank, 400, 260)});
  return r;
}

fs::path DrawingDirectory(const std::string& name, const Records& records) {
  const fs::path dir = test::FreshDirectory("view_" + name);
  fs::copy(LINEWORK_BUILD_DIR "/data", dir);
  test::WriteFile(dir / "test.drw", test::RecordBytes(records));
  return dir;
}

class ViewRun {
 public:
  ViewRun(const fs::path& dir, const std::string& tape)
      : host_(std::get<Tape>(ParseTape(tape)), {.console = &console_}), fixture_(dir, nullptr, &host_) {
    fixture_.LoadDialogs();
    EXPECT_TRUE(fixture_.OpenAndRedraw());
    before_ = fixture_.machine.screen;
  }
  ~ViewRun() { fixture_.drawing.Detach(); }

  // Runs a command until it returns; the tape must not end inside it.
  void Run(void (ViewCommands::*command)()) {
    try {
      (fixture_.view.*command)();
    } catch (const ProgramEnd&) {
      ADD_FAILURE() << "the tape ended inside the command";
    }
  }

  const WorldWindow& window() { return fixture_.drawing.Window(); }
  const Framebuffer& screen() { return fixture_.machine.screen; }
  const Framebuffer& before() { return before_; }
  Graphics& graphics() { return fixture_.machine.graphics; }
  const DialogStrings& lines() { return fixture_.dialogServices.Lines(); }

 private:
  std::ostringstream console_;
  HeadlessHost host_;
  test::DrawingFixture fixture_;
  Framebuffer before_;
};

// One left click at screen pixel (x, y), held long enough for the band's pause.
std::string Pick(int x, int y) {
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  return "move " + at + "\nwait 100\npress left\nwait 100\nrelease left\nwait 100\n";
}

const std::string kAnswerMessage = "wait 300\nkey enter\nwait 700\n";

struct ZoomCase {
  const char* name;
  std::string tape;
  std::optional<Rect> zoom;  // nothing: the view stays as it was
  Rect viewport;
  bool refused;  // with the "Can't go that far." message
};

void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

const std::vector<ZoomCase>& ZoomCases() {
  // Viewport pixels (0, 0) and (297, 216) of the default view.
  const std::string topLeft = Pick(21, 15), bottomRight = Pick(318, 231);
  static const std::vector<ZoomCase> cases = {
      {"TopLeftFirst", topLeft + bottomRight, Rect{0, 0, 319, 232}, {21, 15, 615, 447}, false},
      {"BottomRightFirst", bottomRight + topLeft, Rect{0, 0, 319, 232}, {21, 15, 615, 447}, false},
      {"OtherDiagonal", Pick(318, 15) + Pick(21, 231), Rect{0, 0, 319, 232}, {21, 15, 615, 447}, false},
      {"BandFollowsTheMouseOverTheShapes",
       topLeft + "move 500 400\nwait 100\nmove 200 100\nwait 100\nmove 21 15\nwait 100\n" + bottomRight,
       Rect{0, 0, 319, 232}, {21, 15, 615, 447}, false},
      {"RightButtonOnlyFlickers", topLeft + "move 318 231\nwait 100\npress right\nwait 300\n" + bottomRight +
                                      "release right\nwait 100\n",
       Rect{0, 0, 319, 232}, {21, 15, 615, 447}, false},
      {"SixUnitsWideIsEnough", Pick(100, 100) + Pick(106, 300), Rect{85, 91, 91, 306}, {312, 15, 324, 447}, false},
      {"FiveUnitsWideIsRefused", Pick(100, 100) + Pick(105, 300) + kAnswerMessage, {}, kStoredViewport, true},
      {"FiveUnitsHighIsRefused", Pick(100, 100) + Pick(300, 104) + kAnswerMessage, {}, kStoredViewport, true},
      {"TwoClicksAtOnePoint", Pick(200, 200) + Pick(200, 200) + kAnswerMessage, {}, kStoredViewport, true},
      {"ShiftBeforeTheFirstClick", "move 200 200\nwait 100\nshift down\nwait 100\n", {}, kStoredViewport, false},
      {"ShiftDuringTheBand", Pick(100, 100) + "move 300 300\nwait 100\nshift down\nwait 100\n", {}, kStoredViewport,
       false},
      {"ShiftWithTheSecondClick", Pick(100, 100) + "move 300 300\nwait 100\nshift down\n" + Pick(300, 300), {},
       kStoredViewport, false},
  };
  return cases;
}

class ZoomInTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomInTest, ZoomsOrLeavesTheViewAsItWas) {
  const ZoomCase& c = GetParam();
  const fs::path dir = DrawingDirectory(std::string("zoom_") + c.name, DefaultDrawing());
  ViewRun run(dir, c.tape);
  run.Run(&ViewCommands::ZoomIn);

  const WorldWindow& w = run.window();
  EXPECT_EQ(w.MapWindow(), c.zoom.value_or(kStoredMap));
  EXPECT_EQ(w.Viewport(), c.viewport);
  EXPECT_EQ((std::array{w.Stored().x1, w.Stored().y1, w.Stored().x2, w.Stored().y2}), (std::array<double, 4>{0, 0, 639, 464}));
  EXPECT_EQ(test::ReadBytes(dir / "test.drw"), test::RecordBytes(DefaultDrawing()));
  const auto view = run.graphics().GetViewSettings();
  EXPECT_EQ((std::array{view.x1, view.y1, view.x2, view.y2}), (std::array{0, 0, 639, 479})) << "full screen";
  EXPECT_EQ(run.graphics().GetWriteMode(), kCopyPut);
  EXPECT_EQ(run.lines()[1] == "Warning", c.refused);
  if (c.refused) {
    EXPECT_EQ(run.lines()[2], DialogServices::CentreLine("Can't go that far."));
  }

  if (c.zoom) {
    test::ExpectSamePicture(run.screen(), test::FreshRedraw(dir, "test.drw", *c.zoom), "a fresh redraw of the zoom");
  } else {
    test::ExpectSamePicture(run.screen(), run.before(), "the screen before the command");
  }
}

INSTANTIATE_TEST_SUITE_P(View, ZoomInTest, ::testing::ValuesIn(ZoomCases()),
                         [](const ::testing::TestParamInfo<ZoomCase>& zoom) { return std::string(zoom.param.name); });

// ZOOMOUT without a zoom shows the same picture; after two zooms, one ZOOMOUT goes
// back to the stored window.
TEST(ZoomOutTest, ReturnsToTheStoredWindowInOneStep) {
  const fs::path dir = DrawingDirectory("zoom_out", DefaultDrawing());
  ViewRun run(dir, Pick(21, 15) + Pick(318, 231) + Pick(21, 15) + Pick(318, 231));
  run.Run(&ViewCommands::ZoomOut);
  test::ExpectSamePicture(run.screen(), run.before(), "ZOOMOUT without a zoom");

  run.Run(&ViewCommands::ZoomIn);
  EXPECT_EQ(run.window().MapWindow(), (Rect{0, 0, 319, 232}));
  run.Run(&ViewCommands::ZoomIn);
  EXPECT_EQ(run.window().MapWindow(), (Rect{0, 0, 160, 116}));
  run.Run(&ViewCommands::ZoomOut);

  EXPECT_EQ(run.window().MapWindow(), kStoredMap);
  EXPECT_EQ(run.window().Viewport(), kStoredViewport);
  test::ExpectSamePicture(run.screen(), run.before(), "ZOOMOUT after two zooms");
  EXPECT_EQ(test::ReadBytes(dir / "test.drw"), test::RecordBytes(DefaultDrawing()));
}

// Two neighbouring pixels of the stored window (-16000, -16000)-(16000, 16000) make
// the zoom window (0, 0)-(74, 74), where a world unit is 216/37 pixels: the far ends of
// the shapes lie some 93000 pixels away, beyond 16 bits. Each shape must show exactly
// what the same shape cut short just outside the view shows.
TEST(DeepZoomTest, ShapesFarOutsideAreClippedNotWrapped) {
  const Rect stored{-16000, -16000, 16000, 16000};
  // Multiples of 37 world units fall on whole pixels, so the long line and its short
  // piece pass through the same pixels.
  auto drawing = [&](double x, double y) {
    Records r = test::NewDrawingRecords(stored.left, stored.top, stored.right, stored.bottom);
    r.insert(r.end(), {IntegerRecord(codes::kColor, kLightRed), Point(codes::kBox, -x, 55.5),
                       Point(codes::kFilled, 30, y + 74), IntegerRecord(codes::kColor, kYellow),
                       Point(codes::kLine, -x, -y), Point(codes::kBlank, x, y), Point(codes::kBox, -x, 37),
                       Point(codes::kBlank, x, 74)});
    return r;
  };
  const Records deep = drawing(15984, 7992), cutShort = drawing(148, 74);
  const fs::path dir = DrawingDirectory("deep", deep), refDir = DrawingDirectory("deep_ref", cutShort);
  ViewRun run(dir, Pick(318, 231) + Pick(319, 232));
  run.Run(&ViewCommands::ZoomIn);
  ASSERT_EQ(run.window().MapWindow(), (Rect{0, 0, 74, 74}));

  const Framebuffer expected = test::FreshRedraw(refDir, "test.drw", Rect{0, 0, 74, 74});
  test::ExpectSamePicture(run.screen(), expected, "the shapes cut short just outside the view");
  // The shapes are there: the line through world (0, 0), the box's top edge, the bar.
  EXPECT_EQ(expected.At(102, 15), kYellow);
  EXPECT_EQ(expected.At(400, 15 + 216), kYellow);
  EXPECT_EQ(expected.At(110, 400), kLightRed);
  EXPECT_EQ(expected.At(300, 400), kBlack);
}

// The menu in the whole program: ZOOMIN narrows the viewport of the new drawing, whose
// title strip then ends a pixel further left; ZOOMOUT brings it back.
TEST(ViewMenuTest, ZoomInAndOutFromTheMenu) {
  const fs::path dir = test::FreshDirectory("view_menu"), data = dir / "data";
  fs::copy(LINEWORK_BUILD_DIR "/data", data);
  const std::string tape =
      "wait 100\nkey space\nwait 900\nclick 380 283\nwait 500\nclick 270 313\nwait 600\n"
      "click 571 414\nwait 2000\nclick 445 396\nwait 2000\n" + Pick(21, 15) + Pick(318, 231) +
      "wait 1000\nsnap zoomed.png\nclick 357 396\nwait 2000\nsnap out.png\nclick 533 396\nwait 2000\n";
  std::ostringstream out, err;
  ASSERT_EQ(test::ReplayText(dir, data, test::SnapsIn(dir, tape), out, err), 0) << err.str();
  EXPECT_TRUE(test::LastLine(out.str()).starts_with("replay: tape-end")) << out.str();
  const Framebuffer zoomed = test::ReadSnap(dir / "zoomed.png"), zoomedOut = test::ReadSnap(dir / "out.png");
  EXPECT_EQ(zoomed.At(617, 5), kLightBlue);
  EXPECT_EQ(zoomed.At(618, 5), kBlack);
  EXPECT_EQ(zoomedOut.At(618, 5), kLightBlue);
  EXPECT_EQ(test::ReadBytes(data / "noname.drw"), test::RecordBytes(test::NewDrawingRecords()));
}

}  // namespace
}  // namespace lw
