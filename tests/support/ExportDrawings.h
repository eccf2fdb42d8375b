#pragma once
// A drawing with every kind of item, in every attribute, laid out in rows that do not
// touch: for the tests of the exports, which compare pictures of it item by item.

#include <cmath>
#include <string_view>
#include <vector>

#include "document/DrawRecord.h"
#include "graphics/Graphics.h"
#include "support/DrawingFixture.h"

namespace lw::test {

inline void AddPoint(std::vector<DrawRecord>& r, std::string_view code, double x, double y) {
  r.push_back(*PointRecord(code, x, y));
}

inline void AddText(std::vector<DrawRecord>& r, int font, int size, double x, double y, std::string_view text) {
  const auto records = TextItem(static_cast<std::uint16_t>(font), kHorizDir, static_cast<std::uint16_t>(size), x, y, text);
  r.insert(r.end(), records->begin(), records->end());
}

// World window (0, 0)-(639, 464), y downwards as on the screen.
inline std::vector<DrawRecord> EveryKindDrawing() {
  std::vector<DrawRecord> r = NewDrawingRecords();
  auto colour = [&](int c) { r.push_back(IntegerRecord(codes::kColor, static_cast<std::uint16_t>(c))); };
  auto style = [&](int s, int thickness) {
    r.push_back(IntegerRecord(codes::kLineStyle, static_cast<std::uint16_t>(s), 0, static_cast<std::uint16_t>(thickness)));
  };
  auto pattern = [&](int p) { r.push_back(IntegerRecord(codes::kPattern, static_cast<std::uint16_t>(p))); };

  // Lines: the four styles thin and thick, and slanted ones.
  for (int s = 0; s < 4; ++s) {
    colour(9 + s);
    style(s, kNormalWidth);
    AddPoint(r, codes::kLine, 20, 20 + 10.0 * s);
    AddPoint(r, codes::kBlank, 300, 20 + 10.0 * s);
    style(s, kThickWidth);
    AddPoint(r, codes::kLine, 330, 20 + 10.0 * s);
    AddPoint(r, codes::kBlank, 620, 20 + 10.0 * s);
  }
  style(kDashedLine, kNormalWidth);
  AddPoint(r, codes::kLine, 20, 70);
  AddPoint(r, codes::kBlank, 200, 100);
  style(kSolidLine, kThickWidth);
  AddPoint(r, codes::kLine, 230, 100);
  AddPoint(r, codes::kBlank, 300, 65);

  // Boxes: outlines in two styles, and a bar in each of the twelve patterns.
  colour(kLightCyan);
  style(kSolidLine, kNormalWidth);
  AddPoint(r, codes::kBox, 330, 65);
  AddPoint(r, codes::kBlank, 460, 100);
  style(kCenterLine, kThickWidth);
  AddPoint(r, codes::kBox, 480, 65);
  AddPoint(r, codes::kBlank, 620, 100);
  for (int p = 0; p < kFillPatternCount; ++p) {
    colour(p == 0 ? kWhite : 1 + p % 15);
    pattern(p);
    AddPoint(r, codes::kBox, 20 + 50.0 * p, 115);
    AddPoint(r, codes::kFilled, 60 + 50.0 * p, 155);
  }

  // Ellipses: outlines thin and thick, filled in patterns, a circle.
  style(kSolidLine, kNormalWidth);
  colour(kYellow);
  AddPoint(r, codes::kEllipse, 70, 205);
  AddPoint(r, codes::kBlank, 120, 230);
  style(kDottedLine, kThickWidth);  // arcs ignore the style but take the thickness
  colour(kLightGreen);
  AddPoint(r, codes::kEllipse, 200, 205);
  AddPoint(r, codes::kBlank, 240, 180);
  style(kSolidLine, kNormalWidth);
  colour(kLightRed);
  pattern(kHatchFill);
  AddPoint(r, codes::kEllipse, 330, 205);
  AddPoint(r, codes::kFilled, 380, 235);
  colour(kLightMagenta);
  pattern(kSolidFill);
  AddPoint(r, codes::kEllipse, 450, 205);
  AddPoint(r, codes::kFilled, 480, 235);
  colour(kBrown);
  pattern(kSlashFill);
  AddPoint(r, codes::kEllipse, 570, 205);
  AddPoint(r, codes::kFilled, 620, 225);

  // Polygons: an outlined star, a filled star whose middle stays empty (even-odd),
  // a filled triangle with a dashed outline.
  auto polygon = [&](std::string_view code, const std::vector<std::pair<double, double>>& points) {
    r.push_back(IntegerRecord(codes::kPolygon, static_cast<std::uint16_t>(points.size())));
    for (auto [x, y] : points) AddPoint(r, code, x, y);
    AddPoint(r, code, points[0].first, points[0].second);
  };
  auto star = [](double cx, double cy, double radius) {
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < 5; ++k) {
      const double a = -1.5707963267948966 + k * 2.5132741228718345;  // every second corner of a pentagon
      points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return points;
  };
  colour(kWhite);
  polygon(codes::kBlank, star(80, 310, 45));
  colour(kLightBlue);
  pattern(kSolidFill);
  polygon(codes::kFilled, star(210, 310, 45));
  colour(kGreen);
  pattern(kInterleaveFill);
  style(kDashedLine, kNormalWidth);
  polygon(codes::kFilled, {{300, 350}, {400, 270}, {420, 350}});
  style(kSolidLine, kThickWidth);
  colour(kCyan);
  polygon(codes::kBlank, {{460, 270}, {620, 280}, {600, 350}, {470, 340}});

  // Text in the four fonts.
  colour(kYellow);
  AddText(r, kDefaultFont, 2, 20, 370, "Font 0");
  colour(kLightGreen);
  AddText(r, kTriplexFont, 3, 170, 365, "Triplex");
  colour(kLightCyan);
  AddText(r, kSansSerifFont, 3, 330, 365, "Sans");
  colour(kWhite);
  AddText(r, kGothicFont, 4, 470, 360, "Gothic");
  colour(kLightRed);
  AddText(r, kDefaultFont, 1, 20, 430, "small text over twelve characters long");
  return r;
}

}  // namespace lw::test
