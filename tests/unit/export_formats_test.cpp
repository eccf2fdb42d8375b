// linework-export's PDF, previews and conversion of many drawings: the PDF shows each
// shape where the PNG does and is one page, a preview is a square of the asked size
// holding the whole picture, and a batch goes on past bad inputs and says so.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "export/Thumbnail.h"
#include "graphics/Framebuffer.h"
#include "support/DataFixtures.h"
#include "support/DrawingFixture.h"
#include "support/ExportDrawings.h"
#include "support/ExportPictures.h"
#include "support/ReplayTape.h"

namespace lw {
namespace {

namespace fs = std::filesystem;
using test::Export;

// True when part occurs anywhere in text.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What a command printed, or nothing when it failed.
std::optional<std::string> CommandOutput(const std::string& command) {
  // pclose is the deleter, so the pipe is closed even when this function returns early.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return std::nullopt;
  std::string text;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) text.append(buffer, n);
  // The pipe is released before pclose so the deleter does not close it a second time; a non-zero
  // exit status counts as failure even when output was read.
  if (pclose(pipe.release()) != 0) return std::nullopt;
  return text;
}

// Every drawing the end-to-end tapes leave behind, each tape run in a folder of its own.
std::vector<fs::path> TapeDrawings(const fs::path& dir) {
  std::vector<fs::path> drawings;
  // Each tape is replayed in a folder named after the tape, with a fresh copy of the data, and the
  // replay's result is not checked; the order of tapes follows directory_iterator, which is
  // unspecified.
  for (const auto& tape : fs::directory_iterator(fs::path(LINEWORK_SOURCE_DIR) / "tests/e2e/tapes")) {
    const fs::path run = dir / tape.path().stem();
    fs::create_directories(run);
    fs::copy(LINEWORK_BUILD_DIR "/data", run / "data");
    std::ostringstream out, err;
    test::ReplayTape(run, run / "data", tape.path().filename().string(), out, err);
    for (const auto& file : fs::directory_iterator(run / "data")) {
      std::string extension = file.path().extension().string();
      // The extension is lowercased, so a drawing saved as NONAME.DRW is collected too.
      for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (extension == ".drw") drawings.push_back(file.path());
    }
  }
  return drawings;
}

class ExportFormatsTest : public ::testing::Test {
 protected:
  // Every test in this fixture writes into its own fresh directory.
  ExportFormatsTest() : dir_(test::FreshDirectory("export_formats")) {}

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(ExportFormatsTest, PdfOfEveryTapeDrawingShowsEachShapeWhereThePngDoesOnOneA4Page) {
  const auto drawings = TapeDrawings(dir_ / "tapes");
  ASSERT_GE(drawings.size(), 5u);
  // Drawn back by poppler at the size of the PNG the comparison made first.
  const auto render = [&](const std::string& file, const std::string& name, const std::vector<std::string>&) {
    EXPECT_EQ(Export({file, Path(name + ".pdf"), "--page", "fit"}).status, 0);
    const auto png = ReadPng(Path(name + ".png"));
    if (!png) return std::optional<RgbaImage>();
    const std::string command = "pdftoppm -png -singlefile -scale-to-x " + std::to_string(png->width) +
                                " -scale-to-y " + std::to_string(png->height) + " '" + Path(name + ".pdf") + "' '" +
                                Path(name + "-pdf") + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << "pdftoppm (Debian package poppler-utils) must be installed";
    return ReadPng(Path(name + "-pdf.png"));
  };
  int shapes = 0;
  for (const fs::path& drawing : drawings) {
    SCOPED_TRACE(drawing.string());
    // The helper's return value, a count of shapes, is summed over all drawings.
    shapes += test::ExpectEachShapeWherePngHasIt(dir_, test::ReadBytes(drawing), {}, render);

    // Without --page, the default must be one landscape A4 page: 841.89 by 595.276 points.
    ASSERT_EQ(Export({drawing.string(), Path("page.pdf")}).status, 0);
    const auto info = CommandOutput("pdfinfo '" + Path("page.pdf") + "'");
    ASSERT_TRUE(info) << "pdfinfo (Debian package poppler-utils) must be installed";
    EXPECT_TRUE(Has(*info, "Pages:           1\n")) << *info;
    EXPECT_TRUE(Has(*info, "Page size:       841.89 x 595.276 pts (A4)\n")) << *info;
  }
  EXPECT_GT(shapes, 10);
  // Every pattern, line style, font and shape kind.
  EXPECT_GT(test::ExpectEachShapeWherePngHasIt(dir_, test::RecordBytes(test::EveryKindDrawing()), {}, render), 30);

  // drawings.front() is whichever drawing the unordered directory walk found first.
  ASSERT_EQ(Export({drawings.front().string(), Path("letter.pdf"), "--page", "letter"}).status, 0);
  const auto letter = CommandOutput("pdfinfo '" + Path("letter.pdf") + "'");
  ASSERT_TRUE(letter);
  // Letter is also landscape: 792 by 612 points.
  EXPECT_TRUE(Has(*letter, "Page size:       792 x 612 pts (letter)\n")) << *letter;
}

// Where a preview is not see-through.
test::Extent OpaqueExtent(const RgbaImage& image) {
  // A bounding box of all pixels whose alpha is non-zero, with lit counting them.
  test::Extent e;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Alpha is the fourth byte of each RGBA pixel; in a 4-pixel-wide image, pixel (1, 2) has its
      // alpha at (2 * 4 + 1) * 4 + 3 = 39.
      if (image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] == 0) continue;
      e.x1 = std::min(e.x1, x), e.y1 = std::min(e.y1, y), e.x2 = std::max(e.x2, x), e.y2 = std::max(e.y2, y);
      ++e.lit;
    }
  }
  return e;
}

