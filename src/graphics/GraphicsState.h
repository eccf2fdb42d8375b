#pragma once
// Drawing settings changed for one step and put back when the step ends: the
// viewport, colour, fill, line style, write mode and text settings as they were.
// Putting the viewport back moves the current position to its origin, as setting it
// always does.

#include "graphics/Graphics.h"

namespace lw {

class GraphicsState {
 public:
  explicit GraphicsState(Graphics& graphics)
      : graphics_(graphics),
        view_(graphics.GetViewSettings()),
        color_(graphics.GetColor()),
        fill_(graphics.GetFillSettings()),
        line_(graphics.GetLineSettings()),
        writeMode_(graphics.GetWriteMode()),
        text_(graphics.GetTextSettings()) {}
  GraphicsState(GraphicsState const&) = delete;
  GraphicsState& operator=(GraphicsState const&) = delete;

  ~GraphicsState() {
    graphics_.SetTextJustify(text_.horiz, text_.vert);
    graphics_.SetTextStyle(text_.font, text_.direction, text_.charSize);
    graphics_.SetViewPort(view_.x1, view_.y1, view_.x2, view_.y2, view_.clip);
    graphics_.SetFillStyle(fill_.pattern, fill_.color);
    graphics_.SetColor(color_);
    graphics_.SetLineStyle(line_.style, line_.pattern, line_.thickness);
    graphics_.SetWriteMode(writeMode_);
  }

  // The settings for the step, chained: state.Color(kWhite).Line(kDottedLine).Xor().
  GraphicsState& FullScreen() {
    graphics_.SetViewPort(0, 0, graphics_.GetMaxX(), graphics_.GetMaxY(), true);
    return *this;
  }
  GraphicsState& Color(int color) {
    graphics_.SetColor(color);
    return *this;
  }
  GraphicsState& Fill(int pattern, int color) {
    graphics_.SetFillStyle(pattern, color);
    return *this;
  }
  GraphicsState& Line(int style, int thickness = kNormalWidth) {
    graphics_.SetLineStyle(style, 0, thickness);
    return *this;
  }
  GraphicsState& Line(LineSettings const& line) {
    graphics_.SetLineStyle(line.style, line.pattern, line.thickness);
    return *this;
  }
  GraphicsState& Xor() {
    graphics_.SetWriteMode(kXorPut);
    return *this;
  }
  GraphicsState& Text(int font, int charSize, int horiz, int vert) {
    graphics_.SetTextStyle(font, kHorizDir, charSize);
    graphics_.SetTextJustify(horiz, vert);
    return *this;
  }

 private:
  Graphics& graphics_;
  ViewPortSettings view_;
  int color_;
  FillSettings fill_;
  LineSettings line_;
  int writeMode_;
  TextSettings text_;
};

}  // namespace lw
