/*
 * Draws the status panel in screen rows 451 to 479: a light grey band framed in dark grey, a
 * prompt row, and below it an attributes row with swatches of the current fill pattern, colour and
 * line style. ShowAttributes and ShowPrompt restore the graphics state through GraphicsState,
 * while DrawStatusPanel and ClearStatusPanel leave their settings current.
 */
#include "tools/StatusPanel.h"

#include "graphics/GraphicsState.h"

namespace lw {

namespace {

constexpr std::string_view kAttributesLabel = "Fill Pattern       Drawing Color       Line Style ";

}  // namespace

void StatusPanel::UseFullScreen() { graphics_.SetViewPort(0, 0, graphics_.GetMaxX(), graphics_.GetMaxY(), true); }

void StatusPanel::DrawStatusPanel() {
  UseFullScreen();
  graphics_.SetFillStyle(kSolidFill, kLightGrey);
  graphics_.SetLineStyle(kSolidLine, 0, kNormalWidth);
  screen_.MouseBar(0, 452, 639, 479);
  graphics_.SetColor(kDarkGrey);
  screen_.MouseRectangle(0, 452, 639, 479);
  screen_.MouseRectangle(1, 451, 638, 478);
}

void StatusPanel::ShowAttributes() {
  GraphicsState state(graphics_);
  // Clears only the attributes row inside the frame, so the two outline rectangles stay.
  state.FullScreen().Fill(kSolidFill, kLightGrey);
  screen_.MouseBar(2, 465, 637, 477);

  // The fill swatch shows the pattern in white, outlined in black.
  state.Fill(attributes_.FillPattern, kWhite).Color(kBlack);
  screen_.MouseBar(204, 465, 230, 476);
  screen_.MouseRectangle(204, 465, 230, 476);

  state.Text(kDefaultFont, 1, kCenterText, kTopText).Color(kWhite);
  screen_.MouseOutText(300, 468, kAttributesLabel);

  state.Fill(kSolidFill, attributes_.Color);
  screen_.MouseBar(363, 465, 387, 476);
  state.Color(kBlack);
  screen_.MouseRectangle(363, 465, 387, 476);

  // The line swatch is a 25-pixel line in the drawing's style, pattern and thickness.
  state.Line({attributes_.LineStyle, attributes_.LinePattern, attributes_.Thickness}).Color(kWhite);
  screen_.MouseLine(502, 470, 526, 470);
}

void StatusPanel::ShowPrompt(std::string_view text) {
  GraphicsState state(graphics_);
  state.FullScreen().Fill(kSolidFill, kLightGrey);
  // Clears the prompt row, rows 453 to 464, inside the frame; an empty text leaves only this blank
  // row.
  screen_.MouseBar(2, 453, 637, 464);
  state.Text(kDefaultFont, 1, kCenterText, kTopText).Color(kDarkGrey);
  graphics_.OutTextXY(315, 456, text);
}

void StatusPanel::ClearStatusPanel() {
  UseFullScreen();
  graphics_.SetFillStyle(kSolidFill, kBlack);
  // Starts at row 451 to cover the inner frame rectangle, which reaches one row above the panel
  // bar.
  screen_.MouseBar(0, 451, 639, 479);
}

}  // namespace lw
