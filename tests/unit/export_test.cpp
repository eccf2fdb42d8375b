// linework-export: the PNG is the editor's own picture, the SVG shows the same items
// where the PNG shows them, the listing names damaged records, icons go to PNG and
// back unchanged, and bad input gives a message instead of a crash or a half file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/Replay.h"
#include "base/QuotedText.h"
#include "document/DrawingReader.h"
#include "export/DrawingInfo.h"
#include "export/ExportCommand.h"
#include "export/ExportView.h"
#include "export/IconPicture.h"
#include "export/SvgExport.h"
#include "files/png/PngFile.h"
#include "support/DataFixtures.h"
#include "support/DrawingFixture.h"
#include "support/ExportDrawings.h"
#include "support/ExportPictures.h"
#include "support/MessageLines.h"

namespace lw {
namespace {

namespace fs = std::filesystem;
using Records = std::vector<DrawRecord>;

using test::Export;
using test::Extent;
using test::LitExtent;

// Substring test, so expected messages match inside longer output that also carries the program
// name, a path or further lines.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A PNG back as colour numbers (or as nothing when it is missing or not in the palette).
std::vector<std::uint8_t> Indices(const RgbaImage& image) {
  // Each pixel becomes the first palette index whose red, green and blue equal its own, ignoring
  // alpha. A pixel matching no entry adds nothing, so the result is shorter than width times
  // height whenever any colour lies outside the 16.
  std::vector<std::uint8_t> indices;
  // The i + 3 bound stops at the last whole four-byte pixel, so a pixel buffer with a ragged end
  // is never read past.
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    for (int c = 0; c < 16; ++c) {
      const Rgb& p = kPalette[static_cast<std::size_t>(c)];
      if (p.r == image.pixels[i] && p.g == image.pixels[i + 1] && p.b == image.pixels[i + 2]) {
        indices.push_back(static_cast<std::uint8_t>(c));
        break;
      }
    }
  }
  return indices;
}

// Each test gets its own directory under dir_, so a test can list afterwards exactly which files
// its runs left there.
class ExportTest : public ::testing::Test {
 protected:
  ExportTest() : dir_(test::FreshDirectory("export")) {}

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // The tail bytes go after the whole records, so a test can end a file inside a record. The full
  // path is returned for use as an Export argument.
  std::string Drawing(const std::string& name, const Records& records,
                      const std::vector<std::uint8_t>& tail = {}) const {
    auto bytes = test::RecordBytes(records);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    test::WriteFile(dir_ / name, bytes);
    return Path(name);
  }

  // The SVG drawn by Debian's renderer at its own size.
  static std::optional<RgbaImage> Rendered(const std::string& svg) {
    // The rendering is written next to the SVG under the same name plus ".png", so rendering the
    // same SVG name again replaces the earlier picture.
    const std::string png = svg + ".png";
    // Both paths are wrapped in single quotes so the shell passes each as one argument even when
    // the fixture path has spaces.
    const std::string command = "rsvg-convert '" + svg + "' -o '" + png + "'";
    // A nonzero exit, from a missing or failing renderer, gives nullopt, which the callers report
    // as a failed expectation naming the package.
    if (std::system(command.c_str()) != 0) return std::nullopt;
    return ReadPng(png);
  }

  // Each shape of the drawing, exported as SVG and drawn by Debian's renderer, is where
  // the PNG has it.
  void ExpectSvgShowsEachShapeWherePngDoes(const Records& drawing, const std::vector<std::string>& window) {
    // Exports the drawing file to name.svg with the extra arguments (such as a window), expects
    // exit 0 and returns the rendering. ExpectEachShapeWherePngHasIt calls it for the files it
    // writes.
    const auto render = [&](const std::string& file, const std::string& name, const std::vector<std::string>& args) {
      std::vector<std::string> svg = {file, Path(name + ".svg")};
      svg.insert(svg.end(), args.begin(), args.end());
      EXPECT_EQ(Export(svg).status, 0);
      const auto rendered = Rendered(Path(name + ".svg"));
      EXPECT_TRUE(rendered) << "rsvg-convert (Debian package librsvg2-bin) must be installed";
      return rendered;
    };
    // The count returned by the helper must be over 30, so a comparison that looked at only a few
    // shapes still fails.
    EXPECT_GT(test::ExpectEachShapeWherePngHasIt(dir_, test::RecordBytes(drawing), window, render), 30);
  }

