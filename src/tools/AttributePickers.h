#pragma once
// The pickers for the fill pattern, the line style and the drawing colour: a small
// window of swatches over the drawing. One click on a swatch records the choice in
// the drawing and makes it current; SHIFT closes the window without a change. The
// window can be dragged by its title strip while it is open.

#include <cstdint>
#include <span>
#include <string_view>

#include "dialogs/DialogServices.h"
#include "document/Drawing.h"
#include "graphics/Graphics.h"
#include "machine/Clock.h"
#include "machine/Memory.h"
#include "pointer/Screen.h"

namespace lw {

class AttributePickers {
 public:
  // Where every picker opens, whatever the last one was dragged to.
  static constexpr Point kOpen{100, 100};
  static constexpr int kTitleHeight = 17;
  // The save-under buffers: as large as the old machine allowed one block, and the
  // colour picker's exact size.
  static constexpr std::size_t kLargeBackgroundBytes = kLargestBlockBytes;
  static constexpr std::size_t kColorBackgroundBytes = 13182;

  AttributePickers(Graphics& graphics, Clock& clock, Screen& screen, DialogServices& dialogs, Drawing& drawing)
      : graphics_(graphics), clock_(clock), screen_(screen), dialogs_(dialogs), drawing_(drawing) {}

  void PatternPicker();
  void LineStylePicker();
  void ColorPicker();

 private:
  // The swatches of a picker, relative to the window's corner: `columns` columns from
  // `left`, one every `pitch` pixels, in two rows from `top`, one every `rowPitch`;
  // each swatch spans width x height (both ends included).
  struct SwatchGrid {
    int columns, left, pitch, top, rowPitch, width, height;
    int Left(int column) const { return left + pitch * column; }
    int Top(int row) const { return top + rowPitch * row; }
  };
  // A picker window, relative to its corner: it spans 0..width by 0..height, a white
  // body under the title strip (it may stop above the foot: the hint strip covers the
  // rest), the grey hint strip from hintTop to the foot with its text at hintY, the
  // pointer kept above pointerBottom. One table serves the drawing and the picking.
  struct PickerLayout {
    int width, height, bodyHeight, hintTop, hintY, pointerBottom;
    std::string_view title, hint;
    SwatchGrid swatches;
    std::size_t backgroundBytes;
    int TitleX() const { return width / 2; }
  };
  static const PickerLayout kPatternLayout, kLineStyleLayout, kColorLayout;

  // What sets one picker apart: its layout, how it is drawn, what a click picks.
  struct Picker {
    const PickerLayout& layout;
    void (AttributePickers::*draw)();
    // Tests the swatches under the cursor; true once one has been chosen.
    bool (AttributePickers::*pick)();
  };

  void RunPicker(const Picker& picker);
  void WaitForClickOrShift();
  void CloseWindow(std::span<const std::uint8_t> background);

  // --- the windows ---------------------------------------------------------------
  void DrawPatternWindow();
  void DrawLineStyleWindow();
  void DrawColorWindow();
  // The pattern and line style windows: title and hint centred.
  void DrawSwatchWindow(const PickerLayout& layout);
  void DrawBody(int width, int height);
  void DrawTitleStrip(const PickerLayout& layout);
  void DrawHintStrip(const PickerLayout& layout);
  void DrawFrame(int width, int height);
  void DrawHint(const PickerLayout& layout);
  void DrawPatternSwatches();
  void DrawLineStyleSwatches();
  void DrawColorSwatches();

  // --- the choices ---------------------------------------------------------------
  bool PickPattern();
  bool PickLineStyle();
  bool PickColor();
  // The swatch under the cursor, as column + columns * row; column by column from the
  // left, the upper swatch first, so a column shared by two swatches goes to the left
  // one. -1 when none is. With `highlight` the hit swatch is outlined.
  int SwatchUnderCursor(const SwatchGrid& grid, bool highlight);
  // Appends the attribute record; the attribute is set only once the file holds it.
  bool Record(const DrawRecord& record);

  Graphics& graphics_;
  Clock& clock_;
  Screen& screen_;
  DialogServices& dialogs_;
  Drawing& drawing_;
  // The open window's corner, and where its background belongs.
  Point corner_ = kOpen;
  Point savedAt_ = kOpen;
};

}  // namespace lw
