#pragma once
// Pictures for people: contact sheets of every icon, the menus as the program will
// show them, and the opening screen with its animated icons. Not part of the
// program's data.

#include <string>

#include "graphics/Graphics.h"

namespace lw::assets {

// Writes icons-1.png, icons-2.png, ... (every frame of every icon, enlarged),
// menu-1.png ... menu-5.png (each menu window from `menusFile` over a drawing
// screen) and opening-1.png, opening-3.png (the opening screen with the icons at
// frames 1 and 3) into `directory`. False when a file cannot be written or read.
bool WritePreviews(Graphics& g, std::string const& menusFile, std::string const& directory);

}  // namespace lw::assets