  fs::path dir_;
};

// Drives the editor itself with a replay tape that opens the drawing and snaps the screen. The
// exported PNG is then compared with that snap, pixel for pixel, over the viewport.
TEST_F(ExportTest, PngIsTheDrawingViewportOfTheEditorAfterOpen) {
  // A window wider than tall keeps the viewport clear of the main menu window.
  Records drawing = test::EveryKindDrawing();
  drawing[0] = *PointRecord(codes::kWindow, -320, 0);
  drawing[1] = *PointRecord(codes::kWindow2, 960, 464);
  const fs::path data = dir_ / "data";
  // The replay needs the editor's data files, so the whole built data folder is copied and the
  // drawing is written into the copy.
  fs::copy(LINEWORK_BUILD_DIR "/data", data);
  test::WriteFile(data / "every.drw", test::RecordBytes(drawing));
  std::string tape = "wait 100\nkey space\nwait 900\nclick 260 283\nwait 500\nclick 300 238\nwait 100\n";
  for (int i = 0; i < 12; ++i) tape += "key backspace\n";
  // The snap is taken after the last wait, once the drawing has been opened and drawn.
  tape += "type every.drw\nwait 100\nclick 270 278\nwait 1000\nsnap " + Path("opened.png") + "\n";
  test::WriteFile(dir_ / "open.tape", tape);
  std::ostringstream out, err;
  const std::vector<std::string> replay = {Path("open.tape"), "--dir", data.string()};
  ASSERT_EQ(ReplayMain(replay, out, err), 0) << err.str();

  const test::ExportOutcome run = Export({(data / "every.drw").string(), Path("every.png")});
  ASSERT_EQ(run.status, 0) << run.err;
  // An undamaged drawing must export without any warning on stderr.
  EXPECT_EQ(run.err, "");
  const auto png = ReadPng(Path("every.png"));
  ASSERT_TRUE(png);
  // The PNG must be exactly the viewport of the mapped window, with no menu or frame around it.
  const Rect view = MapWindow({-320, 0, 960, 464})->Viewport();
  ASSERT_EQ(png->width, view.Width());
  ASSERT_EQ(png->height, view.Height());
  const Framebuffer snap = test::ReadSnap(dir_ / "opened.png");
  const auto exported = Indices(*png);
  // Indices drops off-palette pixels, so a size short of width times height means at least one
  // pixel is not one of the 16 colours.
  ASSERT_EQ(exported.size(), static_cast<std::size_t>(png->width * png->height)) << "not in the 16 colours";
  for (int y = 0; y < png->height; ++y) {
    for (int x = 0; x < png->width; ++x) {
      // Exported pixel (x, y) is checked against the screen at the viewport offset. For example,
      // with view.left 21 and view.top 15, exported (0, 0) is checked against screen (21, 15).
      ASSERT_EQ(exported[static_cast<std::size_t>(y * png->width + x)], snap.At(view.left + x, view.top + y))
          << "at " << x << "," << y << " of the viewport";
    }
  }
}

// Both inputs share the base name every.drw and differ only in where the window comes from, so the
// outputs must be byte for byte the same.
TEST_F(ExportTest, AGivenWindowIsDrawnAsIfTheDrawingHadIt) {
  Records flipped = test::EveryKindDrawing();
  flipped[0] = *PointRecord(codes::kWindow, 0, 464);
  flipped[1] = *PointRecord(codes::kWindow2, 639, 0);
  fs::create_directory(dir_ / "stored");
  const std::string given = Drawing("every.drw", test::EveryKindDrawing());
  const std::string stored = Drawing("stored/every.drw", flipped);
  // Both output formats are checked, each by comparing the two files' bytes.
  for (const std::string kind : {"png", "svg"}) {
    ASSERT_EQ(Export({given, Path("given." + kind), "--window", "0", "464", "639", "0"}).status, 0);
    ASSERT_EQ(Export({stored, Path("stored." + kind)}).status, 0);
    EXPECT_EQ(test::ReadBytes(dir_ / ("given." + kind)), test::ReadBytes(dir_ / ("stored." + kind))) << kind;
  }
}

TEST_F(ExportTest, SvgIsWellFormedAndShowsEveryShapeWhereThePngDoes) {
  const std::string every = Drawing("every.drw", test::EveryKindDrawing());
  for (const std::vector<std::string>& window :
       {std::vector<std::string>{}, {"--window", "0", "464", "639", "0"}, {"--window", "100", "60", "420", "300"}}) {
    std::vector<std::string> args = {every, Path("every.svg")};
    args.insert(args.end(), window.begin(), window.end());
    ASSERT_EQ(Export(args).status, 0);
    // xmllint exits 0 only for a well-formed file, and it also exits nonzero when the tool is
    // missing, hence the message.
    EXPECT_EQ(std::system(("xmllint --noout '" + Path("every.svg") + "'").c_str()), 0)
        << "not well-formed, or xmllint (Debian package libxml2-utils) is missing";
    // The shape check exports its own SVGs with the same window, so each window is checked both
    // for well-formedness and for placement.
    ExpectSvgShowsEachShapeWherePngDoes(test::EveryKindDrawing(), window);
  }
}


// An accent is drawn from the same glyph tables in both: above the letter (below it for
// the cedilla), where the editor's own picture has it.
TEST_F(ExportTest, SvgDrawsAccentedLettersWithTheirAccentWhereThePngDoes) {
  // One accented character with its unaccented letter, and whether the accent lies below the
  // letter.
  struct Case {
    std::string accented, plain;
    bool below;
  };
  // Only the third case has below set; the other two expect the accent above.
  const Case cases[] = {{"\x82", "e", false}, {"\x90", "E", false}, {"\x87", "c", true}};
  for (const Case& c : cases) {
    Extent png[2], svg[2];
    // Pass 0 draws the accented character and pass 1 the plain letter, with the same font, size
    // and position. Any difference in extent therefore comes from the accent.
    for (int i = 0; i < 2; ++i) {
      Records r = test::NewDrawingRecords();
      test::AddText(r, kTriplexFont, 6, 200, 200, i == 0 ? c.accented : c.plain);
      const std::string file = Drawing("letter.drw", r);
      ASSERT_EQ(Export({file, Path("letter.png")}).status, 0);
      ASSERT_EQ(Export({file, Path("letter.svg")}).status, 0);
      png[i] = LitExtent(*ReadPng(Path("letter.png")));
      const auto rendered = Rendered(Path("letter.svg"));
      ASSERT_TRUE(rendered) << "rsvg-convert (Debian package librsvg2-bin) must be installed";
      svg[i] = LitExtent(*rendered);
    }
    // The same rules are applied to the PNG extents and to the rendered SVG extents.
    for (const Extent* e : {png, svg}) {
      const std::string what = c.plain + (e == png ? " in the PNG" : " in the SVG");
      if (c.below) {
        // The accented y2 must exceed the plain one by more than 3 while y1 stays within 1. For
        // example, plain y2 100 needs accented y2 of at least 104.
        EXPECT_GT(e[0].y2, e[1].y2 + 3) << what;
        EXPECT_NEAR(e[0].y1, e[1].y1, 1) << what;
      } else {
        EXPECT_LT(e[0].y1, e[1].y1 - 3) << what;
        EXPECT_NEAR(e[0].y2, e[1].y2, 1) << what;
      }
      // The accent adds lit pixels, so the accented count must be larger.
      EXPECT_GT(e[0].lit, e[1].lit) << what;
    }
    // The accented letter's four extent values in the SVG rendering must each lie within 2 of the
    // PNG's.
    constexpr int kEdge = 2;
    EXPECT_NEAR(svg[0].y1, png[0].y1, kEdge) << c.plain;
    EXPECT_NEAR(svg[0].y2, png[0].y2, kEdge) << c.plain;
    EXPECT_NEAR(svg[0].x1, png[0].x1, kEdge) << c.plain;
    EXPECT_NEAR(svg[0].x2, png[0].x2, kEdge) << c.plain;
  }
}

// A line (records 5-6), a triangle (7-11, closing record included) and a text of 15
// characters in two pieces (12-15).
Records Small() {
  // NewDrawingRecords supplies records 0-4, so the line starts at record 5, as the listing test
  // expects.
  Records r = test::NewDrawingRecords();
  test::AddPoint(r, codes::kLine, 10, 10);
  test::AddPoint(r, codes::kBlank, 100, 100);
  // The count record says 3 vertices, yet four points follow. The fourth repeats the first and is
  // the closing record.
  r.push_back(IntegerRecord(codes::kPolygon, 3));
  for (auto [x, y] : {std::pair{50.0, 400.0}, {150.0, 400.0}, {100.0, 300.0}, {50.0, 400.0}}) {
    test::AddPoint(r, codes::kFilled, x, y);
  }
  // The 15-character text takes records 12-15, making 16 records in all.
  test::AddText(r, kTriplexFont, 2, 300, 300, "fifteen letters");
  return r;
}

TEST_F(ExportTest, InfoListsEveryItemAndNamesEachDamagedRecord) {
  const test::ExportOutcome sound = Export({"--info", Drawing("small.drw", Small())});
  EXPECT_EQ(sound.status, 0) << sound.err;
  // Each expected line must appear somewhere in stdout; the order of the lines is not checked.
  for (const std::string line :
       {"small.drw: 16 records\n",
        "records 0-1: window (0, 0) to (639, 464), mapped as (0, 0) to (639, 464) onto the viewport (21, 15) to (616, 447)\n",
        "record 2: SC colour 14 (yellow)\n", "record 4: LS line style 0 (solid), thickness 1\n",
        "records 5-6: LI line (10, 10) to (100, 100)\n",
        "records 7-11: PO polygon of 3 vertices, filled: (50, 400) (150, 400) (100, 300), closed by record 11\n",
        "records 12-15: TX text, font 1, direction 0, size 2, 15 characters at (300, 300): \"fifteen letters\"\n",
        "summary: 16 records, 6 items (colours 1, fill patterns 1, line styles 1, ellipses 0, boxes 0, lines 1, "
        "polygons 1, texts 1), 0 damaged parts\n"}) {
    EXPECT_TRUE(Has(sound.out, line)) << line << " in\n" << sound.out;
  }

  struct Damage {
    std::string what;
    std::size_t records;              // the file cut after this many records,
    std::vector<std::uint8_t> tail;   // then these bytes
    std::vector<std::string> lines;   // the listing names these
  };
  Records zeroCount = Small(), longText = Small(), unknown = Small();
  // Record 7 is the polygon's count record. A count of 0 makes the polygon damaged and leaves its
  // four point records, 8-11, belonging to no item.
  zeroCount[7].SetWord(1, 0);
  // A text length of 300 is refused, and the text's remaining records 13-15 become orphans.
  longText[12].SetWord(6, 300);
  // An unknown code on the line's first record leaves records 5-6 unowned.
  unknown[5].SetCode("XY");
  // Each case keeps the first records and adds a tail. For example, "half record" keeps 14
  // records, so the text has 2 of its 4, and the 7 extra bytes form a half record at index 14.
  const std::vector<std::pair<Records, Damage>> cases = {
      {Small(), {"text cut short", 15, {}, {"record 12: damaged: text: cut short by the end of the file: 3 of its 4 records"}}},
      {Small(),
       {"half record", 14, {1, 2, 3, 4, 5, 6, 7},
        {"record 12: damaged: text: cut short by the end of the file: 2 of its 4 records",
         "record 14: damaged: a half record of 7 bytes at the end of the file, ignored"}}},
      {Small(), {"polygon cut short", 9, {}, {"record 7: damaged: polygon: cut short by the end of the file: 2 of its 5 records"}}},
      {Small(), {"line cut short", 6, {}, {"record 5: damaged: line: cut short by the end of the file: 1 of its 2 records"}}},
      {zeroCount, {"polygon count 0", 16, {},
                   {"record 7: damaged: polygon: vertex count 0 is not 1-999",
                    "records 8-11: damaged: 4 records that belong to no item (code \"FI\" first), skipped"}}},
      {longText, {"text too long", 16, {},
                  {"record 12: damaged: text: length 300 is over 255",
                   "records 13-15: damaged: 3 records that belong to no item (code \"  \" first), skipped"}}},
      {unknown, {"unknown code", 16, {}, {"records 5-6: damaged: 2 records that belong to no item (code \"XY\" first), skipped"}}},
      {Small(), {"no window", 1, {}, {"records 0-1: damaged: the file ends before its two window records"}}},
  };
  for (const auto& [records, damage] : cases) {
    const std::string file = Drawing("damaged.drw", Records(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(damage.records)), damage.tail);
    const test::ExportOutcome run = Export({"--info", file});
    // A listing with damage exits 1, where the sound drawing exits 0.
    EXPECT_EQ(run.status, 1) << damage.what;
    // The stderr summary gives the number of damaged parts. Matching "damaged part" without the
    // plural covers both 1 and more.
    EXPECT_TRUE(Has(run.err, "damaged.drw: " + std::to_string(damage.lines.size()) + " damaged part")) << run.err;
    for (const std::string& line : damage.lines) EXPECT_TRUE(Has(run.out, line)) << damage.what << ": " << line << " in\n" << run.out;
  }
}


// Reads every prefix of the drawing, from 0 bytes to the whole file, and checks the damage count
// and that an SVG is still produced for each.
TEST(ExportReading, EveryCutOfADrawingIsListedAndDrawnAndOnlyCutItemsAreDamaged) {
  const auto bytes = test::RecordBytes(test::EveryKindDrawing());
  const DrawingContents whole = ReadDrawingContents(bytes);
  const auto window = MapWindow({0, 0, 639, 464});
  ASSERT_TRUE(window);
  for (std::size_t length = 0; length <= bytes.size(); ++length) {
    // The span views the prefix in place, so every length reads the same buffer.
    const std::span<const std::uint8_t> cut(bytes.data(), length);
    const DrawingContents contents = ReadDrawingContents(cut);
    // Whole records in the prefix; any leftover bytes, length modulo kSize, form a half record.
    const std::size_t records = length / DrawRecord::kSize;
    // A polygon may lose its closing record and stay whole.
    const bool itemCut = std::ranges::any_of(whole.items, [&](const DrawingItem& item) {
      // The prefix ends inside the item. The closing record of a closed polygon is left out, so
      // losing only that record does not count. For a closed polygon at record 7 with 5 records,
      // only 8, 9 and 10 records count as cut, because 7 < records < 11.
      return item.first < records && records < item.first + item.count - (item.closed ? 1 : 0);
    });
    // With under two records, the missing window counts as 1. Otherwise a cut item counts as 1. In
    // both cases a trailing half record adds 1. A prefix ends in one place, so at most one item is
    // cut.
    const std::size_t expected =
        records < 2 ? 1 + (length % DrawRecord::kSize != 0 ? 1 : 0) : (itemCut ? 1 : 0) + (length % DrawRecord::kSize != 0 ? 1 : 0);
    std::ostringstream listing;
    // WriteDrawingInfo returns its count of damaged parts.
    EXPECT_EQ(WriteDrawingInfo(contents, "cut.drw", listing), expected) << length << " bytes:\n" << listing.str();
    const std::string svg = DrawingSvg(contents, *window, "cut.drw");
    // The closing tag shows the SVG is complete even for a cut or empty drawing.
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
  }
}

TEST(ExportReading, IconColoursAreTheNearestOfTheSixteenAndSeeThroughIsBlack) {
  const std::vector<std::pair<Rgb, int>> cases = {
      {{250, 250, 80}, kYellow}, {{100, 100, 100}, kDarkGrey}, {{160, 90, 10}, kBrown},
      {{0, 0, 150}, kBlue},      {{255, 255, 255}, kWhite},    {{120, 0, 0}, kRed},
  };
  // The pixel bytes start as zeros, so every pixel not set below has alpha 0 and is see-through.
  RgbaImage picture{kIconPictureWidth, kIconPictureHeight,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(kIconPictureWidth) * kIconPictureHeight * 4)};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Rgb c = cases[i].first;
    EXPECT_EQ(NearestColour(c.r, c.g, c.b), cases[i].second) << i;
    std::uint8_t* p = &picture.pixels[i * 4];
    // Pixel i gets the case's colour with alpha 255, fully opaque.
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
  }
  // This pixel keeps alpha 0, so it must come back as black, not as white, its nearest colour.
  std::uint8_t* clear = &picture.pixels[cases.size() * 4];
  clear[0] = clear[1] = clear[2] = 255;  // white, but wholly see-through
  // Success is the alternative holding the byte vector; the test stops on anything else.
  auto icon = IconFileFromPicture(picture);
  ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(icon));
  auto back = PictureFromIconFile(std::get<std::vector<std::uint8_t>>(icon));
  ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(back));
  const auto& indices = std::get<std::vector<std::uint8_t>>(back);
  // Each opaque pixel comes back as the index NearestColour chose for it.
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(indices[i], cases[i].second) << i;
  EXPECT_EQ(indices[cases.size()], kBlack);
}

