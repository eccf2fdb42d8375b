#pragma once
// The desktop's picture of the program: one frame of one of our icons, enlarged by a
// whole factor so its pixels stay crisp, on a transparent square.

#include <string>

#include "IconKit.h"

namespace lw::assets {

// Writes an RGBA PNG of `size` x `size` pixels. False when `size` is smaller than an
// icon or the file cannot be written.
bool WriteAppIcon(Graphics& g, IconArt const& art, int size, std::string const& path);

}  // namespace lw::assets
