#pragma once
// The small picture a file manager shows for a drawing: the editor's picture of its
// viewport, fitted into a square.

#include "export/ExportView.h"
#include "files/png/PngFile.h"

namespace lw {

inline constexpr int kMaxThumbnailSize = 4096;

// The picture shrunk (or enlarged) to fit a size x size square with its shape kept,
// centred on a transparent margin. Each pixel is the average colour of the part of the
// picture it covers, so thin lines and sparse patterns fade instead of vanishing.
// `size` runs from 1 to kMaxThumbnailSize.
RgbaImage FitPicture(const ViewportPicture& picture, int size);

}  // namespace lw
