#pragma once
// Where the 640 x 480 picture sits in a window of any size: scaled by a whole
// factor so every screen pixel stays a crisp square, centred, black bars around.

namespace lw {

struct Letterbox {
  int scale = 1;
  int offsetX = 0, offsetY = 0;  // the window point of the picture's top-left corner
  bool operator==(const Letterbox&) const = default;
};

struct PixelPoint {
  int x = 0, y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// The largest whole scale that fits, at least 1: a window smaller than the picture
// shows its middle.
Letterbox FitPicture(int windowWidth, int windowHeight);

// The window scale to open with: 2 when a 2x window fits the usable desktop, else 1.
int InitialScale(int usableWidth, int usableHeight);

// The screen pixel under a window point; points off the picture land on its edge.
PixelPoint WindowToScreen(const Letterbox& box, int windowX, int windowY);

// The window point at the centre of a screen pixel, so WindowToScreen gives it back.
PixelPoint ScreenToWindow(const Letterbox& box, int screenX, int screenY);

}  // namespace lw
