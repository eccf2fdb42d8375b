#pragma once
// A full drawing for benchmarks and memory measurements: exactly as many records as a
// drawing file may hold, mixing every kind of item with varied sizes, the same for
// the same seed. Mostly inside the world window (0,0)-(639,464); a few shapes reach
// past its edges so the clipping is exercised too.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/Drawing.h"
#include "document/DrawingFile.h"
#include "document/DrawRecord.h"
#include "files/FileSystem.h"
#include "files/SafeWrite.h"
#include "graphics/Graphics.h"

namespace lw::bench {

inline constexpr double kWorldX2 = 639, kWorldY2 = 464;

class DrawingGenerator {
 public:
  explicit DrawingGenerator(std::uint32_t seed) : random_(seed) {}

  std::vector<DrawRecord> Generate() {
    records_.clear();
    Add(Point(codes::kWindow, 0, 0));
    Add(Point(codes::kWindow2, kWorldX2, kWorldY2));
    Add(IntegerRecord(codes::kColor, kYellow));
    Add(IntegerRecord(codes::kPattern, kSolidFill, 0, kYellow));
    Add(IntegerRecord(codes::kLineStyle, kSolidLine, 0, kNormalWidth));
    std::vector<DrawRecord> item;
    while (records_.size() < Drawing::kMaxRecords) {
      const std::size_t room = Drawing::kMaxRecords - records_.size();
      item.clear();
      NextItem(item);
      // The last few records: whatever still fits.
      if (item.size() > room) {
        item.clear();
        if (room >= 2) {
          LineItem(item);
        } else {
          item.push_back(IntegerRecord(codes::kColor, Int(0, 15)));
        }
      }
      for (const DrawRecord& record : item) Add(record);
    }
    return records_;
  }

 private:
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

  static DrawRecord Point(std::string_view code, double x, double y) { return *PointRecord(code, x, y); }
  void Add(const DrawRecord& record) { records_.push_back(record); }

  // Mostly small shapes, some medium, a few spanning most of the window.
  double Extent() {
    const int kind = Int(0, 99);
    if (kind < 60) return Real(2, 25);
    if (kind < 90) return Real(25, 120);
    return Real(120, 400);
  }

  // A point for a shape of half-size `reach`: inside the window, or now and then on
  // its border so the shape crosses it.
  void Anchor(double reach, double& x, double& y) {
    if (Chance(0.03)) {
      x = Chance(0.5) ? Real(-reach, reach) : kWorldX2 + Real(-reach, reach);
      y = Real(-reach, kWorldY2 + reach);
      return;
    }
    x = Real(0, kWorldX2);
    y = Real(0, kWorldY2);
  }

  void Clamp(double& x, double& y) {
    x = std::clamp(x, -40.0, kWorldX2 + 40.0);
    y = std::clamp(y, -40.0, kWorldY2 + 40.0);
  }

  void LineItem(std::vector<DrawRecord>& item) {
    double x, y;
    const double extent = Extent();
    Anchor(extent, x, y);
    const double angle = Real(0, 6.283185307179586);
    item.push_back(Point(codes::kLine, x, y));
    item.push_back(Point(codes::kBlank, x + extent * std::cos(angle), y + extent * std::sin(angle)));
  }

  void NextItem(std::vector<DrawRecord>& item) {
    const int kind = Int(0, 99);
    const std::string_view filled = Chance(0.45) ? codes::kFilled : codes::kBlank;
    if (kind < 8) {
      item.push_back(IntegerRecord(codes::kColor, Int(0, 15)));
    } else if (kind < 14) {
      item.push_back(IntegerRecord(codes::kPattern, Int(0, kFillPatternCount - 1), 0, Int(0, 15)));
    } else if (kind < 19) {
      item.push_back(IntegerRecord(codes::kLineStyle, Int(0, 3), 0, Chance(0.3) ? kThickWidth : kNormalWidth));
    } else if (kind < 36) {
      double x, y;
      const double rx = Extent() / 2, ry = Chance(0.2) ? rx : Extent() / 2;
      Anchor(std::max(rx, ry), x, y);
      item.push_back(Point(codes::kEllipse, x, y));
      item.push_back(Point(filled, x + (Chance(0.5) ? rx : -rx), y + (Chance(0.5) ? ry : -ry)));
    } else if (kind < 54) {
      double x, y;
      const double w = Extent(), h = Extent();
      Anchor(std::max(w, h) / 2, x, y);
      item.push_back(Point(codes::kBox, x - w / 2, y - h / 2));
      item.push_back(Point(filled, x + w / 2, y + h / 2));
    } else if (kind < 68) {
      LineItem(item);
    } else if (kind < 83) {
      PolygonItem(item, filled);
    } else {
      TextItemRecords(item);
    }
  }

  // A star-shaped outline around a centre; one in four takes its corners in random
  // order and crosses itself.
  void PolygonItem(std::vector<DrawRecord>& item, std::string_view code) {
    const int n = Chance(0.5) ? Int(3, 8) : Int(9, 30);
    const double reach = Extent() / 2;
    double cx, cy;
    Anchor(reach, cx, cy);
    std::vector<double> angles(static_cast<std::size_t>(n));
    for (double& a : angles) a = Real(0, 6.283185307179586);
    if (!Chance(0.25)) std::sort(angles.begin(), angles.end());
    item.push_back(IntegerRecord(codes::kPolygon, static_cast<std::uint16_t>(n)));
    for (int i = 0; i <= n; ++i) {
      const double a = angles[static_cast<std::size_t>(i % n)];
      const double r = reach * (i % n == 0 ? 1.0 : Real(0.3, 1.0));
      double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
      Clamp(x, y);
      if (i == n) {  // closes on the first corner
        item.push_back(item[1]);
        break;
      }
      item.push_back(Point(code, x, y));
    }
  }

  void TextItemRecords(std::vector<DrawRecord>& item) {
    static constexpr std::uint16_t kFonts[] = {kDefaultFont, kTriplexFont, kSansSerifFont, kGothicFont};
    const std::uint16_t font = kFonts[Int(0, 3)];
    // Mostly the sizes labels use, now and then a heading.
    const auto size = static_cast<std::uint16_t>(Chance(0.8) ? Int(1, 4) : Int(5, 10));
    std::string text(static_cast<std::size_t>(Int(1, 40)), ' ');
    for (char& c : text) c = Chance(0.15) ? ' ' : static_cast<char>(Int('!', '~'));
    double x, y;
    Anchor(60, x, y);
    const auto records = TextItem(font, kHorizDir, size, x, y, text);
    item.insert(item.end(), records->begin(), records->end());
  }

  std::mt19937 random_;
  std::vector<DrawRecord> records_;
};

inline std::vector<DrawRecord> GenerateDrawing(std::uint32_t seed = 1987) { return DrawingGenerator(seed).Generate(); }

// Writes the records through the program's own file code.
inline bool WriteDrawing(FileSystem& files, std::string_view name, std::span<const DrawRecord> records) {
  std::vector<std::uint8_t> bytes;
  for (const DrawRecord& record : records) bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
  auto file = ReplaceFile(files, name, "~lw", [&](File& to) { return to.Write(bytes); });
  return file && file->Close();
}

}  // namespace lw::bench