TEST_F(ExportFormatsTest, ThumbnailerMakesASquareOfTheAskedSizeForEveryTapeDrawing) {
  const auto drawings = TapeDrawings(dir_ / "tapes");
  ASSERT_GE(drawings.size(), 5u);
  for (const fs::path& drawing : drawings) {
    ASSERT_EQ(Export({drawing.string(), Path("whole.png")}).status, 0);
    const auto whole = ReadPng(Path("whole.png"));
    ASSERT_TRUE(whole);
    for (const int size : {32, 128, 256, 1024}) {
      const std::string what = drawing.string() + " at " + std::to_string(size);
      const auto run = Export({"--thumbnail", std::to_string(size), drawing.string(), Path("preview.png")});
      ASSERT_EQ(run.status, 0) << what << ": " << run.err;
      const auto preview = ReadPng(Path("preview.png"));
      ASSERT_TRUE(preview) << what;
      EXPECT_EQ(preview->width, size) << what;
      EXPECT_EQ(preview->height, size) << what;
      // The whole picture, as large as fits, centred, with its shape kept.
      const test::Extent e = OpaqueExtent(*preview);
      const int w = e.x2 - e.x1 + 1, h = e.y2 - e.y1 + 1;
      // The picture must fill the preview along its longer side.
      EXPECT_EQ(std::max(w, h), size) << what;
      // The tolerance allows a pixel of rounding on the shorter side; for a 128 by 93 picture it
      // is 2 / 93, about 0.02.
      EXPECT_NEAR(static_cast<double>(w) / h, static_cast<double>(whole->width) / whole->height, 2.0 / std::min(w, h))
          << what;
      // Centred: the clear margin on the left matches the one on the right to within a pixel, and
      // likewise top and bottom.
      EXPECT_NEAR(e.x1, size - 1 - e.x2, 1) << what;
      EXPECT_NEAR(e.y1, size - 1 - e.y2, 1) << what;
    }
  }
}

