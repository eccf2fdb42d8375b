#pragma once
// The program's two mouse cursors.

#include "graphics/MouseCursor.h"

namespace lw {

// A cross of a one-pixel white bar with black borders and a 3 x 3 clear centre.
inline constexpr CursorShape kCrosshair = CursorPicture(7, 7, {
    "......###.......",
    "......#o#.......",
    "......#o#.......",
    "......#o#.......",
    "......#o#.......",
    "......#o#.......",
    "######...######.",
    "#ooooo...ooooo#.",
    "######...######.",
    "......#o#.......",
    "......#o#.......",
    "......#o#.......",
    "......#o#.......",
    "......#o#.......",
    "......###.......",
    "................",
});

// An arrow pointing up and to the left, white with a black outline.
inline constexpr CursorShape kArrow = CursorPicture(2, 0, {
    ".##.............",
    ".#o#............",
    ".#oo#...........",
    ".#ooo#..........",
    ".#oooo#.........",
    ".#ooooo#........",
    ".#oooooo#.......",
    ".#ooooooo#......",
    ".#oooooooo#.....",
    ".#ooooo#####....",
    ".#oo#oo#........",
    ".#o#.#oo#.......",
    ".##..#oo#.......",
    "......#oo#......",
    "......#oo#......",
    ".......###......",
});

}  // namespace lw
