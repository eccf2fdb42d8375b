// Writes the seed inputs of the tools and drawing fuzz targets into DIR/tools and
// DIR/drawing: inputs that already reach the late steps (a shape finished and the next
// begun, a picker dragged and clicked, every kind of item and the usual damage), so
// the fuzzer starts from there instead of from a few random bytes.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "document/DrawRecord.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using lw::fuzz::Action;

void Write(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

constexpr int kShortHoldMs = 8, kZoomHoldMs = 52;

// A tools input under construction.
class Hand {
 public:
  explicit Hand(int tool) : bytes_{static_cast<std::uint8_t>(tool)} {}

  Hand& Step(Action action, int pauseMs, int a = 0, int b = 0) {
    const int units = std::min(31, pauseMs / lw::fuzz::kPauseUnitMs);
    bytes_.push_back(static_cast<std::uint8_t>(static_cast<int>(action) | units << 3));
    bytes_.push_back(static_cast<std::uint8_t>(a));
    bytes_.push_back(static_cast<std::uint8_t>(b));
    return *this;
  }
  Hand& Move(int x, int y, int pauseMs = 8) {
    return Step(Action::kMove, pauseMs, x * 256 / lw::fuzz::kScreenWidth, y * 256 / lw::fuzz::kScreenHeight);
  }
  Hand& Click(int x, int y, Action press = Action::kPressLeft, int holdMs = 60) {
    Move(x, y);
    Step(press, holdMs);
    return Step(static_cast<Action>(static_cast<int>(press) + 1), 60);
  }
  // A picker takes an input's buttons held for a few milliseconds only, ZOOMIN for
  // just longer than its rubber band's pause.
  Hand& ShortClick(int x, int y) { return Click(x, y, Action::kPressLeft, kShortHoldMs); }
  Hand& ZoomClick(int x, int y) { return Click(x, y, Action::kPressLeft, kZoomHoldMs); }
  Hand& Key(int index) { return Step(Action::kKey, 8, index); }
  Hand& Shift() { return Step(Action::kShiftDown, 60).Step(Action::kShiftUp, 8); }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

std::vector<Bytes> ToolSeeds() {
  std::vector<Bytes> seeds;
  // Two-point shapes: one placed plainly, one with the right button held, then Shift.
  for (int tool = 0; tool <= 4; ++tool) {
    Hand hand(tool);
    hand.Click(120, 100).Move(200, 160).Move(300, 220).Click(300, 220);
    hand.Click(340, 120).Step(Action::kPressRight, 8).Move(420, 200).Click(420, 200).Step(Action::kReleaseRight, 8);
    hand.Click(100, 300).Move(150, 330).Shift();
    seeds.push_back(hand.bytes());
  }
  // Polygons: three corners and the closing right click, then one given up by Shift.
  for (int tool = 5; tool <= 6; ++tool) {
    Hand hand(tool);
    hand.Click(100, 100).Move(200, 120).Click(200, 120).Move(160, 220).Click(160, 220).Click(120, 200, Action::kPressRight);
    hand.Click(300, 300).Click(360, 320).Shift();
    seeds.push_back(hand.bytes());
  }
  // Text: placed, typed, sized down and up, erased a little, accepted.
  {
    Hand hand(7);
    hand.Click(150, 150).Key(4).Key(5).Key(1).Key(1).Key(0).Key(2).Key(4).Key(3);
    seeds.push_back(hand.bytes());
  }
  // Pickers: a swatch clicked; the window dragged by its title, then a swatch clicked there.
  for (int tool = 8; tool <= 10; ++tool) {
    Hand hand(tool);
    hand.ShortClick(130, 140);
    seeds.push_back(hand.bytes());
    Hand drag(tool);
    drag.Move(150, 108).Step(Action::kPressLeft, 4).Move(250, 200, 4).Move(350, 300, 4).Step(Action::kReleaseLeft, 60);
    drag.ShortClick(380, 340);
    seeds.push_back(drag.bytes());
  }
  // ZOOMIN: a rectangle large enough; and one too small, whose message Enter closes
  // (ZOOMIN ends with it).
  {
    Hand hand(11);
    hand.ZoomClick(100, 100).Move(200, 150).ZoomClick(300, 250);
    seeds.push_back(hand.bytes());
    Hand small(11);
    small.ZoomClick(100, 100).ZoomClick(102, 101).Key(3);
    seeds.push_back(small.bytes());
  }
  return seeds;
}

lw::DrawRecord Point(std::string_view code, double x, double y) { return *lw::PointRecord(code, x, y); }

std::vector<lw::DrawRecord> NewDrawing() {
  return {Point(lw::codes::kWindow, 0, 0), Point(lw::codes::kWindow2, 639, 464),
          lw::IntegerRecord(lw::codes::kColor, 14), lw::IntegerRecord(lw::codes::kPattern, 1, 0, 14),
          lw::IntegerRecord(lw::codes::kLineStyle, 0, 0, 1)};
}

Bytes ToBytes(const std::vector<lw::DrawRecord>& records) {
  Bytes bytes;
  for (const auto& r : records) bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
  return bytes;
}

std::vector<Bytes> DrawingSeeds() {
  using namespace lw::codes;
  std::vector<lw::DrawRecord> all = NewDrawing();
  auto add = [&](std::initializer_list<lw::DrawRecord> records) { all.insert(all.end(), records); };
  add({Point(kLine, 10, 10), Point(kBlank, 600, 400)});
  add({lw::IntegerRecord(kColor, 12), lw::IntegerRecord(kLineStyle, 3, 0, 3), lw::IntegerRecord(kPattern, 7)});
  add({Point(kBox, 100, 100), Point(kBlank, 200, 200), Point(kBox, 120, 300), Point(kFilled, 220, 380)});
  add({Point(kEllipse, 400, 150), Point(kBlank, 480, 200), Point(kEllipse, 500, 350), Point(kFilled, 560, 420)});
  add({lw::IntegerRecord(kPolygon, 3), Point(kFilled, 50, 400), Point(kBlank, 150, 400), Point(kBlank, 100, 300),
       Point(kBlank, 50, 400)});
  add({lw::IntegerRecord(kPolygon, 4), Point(kBlank, 300, 40), Point(kBlank, 340, 40), Point(kBlank, 340, 90),
       Point(kBlank, 300, 90), Point(kBlank, 300, 40)});
  for (std::uint16_t font : {0, 1, 3, 4}) {
    const auto text = lw::TextItem(font, 0, static_cast<std::uint16_t>(font + 1), 200, 100 + 30 * font,
                                   "Linework: thirty-one characters");
    all.insert(all.end(), text->begin(), text->end());
  }
  std::vector<Bytes> seeds = {ToBytes(NewDrawing()), ToBytes(all)};

  // The usual damage: a polygon count of 0 and past 999, a text longer than 255, an
  // item cut short by the end of the file, a half record, an unknown code, a window
  // that cannot be shown.
  auto damaged = [&](std::initializer_list<lw::DrawRecord> records, std::size_t cut = 0) {
    std::vector<lw::DrawRecord> drawing = NewDrawing();
    drawing.insert(drawing.end(), records);
    Bytes bytes = ToBytes(drawing);
    bytes.resize(bytes.size() - cut);
    seeds.push_back(bytes);
  };
  damaged({lw::IntegerRecord(kPolygon, 0), Point(kLine, 1, 1), Point(kBlank, 5, 5)});
  damaged({lw::IntegerRecord(kPolygon, 1000), Point(kBlank, 1, 1), Point(kBlank, 5, 5)});
  damaged({lw::IntegerRecord(kText, 1, 0, 2, 300), Point(kBlank, 10, 10), lw::IntegerRecord("ab", 0x6968)});
  damaged({Point(kEllipse, 300, 200)});
  damaged({Point(kLine, 1, 1), Point(kBlank, 5, 5)}, 7);
  damaged({lw::IntegerRecord("ZZ", 1, 2, 3), Point("??", 3, 4)});
  seeds.push_back(ToBytes({Point(kWindow, 5, 5), Point(kWindow2, 5, 5), Point(kLine, 1, 1), Point(kBlank, 2, 2)}));
  return seeds;
}

void WriteAll(const std::filesystem::path& dir, const std::vector<Bytes>& seeds) {
  std::filesystem::create_directories(dir);
  for (std::size_t i = 0; i < seeds.size(); ++i) Write(dir / ("seed-" + std::to_string(i)), seeds[i]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzz_seeds DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  WriteAll(dir / "tools", ToolSeeds());
  WriteAll(dir / "drawing", DrawingSeeds());
  return 0;
}
