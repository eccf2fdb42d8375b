/*
 * Hands the current attributes to the graphics library, with the fill taking the drawing colour,
 * or sets the neutral black solid settings back.
 */
#include "document/DrawAttributes.h"

namespace lw {

void DrawAttributes::ApplyAttributes(Graphics& graphics) const {
  graphics.SetLineStyle(LineStyle, 0, Thickness);
  graphics.SetColor(Color);
  graphics.SetFillStyle(FillPattern, Color);
}

void ResetDrawState(Graphics& graphics) {
  graphics.SetLineStyle(kSolidLine, 0, kNormalWidth);
  graphics.SetColor(kBlack);
  graphics.SetFillStyle(kSolidFill, kBlack);
}

}  // namespace lw
