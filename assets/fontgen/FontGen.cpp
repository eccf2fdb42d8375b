// fontgen: turns Debian's console font (PSF1 with a Unicode table) and three Hershey
// fonts (.jhf) into the C++ tables of graphics/private/FontTables.h.
//
//   fontgen CONSOLE.psf[.gz] TRIPLEX.jhf SANSSERIF.jhf GOTHIC.jhf OUT.cpp
//
// Runs at build time, so the repository holds no font data of its own.

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/CodePage437.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using BitmapGlyph = std::array<std::uint8_t, 8>;

// --- reading files -------------------------------------------------------------

// gzread passes uncompressed files through unchanged, so either form is accepted.
Bytes ReadMaybeGzipped(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot open " + path);
  Bytes bytes;
  std::array<std::uint8_t, 16384> chunk{};
  int got = 0;
  while ((got = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
  gzclose(file);
  if (got < 0) throw std::runtime_error("cannot decompress " + path);
  return bytes;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// --- the console font (PSF1) --------------------------------------------------------

struct ConsoleFont {
  std::vector<BitmapGlyph> glyphs;
  std::map<char32_t, int> glyphOf;  // Unicode character -> glyph index
};

constexpr std::uint8_t kPsf1Magic0 = 0x36, kPsf1Magic1 = 0x04;
constexpr std::uint8_t kPsf1Mode512 = 0x01, kPsf1ModeHasTable = 0x02 | 0x04;
constexpr std::uint16_t kPsf1Separator = 0xFFFF, kPsf1StartSequence = 0xFFFE;

std::uint16_t Le16(const Bytes& b, std::size_t at) {
  if (at + 1 >= b.size()) throw std::runtime_error("PSF Unicode table cut short");
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// The Unicode table lists, per glyph, the single characters it shows, then
// (after 0xFFFE) combining sequences, which we do not need; 0xFFFF ends the glyph.
void ReadPsf1UnicodeTable(const Bytes& b, std::size_t at, ConsoleFont& font) {
  for (int glyph = 0; glyph < static_cast<int>(font.glyphs.size()); ++glyph) {
    bool inSequence = false;
    for (;; at += 2) {
      std::uint16_t value = Le16(b, at);
      if (value == kPsf1Separator) break;
      if (value == kPsf1StartSequence) inSequence = true;
      if (!inSequence) font.glyphOf.emplace(value, glyph);  // the first glyph listed wins
    }
    at += 2;
  }
}

ConsoleFont ParsePsf1(const Bytes& b) {
  if (b.size() < 4 || b[0] != kPsf1Magic0 || b[1] != kPsf1Magic1) throw std::runtime_error("not a PSF1 font");
  const std::uint8_t mode = b[2];
  if (b[3] != 8) throw std::runtime_error("the console font must be 8 pixels high");
  if ((mode & kPsf1ModeHasTable) == 0) throw std::runtime_error("the console font has no Unicode table");
  const std::size_t count = (mode & kPsf1Mode512) != 0 ? 512 : 256;
  if (b.size() < 4 + count * 8) throw std::runtime_error("PSF glyphs cut short");
  ConsoleFont font;
  font.glyphs.resize(count);
  for (std::size_t g = 0; g < count; ++g) std::copy_n(b.begin() + static_cast<long>(4 + g * 8), 8, font.glyphs[g].begin());
  ReadPsf1UnicodeTable(b, 4 + count * 8, font);
  return font;
}

struct BitmapTable {
  std::array<BitmapGlyph, 256> glyphs{};
  std::vector<int> drawnHere;  // codes whose character the console font lacks
  int baseline = 7;
};

BitmapGlyph FromPicture(const std::array<const char*, 8>& picture) {
  BitmapGlyph glyph{};
  for (std::size_t row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      if (picture[row][column] == '#') glyph[row] = static_cast<std::uint8_t>(glyph[row] | (0x80 >> column));
    }
  }
  return glyph;
}

// The few code-page-437 characters Uni2-VGA8 has no glyph for, drawn in its style.
// Code 0 (NUL) stays blank.
std::optional<BitmapGlyph> DrawnHere(int code) {
  using Picture = std::array<const char*, 8>;
  static const std::map<int, Picture> kPictures{
      {16, {"#.......", "###.....", "#####...", "#######.", "#####...", "###.....", "#.......", "........"}},
      {17, {"......#.", "....###.", "..#####.", "#######.", "..#####.", "....###.", "......#.", "........"}},
      {158, {"###.....", "#..#..#.", "#..#.###", "###...#.", "#.....#.", "#.....#.", "#......#", "........"}},
      {169, {"........", "........", "........", "#######.", "##......", "##......", "........", "........"}},
      {236, {"........", "........", ".##.##..", "#..#..#.", "#..#..#.", ".##.##..", "........", "........"}},
      {239, {"........", "..###...", ".##.##..", "##...##.", "##...##.", "##...##.", "##...##.", "........"}},
      {240, {"........", ".######.", "........", ".######.", "........", ".######.", "........", "........"}},
  };
  auto found = kPictures.find(code);
  if (found == kPictures.end()) return std::nullopt;
  return FromPicture(found->second);
}

BitmapTable BuildBitmapTable(const ConsoleFont& font) {
  BitmapTable table;
  for (int code = 0; code < 256; ++code) {
    auto& glyph = table.glyphs[static_cast<std::size_t>(code)];
    auto found = font.glyphOf.find(lw::Cp437ToUnicode(static_cast<std::uint8_t>(code)));
    if (found != font.glyphOf.end()) {
      glyph = font.glyphs[static_cast<std::size_t>(found->second)];
    } else if (auto drawn = DrawnHere(code)) {
      glyph = *drawn;
      table.drawnHere.push_back(code);
    }
  }
  // The baseline lies under the lowest row of 'H'.
  const BitmapGlyph& h = table.glyphs['H'];
  for (int row = 0; row < 8; ++row) {
    if (h[static_cast<std::size_t>(row)] != 0) table.baseline = row + 1;
  }
  return table;
}

// --- Hershey fonts (.jhf) -----------------------------------------------------------

struct Point {
  int x, y;
};

struct HersheyGlyph {
  int left = 0, right = 0;
  std::vector<std::vector<Point>> strokes;
};

constexpr int kFirstHersheyCode = 32;
constexpr int kLastHersheyCode = 126;  // the record after '~' is not a code-page-437 character
constexpr char kHersheyOrigin = 'R';
constexpr int kCountColumn = 5, kCountWidth = 3, kDataColumn = 8;

// A record: columns 0-4 a number, 5-7 the count of coordinate pairs (the bounds
// pair included), then the pairs; a long record continues on the next lines.
std::vector<std::string> SplitRecords(const std::vector<std::string>& lines) {
  std::vector<std::string> records;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find_first_not_of(' ') == std::string::npos) continue;
    if (lines[i].size() < kDataColumn) throw std::runtime_error("short Hershey record");
    const std::size_t pairs = std::stoul(lines[i].substr(kCountColumn, kCountWidth));
    std::string data = lines[i].substr(kDataColumn);
    while (data.size() < 2 * pairs && i + 1 < lines.size()) data += lines[++i];
    if (data.size() < 2 * pairs) throw std::runtime_error("Hershey record cut short");
    records.push_back(data.substr(0, 2 * pairs));
  }
  return records;
}

HersheyGlyph ParseRecord(const std::string& data) {
  HersheyGlyph glyph;
  glyph.left = data[0] - kHersheyOrigin;
  glyph.right = data[1] - kHersheyOrigin;
  glyph.strokes.emplace_back();
  for (std::size_t i = 2; i + 1 < data.size(); i += 2) {
    if (data[i] == ' ' && data[i + 1] == kHersheyOrigin) {
      glyph.strokes.emplace_back();  // pen up
      continue;
    }
    glyph.strokes.back().push_back({data[i] - kHersheyOrigin, data[i + 1] - kHersheyOrigin});
  }
  std::erase_if(glyph.strokes, [](const auto& stroke) { return stroke.empty(); });
  return glyph;
}

// A few records carry bounds that do not hold their strokes (triplex 'J' has
// left == right); widen them to the strokes plus a small side bearing.
void RepairBounds(HersheyGlyph& glyph) {
  constexpr int kBearing = 2;
  for (const auto& stroke : glyph.strokes) {
    for (Point p : stroke) {
      glyph.left = std::min(glyph.left, p.x - kBearing);
      glyph.right = std::max(glyph.right, p.x + kBearing);
    }
  }
}

std::vector<HersheyGlyph> ParseJhf(const std::string& path) {
  std::vector<std::string> records = SplitRecords(ReadLines(path));
  const std::size_t needed = kLastHersheyCode - kFirstHersheyCode + 1;
  if (records.size() < needed) throw std::runtime_error(path + ": fewer glyphs than printable ASCII");
  std::vector<HersheyGlyph> glyphs;
  for (std::size_t i = 0; i < needed; ++i) {
    glyphs.push_back(ParseRecord(records[i]));
    RepairBounds(glyphs.back());
  }
  return glyphs;
}

// The printable ASCII character a stroked font shows for a code-page-437 code that
// is not composed: the code itself, the nearest letter (Æ as A, ß as s), a
// look-alike for a few signs, else '?'.
char StrokedStandIn(std::uint8_t code) {
  const char32_t u = lw::Cp437ToUnicode(code);
  if (u >= kFirstHersheyCode && u <= kLastHersheyCode) return static_cast<char>(u);
  // U+00C0 .. U+00FF; '?' where no letter fits.
  static constexpr char kLatin1Letters[] = "AAAAAAACEEEEIIIIDNOOOOO?OUUUUY?saaaaaaaceeeeiiiidnooooo?ouuuuy?y";
  if (u >= 0xC0 && u <= 0xFF) return kLatin1Letters[u - 0xC0];
  static const std::map<char32_t, char> kOthers{
      {0x00A0, ' '}, {0x00A1, '!'}, {0x00BF, '?'}, {0x00AB, '<'}, {0x00BB, '>'}, {0x00A2, 'c'},
      {0x00A5, 'Y'}, {0x0192, 'f'}, {0x00AA, 'a'}, {0x00BA, 'o'}, {0x00B7, '.'}, {0x2219, '.'},
      {0x00B5, 'u'}, {0x2022, '.'}, {0x2500, '-'}, {0x2502, '|'}, {0x2261, '='},
  };
  auto found = kOthers.find(u);
  return found != kOthers.end() ? found->second : '?';
}

// --- accented letters ----------------------------------------------------------------

// The Hershey fonts have no accented letters: they are composed here as the base
// letter with its accent stroked above it (below, for the cedilla), so the screen,
// TextWidth and the SVG export, which all read the same glyph tables, agree on them.

enum class Accent { kGrave, kAcute, kCircumflex, kTilde, kDiaeresis, kRing, kCedilla };

struct Composition {
  char base;
  Accent accent;
};

// The accented letters of Latin-1 (U+00C0 .. U+00FF), where code page 437 takes its
// own from: the base letter, and the accent as ` ' ^ ~ : o , ('.' not composed).
std::optional<Composition> Decompose(char32_t u) {
  static constexpr std::string_view kBases = "AAAAAA.CEEEEIIII.NOOOOO..UUUUY..aaaaaa.ceeeeiiii.nooooo..uuuuy.y";
  static constexpr std::string_view kAccents = "`'^~:o.,`'^:`'^:.~`'^~:..`'^:'..`'^~:o.,`'^:`'^:.~`'^~:..`'^:'.:";
  static_assert(kBases.size() == 64 && kAccents.size() == 64);
  if (u < 0xC0 || u > 0xFF || kBases[u - 0xC0] == '.') return std::nullopt;
  static const std::map<char, Accent> kMarks{{'`', Accent::kGrave},     {'\'', Accent::kAcute},
                                             {'^', Accent::kCircumflex}, {'~', Accent::kTilde},
                                             {':', Accent::kDiaeresis},  {'o', Accent::kRing},
                                             {',', Accent::kCedilla}};
  return Composition{kBases[u - 0xC0], kMarks.at(kAccents[u - 0xC0])};
}

// Heights of a font, in its units (y grows downwards).
struct FontLines {
  int top = 0;       // the highest point of any glyph
  int capTop = 0;    // the top of 'H'
  int xTop = 0;      // the top of 'x'
  int baseline = 0;  // the bottom of 'H'
};

// The rows an accent takes: over a capital, between the font's top and the capital;
// over a small letter, at the height of the capitals, clear of the letter.
struct Band {
  int top, bottom;
};

Band AccentBand(const FontLines& lines, bool capital) {
  if (capital) return {lines.top, lines.capTop - 1};
  return {lines.capTop, std::min(lines.capTop + 4, lines.xTop - 3)};
}

// Accent strokes on a grid 4 units high (0 the band's top, 4 its bottom), x from the
// letter's centre line; a dot is a small diamond, drawn at its true size.
using Shape = std::vector<std::vector<Point>>;

Shape AccentShape(Accent accent, int dotSpacing) {
  auto dot = [](int x) { return std::vector<Point>{{x, 1}, {x + 1, 2}, {x, 3}, {x - 1, 2}, {x, 1}}; };
  switch (accent) {
    case Accent::kGrave: return {{{-2, 0}, {1, 4}}};
    case Accent::kAcute: return {{{2, 0}, {-1, 4}}};
    case Accent::kCircumflex: return {{{-3, 4}, {0, 0}, {3, 4}}};
    case Accent::kTilde: return {{{-4, 3}, {-3, 1}, {-1, 1}, {1, 3}, {3, 3}, {4, 1}}};
    case Accent::kDiaeresis: return {dot(-dotSpacing), dot(dotSpacing)};
    case Accent::kRing: return {{{-1, 0}, {1, 0}, {2, 1}, {2, 3}, {1, 4}, {-1, 4}, {-2, 3}, {-2, 1}, {-1, 0}}};
    case Accent::kCedilla: return {{{0, 0}, {0, 2}, {2, 3}, {2, 4}, {1, 5}, {-2, 5}}};
  }
  return {};
}

// The centre line of a glyph's strokes.
int CentreOf(const HersheyGlyph& glyph) {
  int left = std::numeric_limits<int>::max(), right = std::numeric_limits<int>::min();
  for (const auto& stroke : glyph.strokes) {
    for (Point p : stroke) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
  }
  return (left + right) / 2;
}

HersheyGlyph Compose(const std::vector<HersheyGlyph>& ascii, Composition c, const FontLines& lines, bool heavy) {
  HersheyGlyph glyph = ascii[static_cast<std::size_t>(c.base - kFirstHersheyCode)];
  if (c.base == 'i') {
    // The accent takes the place of the dot.
    std::erase_if(glyph.strokes, [&](const auto& stroke) {
      return std::all_of(stroke.begin(), stroke.end(), [&](Point p) { return p.y < lines.xTop; });
    });
  }
  const int centre = CentreOf(glyph);
  const bool capital = c.base >= 'A' && c.base <= 'Z';
  const Band band = AccentBand(lines, capital);
  const int dotSpacing = std::clamp((glyph.right - glyph.left) / 2 - 2, 1, 3);
  // Kept inside the letter's cell, so the letter keeps its width.
  auto place = [&](Point p, int shift) {
    const int x = std::clamp(centre + p.x + shift, glyph.left + 1, glyph.right - 1);
    if (c.accent == Accent::kCedilla) return Point{x, lines.baseline + p.y};
    return Point{x, band.top + (p.y * (band.bottom - band.top) + 2) / 4};
  };
  const bool thickened = heavy && c.accent != Accent::kDiaeresis && c.accent != Accent::kRing;
  for (const auto& stroke : AccentShape(c.accent, dotSpacing)) {
    for (int shift = 0; shift <= (thickened ? 1 : 0); ++shift) {
      glyph.strokes.emplace_back();
      for (Point p : stroke) glyph.strokes.back().push_back(place(p, shift));
    }
  }
  return glyph;
}

int TopOf(const HersheyGlyph& glyph) {
  int top = std::numeric_limits<int>::max();
  for (const auto& stroke : glyph.strokes) {
    for (Point p : stroke) top = std::min(top, p.y);
  }
  return top;
}

// --- writing the tables -------------------------------------------------------------

void WriteBitmapFont(std::ostream& out, const BitmapTable& table) {
  out << "// Codes the console font has no character for, drawn by fontgen:";
  for (int code : table.drawnHere) out << ' ' << code;
  out << "\nconst std::array<BitmapGlyph, 256> kBitmapGlyphs{{\n";
  for (int code = 0; code < 256; ++code) {
    out << "    {{";
    for (int row = 0; row < 8; ++row) {
      out << (row ? ", " : "") << static_cast<int>(table.glyphs[static_cast<std::size_t>(code)][static_cast<std::size_t>(row)]);
    }
    out << "}},  // " << code << '\n';
  }
  out << "}};\nconst int kBitmapBaseline = " << table.baseline << ";\n\n";
}

struct Extent {
  int top = 0, bottom = 0;
};

Extent VerticalExtent(const std::vector<HersheyGlyph>& glyphs) {
  Extent e{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  for (const auto& glyph : glyphs) {
    for (const auto& stroke : glyph.strokes) {
      for (Point p : stroke) {
        e.top = std::min(e.top, p.y);
        e.bottom = std::max(e.bottom, p.y);
      }
    }
  }
  return e;
}

int Baseline(const std::vector<HersheyGlyph>& glyphs) {
  int bottom = std::numeric_limits<int>::min();
  for (const auto& stroke : glyphs['H' - kFirstHersheyCode].strokes) {
    for (Point p : stroke) bottom = std::max(bottom, p.y);
  }
  return bottom;
}

// A stroked font as the tables hold it: the printable ASCII glyphs, then the composed
// accented letters, and for every code the glyph it shows.
struct StrokedFont {
  std::vector<HersheyGlyph> glyphs;
  std::array<int, 256> glyphOfCode{};
  Extent extent;  // of the ASCII glyphs: the accents keep within it
  int baseline = 0;
};

StrokedFont BuildStrokedFont(std::vector<HersheyGlyph> ascii, bool heavy) {
  StrokedFont font;
  font.extent = VerticalExtent(ascii);
  font.baseline = Baseline(ascii);
  const FontLines lines{font.extent.top, TopOf(ascii['H' - kFirstHersheyCode]),
                        TopOf(ascii['x' - kFirstHersheyCode]), font.baseline};
  font.glyphs = ascii;
  for (int code = 0; code < 256; ++code) {
    const auto composition = Decompose(lw::Cp437ToUnicode(static_cast<std::uint8_t>(code)));
    if (composition) {
      font.glyphOfCode[static_cast<std::size_t>(code)] = static_cast<int>(font.glyphs.size());
      font.glyphs.push_back(Compose(ascii, *composition, lines, heavy));
    } else {
      font.glyphOfCode[static_cast<std::size_t>(code)] = StrokedStandIn(static_cast<std::uint8_t>(code)) - kFirstHersheyCode;
    }
  }
  if (font.glyphs.size() > 256) throw std::runtime_error("more glyphs than the code table can index");
  return font;
}

void WriteStrokedFont(std::ostream& out, const std::string& name, const StrokedFont& font) {
  std::ostringstream points, ends, entries;
  int pointCount = 0, strokeCount = 0;
  for (const auto& glyph : font.glyphs) {
    const int firstPoint = pointCount, firstStroke = strokeCount;
    int inGlyph = 0;
    for (const auto& stroke : glyph.strokes) {
      for (Point p : stroke) points << '{' << p.x << ',' << p.y << "},";
      inGlyph += static_cast<int>(stroke.size());
      ends << inGlyph << ',';
    }
    points << '\n';
    ends << '\n';
    pointCount += inGlyph;
    strokeCount += static_cast<int>(glyph.strokes.size());
    entries << "    {" << glyph.left << ", " << glyph.right << ", " << firstPoint << ", " << inGlyph << ", "
            << firstStroke << ", " << glyph.strokes.size() << "},\n";
  }
  out << "namespace {\nconstexpr GlyphPoint k" << name << "Points[] = {\n"
      << points.str() << "};\nconstexpr std::uint16_t k" << name << "StrokeEnds[] = {\n"
      << ends.str() << "};\nconstexpr GlyphEntry k" << name << "Glyphs[] = {\n"
      << entries.str() << "};\n}  // namespace\n\n";

  out << "const StrokedFontTable k" << name << "{k" << name << "Points, k" << name << "StrokeEnds, k" << name
      << "Glyphs,\n    {{";
  for (int code = 0; code < 256; ++code) {
    out << (code ? (code % 16 ? ", " : ",\n      ") : "") << font.glyphOfCode[static_cast<std::size_t>(code)];
  }
  out << "}},\n    " << font.extent.top << ", " << font.extent.bottom << ", " << font.baseline << "};\n\n";
}

void WriteFile(const std::string& path, const std::string& text) {
  // Written whole or not at all, so a failed run leaves no half file behind.
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) throw std::runtime_error("cannot write " + temporary);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot write " + path);
}

int Run(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: fontgen CONSOLE.psf[.gz] TRIPLEX.jhf SANSSERIF.jhf GOTHIC.jhf OUT.cpp\n");
    return 2;
  }
  const BitmapTable bitmap = BuildBitmapTable(ParsePsf1(ReadMaybeGzipped(argv[1])));
  std::ostringstream out;
  out << "// Generated by fontgen from " << argv[1] << ", " << argv[2] << ", " << argv[3] << " and " << argv[4]
      << ". Do not edit.\n#include \"graphics/private/FontTables.h\"\n\nnamespace lw::font_tables {\n\n";
  WriteBitmapFont(out, bitmap);
  // Triplex and gothic draw with doubled strokes; their accents are doubled too.
  WriteStrokedFont(out, "Triplex", BuildStrokedFont(ParseJhf(argv[2]), true));
  WriteStrokedFont(out, "SansSerif", BuildStrokedFont(ParseJhf(argv[3]), false));
  WriteStrokedFont(out, "Gothic", BuildStrokedFont(ParseJhf(argv[4]), true));
  out << "}  // namespace lw::font_tables\n";
  WriteFile(argv[5], out.str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fontgen: %s\n", e.what());
    return 1;
  }
}