TEST_F(ExportTest, IconsGoToPngAndBackUnchanged) {
  // An icon of the editor's own data files, in its own 160 x 40 picture and back.
  const std::string icon = (fs::path(LINEWORK_BUILD_DIR) / "data" / "file.blk").string();
  // The direction follows the input: an icon file becomes a .png and a PNG becomes a .blk, as the
  // refused cases below require.
  ASSERT_EQ(Export({"--icon", icon, Path("file.png")}).status, 0);
  const auto picture = ReadPng(Path("file.png"));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 160);
  EXPECT_EQ(picture->height, 40);
  ASSERT_EQ(Export({"--icon", Path("file.png"), Path("back.blk")}).status, 0);
  // Icon to PNG and back must reproduce the original icon bytes exactly.
  EXPECT_EQ(test::ReadBytes(Path("back.blk")), test::ReadBytes(icon));
  ASSERT_EQ(Export({"--icon", Path("back.blk"), Path("again.png")}).status, 0);
  // The second PNG equals the first byte for byte, so writing the PNG gives the same bytes each
  // time.
  EXPECT_EQ(test::ReadBytes(Path("again.png")), test::ReadBytes(Path("file.png")));

  // What is not an icon or an icon picture is refused, and nothing is written.
  std::vector<std::uint8_t> wrongFrame = test::IconFile({1, 2, 3, 4});
  wrongFrame[806] = 38;  // the second frame claims 39 x 40 pixels
  test::WriteFile(dir_ / "wrong.blk", wrongFrame);
  // Two entries instead of four give 1612 bytes, half the 3224 the reader expects.
  test::WriteFile(dir_ / "short.blk", test::IconFile({1, 2}));
  // A valid indexed PNG of colour 3 that is the wrong size, 40 x 40.
  ASSERT_TRUE(WriteIndexedPng(Path("square.png"), 40, 40, std::vector<std::uint8_t>(1600, 3)));
  // Status 1 is for unreadable or wrong input files, status 2 for an output name of the wrong
  // kind.
  const std::vector<std::tuple<std::vector<std::string>, int, std::string>> refused = {
      {{"--icon", Path("square.png"), Path("out.blk")}, 1, "square.png: the picture is 40 x 40, not 160 x 40"},
      {{"--icon", Path("short.blk"), Path("out.png")}, 1, "short.blk: not a PNG or an icon file: it holds 1612 bytes, not 3224"},
      {{"--icon", Path("wrong.blk"), Path("out.png")}, 1, "wrong.blk: not a PNG or an icon file: frame 2 is 39 x 40 pixels"},
      {{"--icon", Path("file.png"), Path("out.png")}, 2, "out.png must end in .blk"},
      {{"--icon", icon, Path("out.blk")}, 2, "out.blk must end in .png"},
  };
  for (const auto& [args, status, message] : refused) {
    const test::ExportOutcome run = Export(args);
    EXPECT_EQ(run.status, status) << message;
    EXPECT_TRUE(Has(run.err, message)) << run.err;
    // Only the first line of stderr must be one short line.
    test::ExpectOneShortLine(run.err.substr(0, run.err.find('\n')));
    // Every case uses the same output names, so a file written by any refused run would be caught
    // here.
    EXPECT_FALSE(fs::exists(dir_ / "out.blk") || fs::exists(dir_ / "out.png")) << message;
  }
}

