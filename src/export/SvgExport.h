#pragma once
// A drawing as SVG: the items the redraw draws, as vector shapes in world units.
//
// The viewBox is the world window the editor maps onto its drawing viewport, with
// half a pixel's margin round it (the viewport's edge pixels are centred on the
// window's edges), and the picture's size is the viewport's size in pixels: shown at
// that size, every shape lands where the editor puts it. A window whose y (or x)
// runs the other way than SVG's is mirrored by one transform, so coordinates stay
// as stored. Fill patterns are SVG patterns anchored to the screen's 8 x 8 grid,
// line styles dash arrays stepped as the library steps them, and text is drawn from
// the editor's own glyphs as paths, so no font needs to be installed.

#include <string>
#include <string_view>

#include "document/WorldWindow.h"
#include "document/DrawingReader.h"

namespace lw {

// How wide a fill pattern's tile is. Widened for SVG renderers, some of which size a
// tile's raster by truncating it; exact for the PDF, whose viewers step a tile as
// stated (one widened by a hair is redrawn at 9 pixels and blurs its edge cells).
enum class PatternTiles { kWidened, kExact };

std::string DrawingSvg(const DrawingContents& contents, const WorldWindow& window, std::string_view title,
                       PatternTiles tiles = PatternTiles::kWidened);

}  // namespace lw
