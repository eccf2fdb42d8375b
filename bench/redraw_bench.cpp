// Redrawing a full drawing (every record the file may hold) must stay well ahead of
// a general-purpose 2D library doing the same work. Both sides read the same file
// record by record, map it through the same world window, clip to the same viewport
// and draw every item with its colour, fill pattern and line style: ours into the
// 16-colour framebuffer, cairo into a 640 x 480 RGB24 image without antialiasing.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>

#include "Iterations.h"
#include "OpenDrawing.h"

namespace lw {
namespace {

using bench::kDrawingName;
using LineworkSide = bench::OpenDrawing;

// The same drawing replayed with cairo: one item per head record, as the redraw reads them.
class CairoSide {
 public:
  // Builds everything that stays fixed between redraws: the drawing file from its own data copy, a
  // framebuffer-sized RGB24 surface, a fill source for every pattern and colour, four font faces
  // and unantialiased font options. Redraw then only picks from these. A failed open or surface is
  // reported by Ready(), not here.
  explicit CairoSide(const WorldWindow& window) : window_(window), files_(bench::DrawingDataCopy()) {
    file_ = DrawingFile::Open(files_, kDrawingName);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Framebuffer::kWidth, Framebuffer::kHeight);
    for (int pattern = 0; pattern < kFillPatternCount; ++pattern) {
      for (int colour = 0; colour < 16; ++colour) fills_[pattern][colour] = MakeFill(pattern, colour);
    }
    // Index 0 is bold monospace, used for the title and for any font DrawText does not recognise;
    // 3 is the only italic one.
    static constexpr const char* kFamilies[] = {"monospace", "serif", "sans-serif", "serif"};
    for (int i = 0; i < 4; ++i) {
      faces_[i] = cairo_toy_font_face_create(kFamilies[i], i == 3 ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                             i == 0 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }
    fontOptions_ = cairo_font_options_create();
    cairo_font_options_set_antialias(fontOptions_, CAIRO_ANTIALIAS_NONE);
  }
  // The destructor releases the cairo objects this side owns, so a copy would release them twice.
  CairoSide(const CairoSide&) = delete;
  CairoSide& operator=(const CairoSide&) = delete;

  // cr_ is created and destroyed inside each Redraw, so only the objects built by the constructor
  // are released here; file_ closes through its unique_ptr.
  ~CairoSide() {
    cairo_font_options_destroy(fontOptions_);
    for (auto* face : faces_) cairo_font_face_destroy(face);
    for (auto& row : fills_) {
      for (auto* fill : row) cairo_pattern_destroy(fill);
    }
    cairo_surface_destroy(surface_);
  }

  bool Ready() const { return file_ && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }

  // Each call starts from a black surface, draws the frame and title outside the viewport and then
  // clips to the viewport. Items can therefore never paint over the frame. Returns false when a
  // record is missing in the middle of an item, when a read fails, or when cairo reports an error.
  bool Redraw() {
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr_, fontOptions_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_paint(cr_);
    DrawFrameAndTitle();
    const Rect w = window_.Viewport();
    cairo_rectangle(cr_, w.left, w.top, w.Width(), w.Height());
    cairo_clip(cr_);
    // Colour, pattern, style and thickness carry from record to record. Resetting them makes every
    // iteration start from the same state as the first.
    colour_ = kYellow;
    pattern_ = kSolidFill;
    style_ = kSolidLine;
    thickness_ = kNormalWidth;

    // The first two records are read and not drawn; if either read fails, sound is false and no
    // item is drawn.
    bool sound = file_->Seek(0);
    DrawRecord record;
    for (int i = 0; sound && i < 2; ++i) sound = file_->Read(record) == DrawingFile::ReadResult::kRecord;
    // kEnd finishes the loop with success, and any other non-record result with failure. DrawItem
    // may read the records that follow its head record.
    while (sound) {
      const auto result = file_->Read(record);
      if (result != DrawingFile::ReadResult::kRecord) {
        sound = result == DrawingFile::ReadResult::kEnd;
        break;
      }
      sound = DrawItem(record);
    }
    cairo_surface_flush(surface_);
    // cairo errors stick to the context, so checking once after the last item covers every call
    // made on cr_.
    sound = sound && cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr_);
    return sound;
  }