TEST_F(ExportTest, ScaleEnlargesEachPixelToASquareOfItsColour) {
  // Three pixels of three colours in a row; the 16 colours survive exactly.
  ASSERT_TRUE(WriteIndexedPng(Path("small.png"), 3, 1, std::vector<std::uint8_t>{0, 6, 15}));
  ASSERT_EQ(Export({"--scale", "2", Path("small.png"), Path("big.png")}).status, 0);
  // Scale 2 doubles each pixel across and repeats the row. The expected file is written by the
  // same PNG writer, so equal bytes mean equal pixels and equal encoding.
  ASSERT_TRUE(WriteIndexedPng(Path("want.png"), 6, 2, std::vector<std::uint8_t>{0, 0, 6, 6, 15, 15, 0, 0, 6, 6, 15, 15}));
  EXPECT_EQ(test::ReadBytes(Path("big.png")), test::ReadBytes(Path("want.png")));
}

// Each problem is one printable line of at most 100 characters, names that are not
// UTF-8 escaped and long ones shortened in the middle (the tests' own folder is long
// enough for that); bad arguments add "Try --help" and nothing more.
TEST_F(ExportTest, BadArgumentsAndBadFilesGiveOneLineAndNoOutput) {
  const std::string drawing = Drawing("good.drw", Small());
  Records flat = Small();
  flat[1] = *PointRecord(codes::kWindow2, 0.2, 464);  // both x round to 0
  const std::string noWidth = Drawing("flat.drw", flat);
  // A single record ends before the second window record.
  const std::string oneRecord = Drawing("one.drw", Records(1, Small()[0]));
  // A drawing named .svg, given as both input and output, must be refused before anything is
  // written over it.
  const std::string self = Drawing("self.svg", Small());
  const std::string junk = "\xFF\x1B[2J" + std::string(5000, 'z');  // bytes a terminal would act on
  fs::create_directory(dir_ / "taken.png");  // a target that cannot be replaced
  // Status 2 is for unusable arguments, status 1 for files that cannot be read or written. The
  // expected texts for the junk and the 200-character name are only the start and the end of the
  // shortened, escaped names.
  const std::vector<std::tuple<std::vector<std::string>, int, std::string>> cases = {
      {{}, 2, "a drawing and an output file are needed"},
      {{drawing, Path("out.gif")}, 2, "out.gif must end in .png, .svg or .pdf"},
      {{drawing, Path("out.png"), "--window", "1", "2", "3"}, 2, "--window needs four numbers"},
      {{drawing, Path("out.png"), "--window", "1", "2", "x", "4"}, 2, "--window: not a number: x"},
      {{drawing, Path("out.png"), "--window", "1", "2", junk, "4"}, 2, "--window: not a number: \\xFF\\x1B[2Jzz"},
      {{drawing, Path("out.png"), "--window", "5", "0", "5", "100"}, 2, "--window: the corners must round to different"},
      {{"--info"}, 2, "--info takes one drawing"},
      {{"--info", drawing, "--window", "0", "0", "1", "1"}, 2, "--window goes with a picture of a drawing only"},
      {{"--icon", drawing}, 2, "--icon takes an input and an output file"},
      {{"--zoom", drawing, Path("out.png")}, 2, "unknown option --zoom"},
      {{"--zoom" + junk, drawing, Path("out.png")}, 2, "unknown option --zoom\\xFF\\x1B[2Jzz"},
      {{"--scale", "0", drawing, Path("out.png")}, 2, "--scale needs a whole factor from 1 to 16"},
      {{"--scale", "1.5", drawing, Path("out.png")}, 2, "--scale needs a whole factor from 1 to 16"},
      {{"--scale", "2", drawing}, 2, "--scale takes an input and an output picture"},
      {{"--scale", "2", "--info", drawing}, 2, "only one of --info, --icon, --scale and --thumbnail"},
      {{"--scale", "2", drawing, Path("out.png")}, 1, "good.drw: a damaged PNG, or one far too large"},
      {{self, self}, 2, "self.svg is the input itself; it would be replaced"},
      {{Path("missing.drw"), Path("out.png")}, 1, "missing.drw: no such file"},
      {{Path("bad\xFF\x1B[31m.drw"), Path("out.png")}, 1, "bad\\xFF\\x1B[31m.drw: no such file"},
      {{Path(std::string(200, 'n') + ".drw"), Path("out.png")}, 1, "nnn.drw: no such file"},
      {{oneRecord, Path("out.svg")}, 1, "one.drw is not a drawing: it ends before its two window records"},
      {{noWidth, Path("out.png")}, 1, "flat.drw: its window cannot be shown: give --window X1 Y1 X2 Y2"},
      {{drawing, Path("no-such-dir/out.png")}, 1, "no-such-dir/out.png: No such file or directory"},
      {{drawing, Path("taken.png")}, 1, "taken.png: not a file (a folder)"},
  };
  for (const auto& [args, status, message] : cases) {
    const test::ExportOutcome run = Export(args);
    // Attaches the expected message to every failure in this iteration, so a failure names its
    // case.
    SCOPED_TRACE(message);
    EXPECT_EQ(run.status, status);
    EXPECT_EQ(run.out, "");
    const std::string first = run.err.substr(0, run.err.find('\n'));
    // Every problem line starts with the program name.
    EXPECT_TRUE(first.starts_with("linework-export: ")) << run.err;
    EXPECT_TRUE(Has(first, message)) << run.err;
    test::ExpectOneShortLine(first);
    // Arguments that parse but cannot be used: the usage would not help.
    const bool tryHelp = status == 2 && !Has(message, "it would be replaced") && !Has(message, "the corners");
    // Status-1 cases and the hint-free ones must end right after the first line.
    EXPECT_EQ(run.err, first + "\n" + (tryHelp ? std::string(kTryHelp) + "\n" : ""));
  }
  // Only the input drawings, the folder and self.svg may remain, so no failing run left a whole or
  // half output file.
  for (const auto& entry : fs::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name.ends_with(".drw") || name == "taken.png" || name == "self.svg") << name << " was left behind";
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "taken.png"));
  // self.svg still holds the drawing bytes, so the refused run did not replace it.
  EXPECT_EQ(test::ReadBytes(self), test::RecordBytes(Small()));

  const test::ExportOutcome help = Export({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, std::string(kExportUsage) + "\n");
  EXPECT_TRUE(Export({"--version"}).out.starts_with("linework-export ")) << Export({"--version"}).out;

  // A damaged drawing is drawn as the editor draws it, with a word about the damage;
  // names are found as the editor finds them, whatever their letter case.
  Records damaged = Small();
  // The same zero vertex count as in the listing test, which gives 2 damaged parts: the polygon
  // and its orphaned records.
  damaged[7].SetWord(1, 0);
  Drawing("damaged.drw", damaged);
  // The file was written in lower case, and the upper-case name must still find it.
  const test::ExportOutcome run = Export({Path("DAMAGED.DRW"), Path("damaged.svg")});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.err.starts_with("linework-export: ")) << run.err;
  // The warning names the file as it was given, in upper case, and the export still succeeds.
  EXPECT_TRUE(run.err.ends_with("/DAMAGED.DRW: 2 damaged parts, left out or drawn as the editor does\n")) << run.err;
  // The trailing newline is dropped so that only the text itself is checked.
  test::ExpectOneShortLine(run.err.substr(0, run.err.size() - 1));
  EXPECT_TRUE(fs::exists(dir_ / "damaged.svg"));

  // A name that is not UTF-8 is escaped in the listing as well.
  const std::string odd = Drawing("odd\xFF\x1B.drw", Small());
  const test::ExportOutcome info = Export({"--info", odd});
  EXPECT_EQ(info.status, 0);
  // The listing starts with the name as PrintableText escapes it.
  EXPECT_TRUE(info.out.starts_with(PrintableText(odd) + ": 16 records")) << info.out.substr(0, 200);
  // Neither raw byte of the name may reach stdout.
  EXPECT_EQ(info.out.find_first_of("\xFF\x1B"), std::string::npos);
}

}  // namespace
}  // namespace lw