TEST(ThumbnailPicture, EachPixelIsTheAverageOfWhatItCoversAndTheMarginIsClear) {
  // Four columns: black, white, then two red; two rows.
  const ViewportPicture picture{4, 2, {kBlack, kWhite, kRed, kRed, kBlack, kWhite, kRed, kRed}};
  struct Case {
    int size;
    int top;                          // transparent rows above the picture
    std::vector<std::uint32_t> row;   // the first row of the picture, 0xRRGGBB
  };
  // Fitting the 4 by 2 picture into size by size leaves a margin of (size - height) / 2 rows above
  // it: 1 at size 4, 2 at size 8. At size 1 the red channel is (0 + 255 + 170 + 170) / 4 = 148.75,
  // rounded to 0x95.
  const Case cases[] = {
      {4, 1, {0x000000, 0xFFFFFF, 0xAA0000, 0xAA0000}},  // as it is, a row of margin above and below
      {2, 0, {0x808080, 0xAA0000}},                      // halved: black and white make grey
      {1, 0, {0x954040}},                                // all four columns in one pixel
      {8, 2, {0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF, 0xAA0000, 0xAA0000, 0xAA0000, 0xAA0000}},
  };
  for (const Case& c : cases) {
    const RgbaImage fitted = FitPicture(picture, c.size);
    ASSERT_EQ(fitted.width, c.size);
    ASSERT_EQ(fitted.height, c.size);
    // Margin rows must be fully transparent.
    for (int y = 0; y < c.top; ++y) {
      for (int x = 0; x < c.size; ++x) {
        EXPECT_EQ(fitted.pixels[(static_cast<std::size_t>(y) * c.size + x) * 4 + 3], 0) << c.size << ": " << x << "," << y;
      }
    }
    for (int x = 0; x < c.size; ++x) {
      const std::uint8_t* p = &fitted.pixels[(static_cast<std::size_t>(c.top) * c.size + x) * 4];
      // Rebuilds 0xRRGGBB from the first three bytes so the result compares with the table.
      const std::uint32_t rgb = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
      EXPECT_EQ(rgb, c.row[static_cast<std::size_t>(x)]) << c.size << ": column " << x;
      EXPECT_EQ(p[3], 255) << c.size << ": column " << x;
    }
  }
}

TEST_F(ExportFormatsTest, BatchConvertsTheGoodInputsAndNamesEachBadOne) {
  auto damaged = test::NewDrawingRecords();
  // A polygon record with a count of 0, which the exporter warns about but still converts.
  damaged.push_back(IntegerRecord(codes::kPolygon, 0));  // a polygon of no vertices
  test::WriteFile(dir_ / "good.drw", test::RecordBytes(test::NewDrawingRecords()));
  test::WriteFile(dir_ / "damaged.drw", test::RecordBytes(damaged));
  // Two bytes, too short to be a drawing; missing.drw is never created.
  test::WriteFile(dir_ / "short.drw", std::string("WD"));
  fs::create_directory(dir_ / "folder.drw");
  struct Input {
    std::string name;
    bool converted;
    std::string says;  // on the error stream
  };
  const std::vector<Input> inputs = {
      {"good.drw", true, ""},
      {"damaged.drw", true, "damaged.drw: 1 damaged part, left out or drawn as the editor does"},
      {"short.drw", false, "short.drw is not a drawing"},
      {"missing.drw", false, "missing.drw: no such file"},
      {"folder.drw", false, "folder.drw: not a file"},
  };
  // Every combination of format and terminal writes to its own output folder, so outputs from one
  // run cannot satisfy another's checks.
  for (const std::string format : {"png", "svg", "pdf"}) {
    for (const bool terminal : {false, true}) {
      const fs::path out = dir_ / (format + (terminal ? "-terminal" : ""));
      std::vector<std::string> args = {"--to", out.string(), "--format", format};
      for (const Input& input : inputs) args.push_back(Path(input.name));
      const auto run = Export(args, terminal);
      const std::string what = format + (terminal ? " on a terminal" : "");
      EXPECT_EQ(run.status, 1) << what;
      EXPECT_EQ(run.out, "2 of 5 drawings converted to " + format + " in " + out.string() + ", 3 failed\n") << what;
      std::size_t failures = 0;
      // Moving one past each match stops the same occurrence being counted twice; the damaged
      // drawing's warning matches neither phrase.
      for (std::size_t at = 0; (at = run.err.find("linework-export: cannot read", at)) != std::string::npos; ++at) ++failures;
      for (std::size_t at = 0; (at = run.err.find("is not a drawing", at)) != std::string::npos; ++at) ++failures;
      EXPECT_EQ(failures, 3u) << what << ":\n" << run.err;
      for (const Input& input : inputs) {
        const fs::path output = out / (fs::path(input.name).stem().string() + "." + format);
        // Output names come from the input's stem plus the format.
        EXPECT_EQ(fs::exists(output), input.converted) << what << ": " << output;
        if (!input.says.empty()) {
          EXPECT_TRUE(Has(run.err, input.says)) << what << ": " << input.says << " in\n" << run.err;
        }
      }
      // Progress only on a terminal: the count and the name, each written over the last.
      EXPECT_EQ(Has(run.err, "\r[5/5] " + Path("folder.drw")), terminal) << what << ":\n" << run.err;
      // Off a terminal, no carriage return may appear anywhere on the error stream.
      EXPECT_EQ(Has(run.err, "\r"), terminal) << what;
    }
  }

  // Two inputs of the same name would make one output: the second is refused.
  fs::create_directory(dir_ / "other");
  fs::copy(dir_ / "good.drw", dir_ / "other/good.drw");
  const auto twice = Export({"--to", Path("twice"), "--format", "svg", Path("good.drw"), Path("other/good.drw")});
  EXPECT_EQ(twice.status, 1);
  // good.svg is already made from the first input, so the second is counted as a failure.
  EXPECT_TRUE(Has(twice.err, "good.drw: good.svg already comes from ")) << twice.err;
  EXPECT_TRUE(twice.err.ends_with("/good.drw\n")) << twice.err;
  EXPECT_EQ(twice.out, "1 of 2 drawings converted to svg in " + Path("twice") + ", 1 failed\n");

  const auto allGood = Export({"--to", Path("fine"), "--format", "pdf", Path("good.drw")});
  EXPECT_EQ(allGood.status, 0) << allGood.err;
  // With no failures, the summary uses the singular "drawing", has no failed count, and nothing is
  // written to the error stream.
  EXPECT_EQ(allGood.out, "1 of 1 drawing converted to pdf in " + Path("fine") + "\n");
  EXPECT_EQ(allGood.err, "");
}