 private:
  // An opaque 8 x 8 tile anchored at the surface origin, like the framebuffer's fills.
  static cairo_pattern_t* MakeFill(int pattern, int colour) {
    // The solid pattern becomes a plain colour source. Every other pattern becomes an 8 x 8 tile
    // in which bit 7 - x of row y lights pixel x, so a row of 0x80 lights only x = 0. Unlit pixels
    // are black.
    const Rgb rgb = kPalette[static_cast<std::size_t>(colour)];
    if (pattern == kSolidFill) return cairo_pattern_create_rgb(rgb.r / 255.0, rgb.g / 255.0, rgb.b / 255.0);
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
    // Flushing before writing the pixels directly and marking the tile dirty afterwards is how
    // cairo expects direct access to surface data.
    cairo_surface_flush(tile);
    unsigned char* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    // RGB24 keeps red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte is
    // ignored. For example, 255, 85, 85 gives 0xFF5555.
    const std::uint32_t on = (std::uint32_t{rgb.r} << 16) | (std::uint32_t{rgb.g} << 8) | rgb.b;
    for (int y = 0; y < 8; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
      for (int x = 0; x < 8; ++x) row[x] = (FillPatternRow(pattern, y) >> (7 - x)) & 1 ? on : 0;
    }
    cairo_surface_mark_dirty(tile);
    cairo_pattern_t* fill = cairo_pattern_create_for_surface(tile);
    // The pattern holds its own reference to the tile, so dropping this one leaves the tile alive
    // until the pattern is destroyed.
    cairo_surface_destroy(tile);
    // Repeat with nearest filtering tiles the 8 x 8 block from the surface origin without blurring
    // its edges.
    cairo_pattern_set_extend(fill, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(fill, CAIRO_FILTER_NEAREST);
    return fill;
  }

  void SetColour(int colour) {
    // The colour is masked to 0 to 15, so any word read from the file indexes the palette in
    // range; 18 gives 2.
    const Rgb rgb = kPalette[static_cast<std::size_t>(colour & 15)];
    cairo_set_source_rgb(cr_, rgb.r / 255.0, rgb.g / 255.0, rgb.b / 255.0);
  }

  void SetFill() {
    // Pattern numbers from kFillPatternCount up fall back to solid, so the lookup stays inside
    // fills_.
    const int pattern = pattern_ < kFillPatternCount ? pattern_ : kSolidFill;
    cairo_set_source(cr_, fills_[pattern][colour_ & 15]);
  }

  // The line styles' 16-pixel patterns as dashes; ellipses are always drawn solid.
  void SetPen(bool styled) {
    static constexpr double kDotted[] = {2, 2}, kCenter[] = {6, 3, 4, 3}, kDashed[] = {5, 3};
    // A thick pen strokes 3 pixels wide; every other thickness strokes 1.
    cairo_set_line_width(cr_, thickness_ == kThickWidth ? 3 : 1);
    // Unstyled strokes, solid lines and styles beyond kDashedLine clear the dash array.
    if (!styled || style_ == kSolidLine || style_ > kDashedLine) {
      cairo_set_dash(cr_, nullptr, 0, 0);
    } else if (style_ == kDottedLine) {
      cairo_set_dash(cr_, kDotted, 2, 0);
    } else if (style_ == kCenterLine) {
      cairo_set_dash(cr_, kCenter, 4, 0);
    } else {
      cairo_set_dash(cr_, kDashed, 2, 0);
    }
  }

  // Pixel centres, so that one-pixel strokes without antialiasing land on one row.
  void Map(const DrawRecord& point, double& x, double& y) const {
    // The mapped pixel is shifted by half a pixel to its centre: screen pixel (100, 50) becomes
    // (100.5, 50.5).
    const Point s = window_.WorldToScreenLong(point.X(), point.Y());
    x = s.x + 0.5;
    y = s.y + 0.5;
  }

  void DrawFrameAndTitle() {
    const Rect w = window_.Viewport();
    cairo_set_line_width(cr_, 1);
    SetColour(kLightBlue);
    // The title bar is 16 pixels high and ends one pixel above the viewport's top edge, spanning
    // the outer frame's width.
    cairo_rectangle(cr_, w.left - 2, w.top - 17, w.right - w.left + 5, 16);
    cairo_fill(cr_);
    SetColour(kYellow);
    cairo_set_font_face(cr_, faces_[0]);
    cairo_set_font_size(cr_, 8);
    // The title is centred on the assumption of 8 pixels per character: a 10-character name starts
    // 40 pixels left of the centre.
    cairo_move_to(cr_, w.left + (w.right - w.left) / 2 - 4.0 * kDrawingName.size(), w.top - 5);
    cairo_show_text(cr_, std::string(kDrawingName).c_str());
    // show_text leaves a current point. Clearing the path keeps the frame rectangles from being
    // joined to the title.
    cairo_new_path(cr_);
    SetColour(kDarkGrey);
    for (int d = 1; d <= 2; ++d) {
      // Two rectangles, 1 and 2 pixels outside the viewport, are stroked together. The half-pixel
      // offset puts each 1-pixel line on a single row of pixels.
      cairo_rectangle(cr_, w.left - d + 0.5, w.top - d + 0.5, w.right - w.left + 2 * d, w.bottom - w.top + 2 * d);
    }
    cairo_stroke(cr_);
  }

  bool Next(DrawRecord& record) { return file_->Read(record) == DrawingFile::ReadResult::kRecord; }

  // Attribute codes update the carried state before any shape is chosen, so one head record can
  // set a colour and draw with it. Shapes are tried in the order ellipse, box, line, polygon,
  // text, and the first match wins. A record with no shape code only changes the state.
  bool DrawItem(const DrawRecord& head) {
    using namespace codes;
    if (head.HasCode(kColor)) colour_ = head.Word(1);
    if (head.HasCode(kLineStyle)) {
      style_ = head.Word(1);
      thickness_ = head.Word(3);
    }
    if (head.HasCode(kPattern)) pattern_ = head.Word(1);
    if (head.HasCode(kEllipse)) return DrawEllipse(head);
    if (head.HasCode(kBox)) return DrawBox(head);
    if (head.HasCode(kLine)) return DrawLine(head);
    if (head.HasCode(kPolygon)) return DrawPolygon(head);
    if (head.HasCode(kText)) return DrawText(head);
    return true;
  }

  // The head record is the centre, and the next record is a point whose offsets from the centre
  // give the two radii.
  bool DrawEllipse(const DrawRecord& head) {
    DrawRecord second;
    if (!Next(second)) return false;
    double cx, cy, px, py;
    Map(head, cx, cy);
    Map(second, px, py);
    const double rx = std::fabs(px - cx), ry = std::fabs(py - cy);
    SetPen(false);
    // A zero radius would make the scale matrix singular, which puts cairo into an error state.
    // The shape is drawn as a segment instead; for example, rx = 0 gives a vertical line from cy -
    // ry to cy + ry.
    if (rx == 0 || ry == 0) {
      cairo_move_to(cr_, cx - rx, cy - ry);
      cairo_line_to(cr_, cx + rx, cy + ry);
    } else {
      // The path is stored in device space. Restoring before the stroke keeps the unit circle's
      // scale from also scaling the line width.
      cairo_save(cr_);
      cairo_translate(cr_, cx, cy);
      cairo_scale(cr_, rx, ry);
      cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
      cairo_restore(cr_);
    }
    // The filled flag is carried by the second record. fill_preserve keeps the path so the outline
    // is then stroked over the fill in colour_.
    if (second.HasCode(codes::kFilled)) {
      SetFill();
      cairo_fill_preserve(cr_);
    }
    SetColour(colour_);
    cairo_stroke(cr_);
    return true;
  }

  // Corners map to pixel centres. A filled box grows by half a pixel on every side to cover whole
  // pixels: corners at 10.5 and 12.5 give the span 10 to 13, which covers pixels 10, 11 and 12.
  bool DrawBox(const DrawRecord& head) {
    DrawRecord second;
    if (!Next(second)) return false;
    double x1, y1, x2, y2;
    Map(head, x1, y1);
    Map(second, x2, y2);
    const double left = std::min(x1, x2), top = std::min(y1, y2);
    const double w = std::fabs(x2 - x1), h = std::fabs(y2 - y1);
    if (second.HasCode(codes::kFilled)) {
      // Whole pixels, both corners included.
      cairo_rectangle(cr_, left - 0.5, top - 0.5, w + 1, h + 1);
      SetFill();
      cairo_fill(cr_);
    } else {
      cairo_rectangle(cr_, left, top, w, h);
      SetPen(true);
      SetColour(colour_);
      cairo_stroke(cr_);
    }
    return true;
  }

  // The two endpoints come from the head record and the record after it, and the segment is
  // stroked with the styled pen.
  bool DrawLine(const DrawRecord& head) {
    DrawRecord second;
    if (!Next(second)) return false;
    double x1, y1, x2, y2;
    Map(head, x1, y1);
    Map(second, x2, y2);
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    SetPen(true);
    SetColour(colour_);
    cairo_stroke(cr_);
    return true;
  }

  bool DrawPolygon(const DrawRecord& head) {
    // Word 1 gives the vertex count. A count of zero or above kMaxPolygonVertices draws nothing
    // and still returns true.
    const std::uint16_t n = head.Word(1);
    if (n == 0 || n > kMaxPolygonVertices) return true;
    DrawRecord vertex;
    bool filled = false;
    for (std::uint16_t i = 0; i < n; ++i) {
      if (!Next(vertex)) return false;
      // Only the first vertex's record decides whether the polygon is filled.
      if (i == 0) filled = vertex.HasCode(codes::kFilled);
      double x, y;
      Map(vertex, x, y);
      if (i == 0) {
        cairo_move_to(cr_, x, y);
      } else {
        cairo_line_to(cr_, x, y);
      }
    }
    cairo_close_path(cr_);
    if (filled) {
      // Even-odd fill leaves the inside of self-crossing outlines unfilled.
      cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
      SetFill();
      cairo_fill_preserve(cr_);
    }
    SetPen(true);
    SetColour(colour_);
    cairo_stroke(cr_);
    return true;
  }

  bool DrawText(const DrawRecord& head) {
    // Word 1 is the font, word 3 the size and word 6 the character count. A position record
    // follows, then one chunk record per kChunkCapacity characters, rounded up; a count of 0 reads
    // no chunk.
    const std::uint16_t font = head.Word(1), size = head.Word(3), length = head.Word(6);
    if (length > kMaxTextLength) return true;
    DrawRecord position, piece;
    if (!Next(position)) return false;
    std::string text;
    for (std::size_t i = 0; i < length; i += DrawRecord::kChunkCapacity) {
      if (!Next(piece)) return false;
      // Only the characters still owed are taken from each chunk, so the last chunk's unused tail
      // is dropped.
      text.append(piece.Chunk().str(), 0, std::min<std::size_t>(length - i, DrawRecord::kChunkCapacity));
    }
    double x, y;
    Map(position, x, y);
    const int face = font == kTriplexFont ? 1 : font == kSansSerifFont ? 2 : font == kGothicFont ? 3 : 0;
    // The height is 8 pixels per size step, with the size clamped to 1 to 10: size 0 gives 8, size
    // 3 gives 24 and size 12 gives 80.
    const double height = 8.0 * std::clamp<int>(size, 1, 10);
    cairo_set_font_face(cr_, faces_[face]);
    cairo_set_font_size(cr_, height);
    SetColour(colour_);
    // The position is the top of the line; cairo starts at the baseline.
    cairo_move_to(cr_, x - 0.5, y - 0.5 + height * 7 / 8);
    cairo_show_text(cr_, text.c_str());
    // The text leaves a current point, which an arc would join with a line.
    cairo_new_path(cr_);
    return true;
  }

  // The window is held by reference and must outlive this side; BM_RedrawCairo declares its owner
  // first.
  const WorldWindow& window_;
  PosixFileSystem files_;
  std::unique_ptr<DrawingFile> file_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  std::array<std::array<cairo_pattern_t*, 16>, kFillPatternCount> fills_{};
  std::array<cairo_font_face_t*, 4> faces_{};
  cairo_font_options_t* fontOptions_ = nullptr;
  // These carry between records, as DrawItem updates them, and Redraw resets them at the start.
  int colour_ = kYellow, pattern_ = kSolidFill, style_ = kSolidLine, thickness_ = kNormalWidth;
};

// Seconds per redraw of the last Linework run, for the comparison that the cairo run reports.
double lineworkSeconds = 0;

// The wall time from start to now is divided by the iteration count, giving 0 when nothing ran.
// Each call of a benchmark function measures only its own loop.
double SecondsPerIteration(std::chrono::steady_clock::time_point start, benchmark::State& state) {
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return state.iterations() > 0 ? spent.count() / static_cast<double>(state.iterations()) : 0;
}

// Its time is left in lineworkSeconds for BM_RedrawCairo, which is registered after it. If this
// benchmark does not run, the value stays 0 and no ratio is reported.
void BM_RedrawLinework(benchmark::State& state) {
  auto side = std::make_unique<LineworkSide>();
  if (!side->Open()) {
    state.SkipWithError("cannot open the drawing");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!side->drawing.Redraw()) {
      state.SkipWithError("the redraw failed");
      return;
    }
    // Marking the screen's data as used keeps the drawing it received from being treated as dead
    // work.
    benchmark::DoNotOptimize(side->machine.screen.Data());
  }
  lineworkSeconds = SecondsPerIteration(start, state);
  // Items are counted as kMaxRecords per redraw, whatever the file actually holds.
  state.SetItemsProcessed(state.iterations() * Drawing::kMaxRecords);
}
BENCHMARK(BM_RedrawLinework)->Unit(benchmark::kMillisecond)->Apply(bench::IterationsFromEnvironment);

// The same drawing through a zoom window `state.range(0)` world units wide, down to
// the narrowest a zoom allows: most shapes then map far outside the screen and must
// be clipped, not wrapped, without costing more than the whole view does.
void BM_RedrawZoomed(benchmark::State& state) {
  auto side = std::make_unique<LineworkSide>();
  if (!side->Open()) {
    state.SkipWithError("cannot open the drawing");
    return;
  }
  const auto width = static_cast<int>(state.range(0));
  // The height keeps the screen's 464 : 639 proportion, with a floor of 6. Width 64 gives 46;
  // width 6 would give 4, so 6 is used.
  const int height = std::max(6, width * 464 / 639);
  // The window's corner is placed at world (300, 200). A window the drawing refuses skips the run
  // instead of timing the unzoomed view.
  if (!side->drawing.Window().SetMapWindow(300, 200, 300 + width, 200 + height)) {
    state.SkipWithError("the zoom window was refused");
    return;
  }
  for (auto _ : state) {
    if (!side->drawing.Redraw()) {
      state.SkipWithError("the redraw failed");
      return;
    }
    benchmark::DoNotOptimize(side->machine.screen.Data());
  }
  state.SetItemsProcessed(state.iterations() * Drawing::kMaxRecords);
}
BENCHMARK(BM_RedrawZoomed)->Arg(64)->Arg(6)->Unit(benchmark::kMillisecond)->Apply(bench::IterationsFromEnvironment);

void BM_RedrawCairo(benchmark::State& state) {
  // The window exactly as the program brings it into use when it opens the drawing.
  auto program = std::make_unique<LineworkSide>();
  if (!program->Open()) {
    state.SkipWithError("cannot open the drawing");
    return;
  }
  // program is declared first, so the window passed by reference outlives side.
  CairoSide side(program->drawing.Window());
  if (!side.Ready()) {
    state.SkipWithError("cannot set up cairo");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!side.Redraw()) {
      state.SkipWithError("the cairo redraw failed");
      return;
    }
  }
  // Measured the same way as the Linework run, so the two times compare directly.
  const double cairoSeconds = SecondsPerIteration(start, state);
  state.SetItemsProcessed(state.iterations() * Drawing::kMaxRecords);
  // Linework's time as a share of cairo's: below 0.5 is the goal.
  if (lineworkSeconds > 0 && cairoSeconds > 0) state.counters["linework/cairo"] = lineworkSeconds / cairoSeconds;
}
BENCHMARK(BM_RedrawCairo)->Unit(benchmark::kMillisecond)->Apply(bench::IterationsFromEnvironment);

}  // namespace
}  // namespace lw
