#pragma once
// Where the 640 x 480 picture sits in a window of any size: the largest 4:3 area that
// fits, centred, black bars around, never cut. Each picture pixel is a whole number
// of window pixels where that fills the window well (or always, when asked);
// otherwise the picture is enlarged by the largest whole number and then scaled
// smoothly the rest of the way ("sharp bilinear"), so pixels stay crisp squares with
// soft edges only where they meet.

#include "base/Geometry.h"

namespace lw {

enum class FitMode {
  kSharp,        // whole pixels where they fill well, sharp bilinear elsewhere
  kWholePixels,  // whole pixels always (the picture shrinks only below 640 x 480)
};

struct Letterbox {
  int x = 0, y = 0;               // the window point of the picture's top-left corner
  int width = 640, height = 480;  // the picture's size in window pixels
  int whole = 1;                  // each pixel repeated this often before a smooth step
  // Whether the last step is a smooth one (the size is not `whole` times the picture's).
  bool Smooth() const;
  bool operator==(const Letterbox&) const = default;
};

// Whole pixels fill well when they cover at least this share (in tenths) of the
// height (and so the width) of the largest 4:3 area.
inline constexpr int kFillsWellTenths = 9;

Letterbox FitPicture(int windowWidth, int windowHeight, FitMode mode);

// The window size to open with: the largest 4:3 area that fits most of the usable
// desktop (room is left for the window's frame), at most twice the picture, at a
// whole scale where that fills it well.
struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};
WindowSize InitialWindowSize(int usableWidth, int usableHeight);

// The screen pixel under a window point (pixel centres are compared); points off the
// picture land on its edge.
Point WindowToScreen(const Letterbox& box, int windowX, int windowY);

// A window point that WindowToScreen takes back to the screen pixel: the middle of
// the pixels showing it (where the picture is shrunk, one of them).
Point ScreenToWindow(const Letterbox& box, int screenX, int screenY);

// The window pixels that show any of the screen pixels of `area`, with a margin for
// the smooth step's blending, clipped to the picture; empty when none do.
Rect WindowAreaOf(const Letterbox& box, const Rect& area);

}  // namespace lw
