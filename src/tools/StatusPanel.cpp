#include "tools/StatusPanel.h"

#include "platform/GraphicsState.h"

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
  const GraphicsState saved(graphics_);
  UseFullScreen();
  graphics_.SetFillStyle(kSolidFill, kLightGrey);
  screen_.MouseBar(2, 465, 637, 477);

  graphics_.SetFillStyle(attributes_.FillPattern, kWhite);
  graphics_.SetColor(kBlack);
  screen_.MouseBar(204, 465, 230, 476);
  screen_.MouseRectangle(204, 465, 230, 476);

  graphics_.SetTextStyle(kDefaultFont, kHorizDir, 1);
  graphics_.SetColor(kWhite);
  graphics_.SetTextJustify(kCenterText, kTopText);
  screen_.MouseOutText(300, 468, kAttributesLabel);

  graphics_.SetFillStyle(kSolidFill, attributes_.Color);
  screen_.MouseBar(363, 465, 387, 476);
  graphics_.SetColor(kBlack);
  screen_.MouseRectangle(363, 465, 387, 476);

  graphics_.SetLineStyle(attributes_.LineStyle, attributes_.LinePattern, attributes_.Thickness);
  graphics_.SetColor(kWhite);
  screen_.MouseLine(502, 470, 526, 470);
}

void StatusPanel::ShowPrompt(std::string_view text) {
  const GraphicsState saved(graphics_);
  UseFullScreen();
  graphics_.SetFillStyle(kSolidFill, kLightGrey);
  screen_.MouseBar(2, 453, 637, 464);
  graphics_.SetTextStyle(kDefaultFont, kHorizDir, 1);
  graphics_.SetColor(kDarkGrey);
  graphics_.SetTextJustify(kCenterText, kTopText);
  graphics_.OutTextXY(315, 456, text);
}

void StatusPanel::ClearStatusPanel() {
  UseFullScreen();
  graphics_.SetFillStyle(kSolidFill, kBlack);
  screen_.MouseBar(0, 451, 639, 479);
}

}  // namespace lw