TEST_F(ExportFormatsTest, NewOptionsRefuseWhatTheyCannotDo) {
  test::WriteFile(dir_ / "good.drw", test::RecordBytes(test::NewDrawingRecords()));
  const std::string drawing = Path("good.drw");
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{drawing, Path("out.svg"), "--page", "a4"}, "--page goes with a PDF only"},
      {{drawing, Path("out.pdf"), "--page", "a3"}, "--page needs a4, letter or fit"},
      {{"--format", "pdf", drawing, Path("out.pdf")}, "--format goes with --to DIR"},
      {{"--to", Path("out"), drawing}, "--to needs --format png, svg or pdf"},
      {{"--to", Path("out"), "--format", "gif", drawing}, "--format needs png, svg or pdf"},
      {{"--to", Path("out"), "--format", "png"}, "--to needs at least one drawing"},
      {{"--to", Path("out"), "--format", "png", "--info", drawing}, "--page, --format and --to go with pictures of drawings only"},
      {{"--thumbnail", "0", drawing, Path("out.png")}, "--thumbnail needs a whole size from 1 to 4096"},
      {{"--thumbnail", "5000", drawing, Path("out.png")}, "--thumbnail needs a whole size from 1 to 4096"},
      {{"--thumbnail", "64", drawing, Path("out.svg")}, "out.svg must end in .png"},
      {{"--thumbnail", "64", drawing}, "--thumbnail takes a size, a drawing and an output picture"},
      {{"--thumbnail", "64", "--page", "fit", drawing, Path("out.png")}, "--thumbnail takes no other option"},
  };
  for (const auto& [args, message] : cases) {
    const auto run = Export(args);
    // Usage mistakes exit with 2, unlike the 1 of a batch with failures.
    EXPECT_EQ(run.status, 2) << message;
    // Only the first line of the error stream is searched, so the message must come first.
    EXPECT_TRUE(Has(run.err.substr(0, run.err.find('\n')), message)) << message << " in: " << run.err;
  }
  // A refused command must create no output folder or file.
  EXPECT_FALSE(fs::exists(dir_ / "out"));
  EXPECT_FALSE(fs::exists(dir_ / "out.png") || fs::exists(dir_ / "out.pdf") || fs::exists(dir_ / "out.svg"));
}

}  // namespace
}  // namespace lw
