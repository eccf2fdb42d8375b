#pragma once
// Where the parts of a dialog window and of its controls lie, from the point each is
// placed at (all ends included): the drawing and the hit tests both take them from here.

#include "base/Geometry.h"
#include "graphics/ImageBlock.h"

namespace lw::dialog_layout {

// The animated icon sits kIconMargin inside the window's corner, framed one pixel
// outside its square; a pointer within kIconNear of it is hidden while a frame is put.
inline constexpr int kIconMargin = 10;
inline constexpr int kIconNear = 16;
inline Rect IconFrame(int ix, int iy) { return {ix - 1, iy - 1, ix + kIconSide, iy + kIconSide}; }
inline Rect NearIcon(int ix, int iy) {
  return {ix - kIconNear, iy - kIconNear, ix + kIconSide + kIconNear, iy + kIconSide + kIconNear};
}

// The help strip runs up from the window's foot by kHelpStrip, its text kHelpText
// above the foot.
inline constexpr int kHelpStrip = 14;
inline constexpr int kHelpText = 11;

inline Rect ButtonBox(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

// A toggle's square, its cross corner to corner.
inline constexpr int kToggleSide = 10;
inline Rect ToggleBox(int x, int y) { return {x, y, x + kToggleSide, y + kToggleSide}; }

// A text box's field starts kFieldGap after its label (labelWidth wide) and shows
// `visible` characters of 8 pixels between margins; a click finds it counting 10
// pixels a character, so the field is hit over a width of its own.
inline constexpr int kFieldGap = 5;
inline constexpr int kFieldHeight = 15;
inline Rect TextField(int x, int y, int labelWidth, int visible) {
  return {x + labelWidth + kFieldGap, y, x + labelWidth + visible * 8 + 20, y + kFieldHeight};
}
inline Rect TextFieldHit(int x, int y, int labelWidth, int visible) {
  return {x + labelWidth + kFieldGap, y, x + labelWidth + visible * 10 + kFieldGap, y + kFieldHeight};
}

}  // namespace lw::dialog_layout
