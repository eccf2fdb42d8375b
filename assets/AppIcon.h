#pragma once
// The desktop's pictures: of the program, one frame of one of our icons, and of its
// drawing files, a sheet with shapes on it; each enlarged by a whole factor so its
// pixels stay crisp, on a transparent square.

#include <string>

#include "IconKit.h"

namespace lw::assets {

// Writes an RGBA PNG of `size` x `size` pixels. False when `size` is smaller than an
// icon or the file cannot be written.
bool WriteAppIcon(Graphics& g, IconArt const& art, int size, std::string const& path);
// The same for the icon of a drawing file, transparent round the sheet.
bool WriteDrawingFileIcon(Graphics& g, int size, std::string const& path);

}  // namespace lw::assets
