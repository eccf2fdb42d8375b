#pragma once
// Drawing helpers shared by the icon pictures. Every icon frame is drawn on a white
// 40 x 40 canvas whose top-left pixel is (0, 0) of the current viewport.

#include <initializer_list>
#include <span>
#include <string_view>

#include "graphics/Graphics.h"
#include "graphics/ImageBlock.h"

namespace lw::assets {

inline constexpr double kPi = 3.14159265358979323846;

// One icon file: its name and the picture of each frame (0 = the frame shown when
// the menus do not animate).
struct IconArt {
  std::string_view fileName;
  void (*draw)(Graphics& g, int frame);
};

std::span<const IconArt> FileIcons();       // the FILE menu, the main menu's File and the bin
std::span<const IconArt> ShapeIcons();      // the DRAW menu's shape tools
std::span<const IconArt> AttributeIcons();  // pattern, colour and line style pickers
std::span<const IconArt> ViewIcons();       // EDIT, VIEW and the main menu's Draw and View

// --- pens and fills ----------------------------------------------------------
void UsePen(Graphics& g, int colour, int thickness = kNormalWidth, int style = kSolidLine);
void Segment(Graphics& g, Point a, Point b, int colour, int thickness = kNormalWidth);
// A filled polygon with a one-pixel outline; the first point need not be repeated.
void Shape(Graphics& g, std::initializer_list<Point> points, int fill, int outline);
void Shape(Graphics& g, std::span<const Point> points, int fill, int outline);
// Open polyline through the points.
void Polyline(Graphics& g, std::initializer_list<Point> points, int colour, int thickness = kNormalWidth);
void Polyline(Graphics& g, std::span<const Point> points, int colour, int thickness = kNormalWidth);
// A bar with a one-pixel outline.
void Panel(Graphics& g, int x1, int y1, int x2, int y2, int fill, int outline);
void Disc(Graphics& g, int x, int y, int rx, int ry, int fill, int outline);
void Ring(Graphics& g, int x, int y, int rx, int ry, int colour, int thickness = kNormalWidth);

// --- common pictures ---------------------------------------------------------
// A pencil lying along the direction (dx, dy) from its tip, `length` pixels long.
void Pencil(Graphics& g, Point tip, double dx, double dy, int length = 24);
// A sheet of paper with a folded top-right corner and `lines` grey lines of text.
void Sheet(Graphics& g, int x1, int y1, int x2, int y2, int lines);
// A thick arrow from `from` to `to` (the head at `to`).
void Arrow(Graphics& g, Point from, Point to, int fill, int outline, int shaftHalf = 2, int headHalf = 5,
           int headLength = 6);
// A straight bar of width 2 * half + 1 from `from` to `to`.
void Stick(Graphics& g, Point from, Point to, double half, int fill, int outline);
// A magnifying glass: lens centred at (x, y) with radius r, handle to the lower right.
void Magnifier(Graphics& g, int x, int y, int r);
// A small four-pointed sparkle.
void Sparkle(Graphics& g, int x, int y, int size, int colour);

}  // namespace lw::assets
