#pragma once
// Parts of a dialog as the dialog runner must draw them, for comparing with a snap.

#include <string>
#include <vector>

#include "dialogs/DialogServices.h"
#include "graphics/Framebuffer.h"
#include "graphics/Graphics.h"

namespace lw::test {

// A text field as the dialog runner draws it: light blue, white text, and the text
// cursor after it when the field has the focus.
inline Framebuffer TextField(int fieldX, int y, int right, const std::string& text, bool focused) {
  Framebuffer screen;
  Graphics g(screen);
  g.InitGraph();
  g.SetFillStyle(kSolidFill, kLightBlue);
  g.Bar(fieldX, y, right, y + 15);
  g.SetColor(kWhite);
  g.OutTextXY(fieldX + 5, y + 5, text);
  if (focused) {
    const int cx = fieldX + 5 + static_cast<int>(text.size()) * 8;
    g.SetFillStyle(kSolidFill, kLightGrey);
    g.Bar(cx, y + 2, cx + 8, y + 14);
  }
  return screen;
}

struct PlainLine {
  int x, y;
  std::string text;
  int colour = kBlack;
  int size = 1;
};

// PLAIN texts in font 0 on a dialog's white background.
inline Framebuffer PlainTexts(const std::vector<PlainLine>& lines) {
  Framebuffer screen;
  Graphics g(screen);
  g.InitGraph();
  g.SetFillStyle(kSolidFill, kWhite);
  g.Bar(0, 0, 639, 479);
  for (const PlainLine& line : lines) {
    g.SetColor(line.colour);
    g.SetTextStyle(kDefaultFont, kHorizDir, line.size);
    g.OutTextXY(line.x, line.y, line.text);
  }
  return screen;
}

// The message box's title and lines as ShowMessage centres them.
inline Framebuffer MessageTexts(const std::string& title, const std::vector<std::string>& lines) {
  std::vector<PlainLine> texts = {{232, 182, title, kBlue, 2}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    texts.push_back({232, static_cast<int>(212 + 12 * i), DialogServices::CentreLine(lines[i])});
  }
  return PlainTexts(texts);
}

}  // namespace lw::test
