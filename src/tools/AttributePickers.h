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
  static constexpr std::int16_t kOpenX = 100, kOpenY = 100;
  static constexpr std::int16_t kTitleHeight = 17;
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
  // What sets one picker apart: its window, how it is drawn, what a click picks.
  struct Picker {
    std::int16_t width, height;
    std::size_t backgroundBytes;
    void (AttributePickers::*draw)();
    // Tests the swatches under the cursor; true once one has been chosen.
    bool (AttributePickers::*pick)();
  };

  void RunPicker(const Picker& picker);
  void WaitForClickOrShift();
  void CloseWindow(std::span<const std::uint8_t> background);

  // --- the windows ---------------------------------------------------------------
  // The pattern and line style windows: a white body under the title strip, a hint
  // strip from y 110 to the window's foot. The body may stop above the hint strip's foot.
  struct SwatchWindow {
    int width, bodyHeight, height;
    std::string_view title, hint;
  };
  void DrawPatternWindow();
  void DrawLineStyleWindow();
  void DrawColorWindow();
  void DrawSwatchWindow(const SwatchWindow& window);
  void DrawBody(int width, int height);
  void DrawTitleStrip(int width, int titleX, std::string_view title, int mouseRight, int mouseBottom);
  void DrawHintStrip(int width, int top, int bottom);
  void DrawFrame(int width, int height);
  void DrawHint(int hintX, int hintY, std::string_view hint);
  void DrawPatternSwatches();
  void DrawLineStyleSwatches();
  void DrawColorSwatches();

  // --- the choices ---------------------------------------------------------------
  bool PickPattern();
  bool PickLineStyle();
  bool PickColor();
  // True when the cursor is on the swatch (x1, y1)-(x2, y2), relative to the window.
  bool OnSwatch(int x1, int y1, int x2, int y2);
  void Highlight(int x1, int y1, int x2, int y2);
  // Appends the attribute record; the attribute is set only once the file holds it.
  bool Record(const DrawRecord& record);

  Graphics& graphics_;
  Clock& clock_;
  Screen& screen_;
  DialogServices& dialogs_;
  Drawing& drawing_;
  // The open window's corner, and where its background belongs.
  std::int16_t wx_ = kOpenX, wy_ = kOpenY;
  std::int16_t ox_ = kOpenX, oy_ = kOpenY;
};

}  // namespace lw
