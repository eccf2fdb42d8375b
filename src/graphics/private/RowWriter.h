#pragma once
// Where every drawing call's pixels go. A primitive works out its rows and spans in
// absolute pixels and hands them here; the clip rectangle and the write mode live
// only here, so each store is written once for copy, pattern and XOR.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/Geometry.h"
#include "graphics/Framebuffer.h"

namespace lw {

// XOR figures mark each pixel they invert, so a pixel two edges share is inverted once
// and the figure drawn twice vanishes; Forget clears the marks for the next figure.
class XorMarks {
 public:
  // Before the first mark.
  void Prepare() {
    if (mask_.empty()) mask_.assign(static_cast<std::size_t>(Framebuffer::kWidth) * Framebuffer::kHeight, 0);
  }
  // True the first time a figure reaches the pixel.
  bool Mark(std::uint32_t index) {
    if (mask_[index] != 0) return false;
    mask_[index] = 1;
    touched_.push_back(index);
    return true;
  }
  void Forget() {
    for (const std::uint32_t index : touched_) mask_[index] = 0;
    touched_.clear();
  }

 private:
  std::vector<std::uint8_t> mask_;  // one byte per screen pixel, made on the first XOR
  std::vector<std::uint32_t> touched_;
};

class RowWriter {
 public:
  // Rows of Framebuffer::kWidth pixels: the screen's, or a scratch cell a glyph is
  // drawn into. With marks, stores invert (XOR); without, they copy.
  RowWriter(std::uint8_t* pixels, Rect clip, XorMarks* marks = nullptr)
      : pixels_(pixels), clip_(clip), marks_(marks) {
    if (marks_ != nullptr) marks_->Prepare();
  }

  Rect const& Clip() const { return clip_; }
  bool Xor() const { return marks_ != nullptr; }

  // --- unchecked: the caller has clipped (index = y * width + x) --------------
  void At(long long index, std::uint8_t color) const {
    if (marks_ == nullptr) {
      pixels_[index] = color;
    } else if (marks_->Mark(static_cast<std::uint32_t>(index))) {
      pixels_[index] ^= color;
    }
  }
  std::uint8_t* Row(long long y) const { return pixels_ + y * Framebuffer::kWidth; }
  // Runs walk(store) with store(index, color) made for the write mode once, so a
  // walk's loop neither tests the mode nor reloads the pixel pointer after a store.
  template <typename Walk>
  void WithStore(Walk const& walk) const {
    std::uint8_t* const pixels = pixels_;
    if (marks_ == nullptr) {
      walk([pixels](long long index, std::uint8_t color) { pixels[index] = color; });
      return;
    }
    XorMarks* const marks = marks_;
    walk([pixels, marks](long long index, std::uint8_t color) {
      if (marks->Mark(static_cast<std::uint32_t>(index))) pixels[index] ^= color;
    });
  }

  // --- clipped -----------------------------------------------------------------
  void Pixel(long long x, long long y, std::uint8_t color) const {
    if (clip_.Contains(x, y)) At(y * Framebuffer::kWidth + x, color);
  }

  // A copy-mode pixel (text's): no write-mode branch to keep a glyph loop's values
  // out of registers.
  void CopyPixel(long long x, long long y, std::uint8_t color) const {
    if (clip_.Contains(x, y)) pixels_[y * Framebuffer::kWidth + x] = color;
  }

  // A solid run x1..x2 of row y.
  void Span(long long x1, long long x2, long long y, std::uint8_t color) const {
    if (!Clipped(x1, x2, y)) return;
    if (marks_ != nullptr) return XorSpan(x1, x2, y, color);
    std::memset(Row(y) + x1, color, static_cast<std::size_t>(x2 - x1 + 1));
  }

  // A copy-mode rectangle x1..x2 by y1..y2 (text's): clipped once, then one run a
  // row, so the small blocks of a bitmap glyph cost little more than their stores.
  void CopyBlock(long long x1, long long y1, long long x2, long long y2, std::uint8_t color) const {
    x1 = std::max<long long>(x1, clip_.left);
    x2 = std::min<long long>(x2, clip_.right);
    y1 = std::max<long long>(y1, clip_.top);
    y2 = std::min<long long>(y2, clip_.bottom);
    if (x1 > x2 || y1 > y2) return;
    const auto width = static_cast<std::size_t>(x2 - x1 + 1);
    for (std::uint8_t* row = Row(y1) + x1; y1 <= y2; ++y1, row += Framebuffer::kWidth) std::memset(row, color, width);
  }

  // The pixels of x1..x2 in row y that `keep(x)` accepts.
  template <typename Keep>
  void SpanWhere(long long x1, long long x2, long long y, std::uint8_t color, Keep const& keep) const {
    if (!Clipped(x1, x2, y)) return;
    for (long long x = x1; x <= x2; ++x) {
      if (keep(x)) At(y * Framebuffer::kWidth + x, color);
    }
  }

  // An opaque run of an 8-pixel pattern row (bit 7 leftmost, anchored to the screen's
  // columns): set bits take the colour, clear bits colour 0. Copy mode.
  void PatternSpan(long long x1, long long x2, long long y, std::uint8_t bits, std::uint8_t color) const {
    if (!Clipped(x1, x2, y)) return;
    std::uint8_t* row = Row(y);
    if (bits == 0x00 || bits == 0xFF) {
      std::memset(row + x1, bits == 0 ? 0 : color, static_cast<std::size_t>(x2 - x1 + 1));
      return;
    }
    std::array<std::uint8_t, 8> cell{};
    for (int k = 0; k < 8; ++k) cell[static_cast<std::size_t>(k)] = ((bits >> (7 - k)) & 1) != 0 ? color : 0;
    long long x = x1;
    for (; x <= x2 && (x & 7) != 0; ++x) row[x] = cell[static_cast<std::size_t>(x & 7)];
    for (; x + 7 <= x2; x += 8) std::memcpy(row + x, cell.data(), cell.size());
    for (; x <= x2; ++x) row[x] = cell[static_cast<std::size_t>(x & 7)];
  }

  // Pixels whose first one lands at (x, y), copied as far as the clip allows.
  void CopyRow(long long x, long long y, const std::uint8_t* from, long long count) const {
    long long x1 = x, x2 = x + count - 1;
    if (!Clipped(x1, x2, y)) return;
    std::memcpy(Row(y) + x1, from + (x1 - x), static_cast<std::size_t>(x2 - x1 + 1));
  }

 private:
  void XorSpan(long long x1, long long x2, long long y, std::uint8_t color) const {
    for (long long x = x1; x <= x2; ++x) At(y * Framebuffer::kWidth + x, color);
  }
  // Narrows x1..x2 to the clip; false when nothing of row y shows.
  bool Clipped(long long& x1, long long& x2, long long y) const {
    if (y < clip_.top || y > clip_.bottom) return false;
    x1 = std::max<long long>(x1, clip_.left);
    x2 = std::min<long long>(x2, clip_.right);
    return x1 <= x2;
  }

  std::uint8_t* pixels_;
  Rect clip_;
  XorMarks* marks_;
};

}  // namespace lw
