#pragma once
// The exports' pictures set side by side: linework-export run in-process, where a
// picture is lit, and a drawing cut into one drawing per shape, so that a vector
// export can be held against the editor's own picture shape by shape.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "document/DrawingReader.h"
#include "document/DrawRecord.h"
#include "export/ExportCommand.h"
#include "files/png/PngFile.h"
#include "support/DataFixtures.h"

namespace lw::test {

struct ExportOutcome {
  int status;
  std::string out, err;
};

inline ExportOutcome Export(const std::vector<std::string>& args, bool terminal = false) {
  std::ostringstream out, err;
  const int status = ExportMain(args, out, err, terminal);
  return {status, out.str(), err.str()};
}

// Where a picture is not black: anti-aliased edges count once they are a sixth of
// the way to their colour.
struct Extent {
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
  long lit = 0;
};

inline Extent LitExtent(const RgbaImage& image) {
  Extent e;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
      if (std::max({p[0], p[1], p[2]}) <= 40) continue;
      e.x1 = std::min(e.x1, x);
      e.y1 = std::min(e.y1, y);
      e.x2 = std::max(e.x2, x);
      e.y2 = std::max(e.y2, y);
      ++e.lit;
    }
  }
  return e;
}

// A drawing exported in a vector format and drawn back at the viewport's size by
// another program: the picture, or nothing when that program failed.
using RenderVector = std::function<std::optional<RgbaImage>(const std::string& drawing, const std::string& name,
                                                            const std::vector<std::string>& window)>;

// Each shape of the drawing alone (with every attribute record), exported as PNG and
// drawn by `render`: the vector picture must light what the PNG lights, give or take
// the edges that anti-aliasing and the rounding to pixels move (the edge row of a
// sparse pattern can be clear in the PNG and partly covered in the other). Returns
// the number of shapes compared.
inline int ExpectEachShapeWherePngHasIt(const std::filesystem::path& dir, std::span<const std::uint8_t> drawing,
                                        const std::vector<std::string>& window, const RenderVector& render) {
  const DrawingContents contents = ReadDrawingContents(drawing);
  auto records = [&](std::size_t first, std::size_t count) {
    const auto begin = drawing.begin() + static_cast<std::ptrdiff_t>(first * DrawRecord::kSize);
    const std::size_t end = std::min(drawing.size(), (first + count) * DrawRecord::kSize);
    return std::vector<std::uint8_t>(begin, drawing.begin() + static_cast<std::ptrdiff_t>(end));
  };
  int shapes = 0;
  for (const DrawingItem& shape : contents.items) {
    if (!shape.IsShape()) continue;
    ++shapes;
    std::vector<std::uint8_t> alone = records(0, 2);
    for (const DrawingItem& item : contents.items) {
      if (item.IsShape() && item.first != shape.first) continue;
      const auto part = records(item.first, item.count);
      alone.insert(alone.end(), part.begin(), part.end());
    }
    const std::string name = "item" + std::to_string(shape.first);
    const std::string file = (dir / (name + ".drw")).string();
    WriteFile(file, alone);
    std::vector<std::string> png = {file, (dir / (name + ".png")).string()};
    png.insert(png.end(), window.begin(), window.end());
    EXPECT_EQ(Export(png).status, 0);
    const auto fromPng = ReadPng(png[1]);
    const auto fromVector = render(file, name, window);
    if (!fromPng || !fromVector) {
      ADD_FAILURE() << "no picture of record " << shape.first;
      return shapes;
    }
    EXPECT_EQ(fromVector->width, fromPng->width);
    EXPECT_EQ(fromVector->height, fromPng->height);
    const Extent a = LitExtent(*fromPng), b = LitExtent(*fromVector);
    const std::string what = "the " + std::string(KindName(shape.kind)) + " of record " + std::to_string(shape.first);
    EXPECT_EQ(a.lit == 0, b.lit == 0) << what << " shows in one picture only";
    if (a.lit == 0 || b.lit == 0) continue;
    constexpr int kEdge = 4;
    EXPECT_NEAR(a.x1, b.x1, kEdge) << what;
    EXPECT_NEAR(a.y1, b.y1, kEdge) << what;
    EXPECT_NEAR(a.x2, b.x2, kEdge) << what;
    EXPECT_NEAR(a.y2, b.y2, kEdge) << what;
    // Outline or fill, dense pattern or sparse: about as many pixels lit.
    const double ratio = static_cast<double>(b.lit) / static_cast<double>(a.lit);
    EXPECT_TRUE(ratio > 0.6 && ratio < 2.2) << what << ": " << a.lit << " pixels lit, " << b.lit << " in the other";
  }
  return shapes;
}

}  // namespace lw::test
