#pragma once
// The few things the web hosts ask of the page around them (web/linework-page.js):
// showing the picture, yielding to the browser, syncing the drawing folder.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/Geometry.h"

namespace lw {
class WebHost;
}

namespace lw::page {

// Real time in milliseconds, with fractions.
double Now();
// Puts the areas `parts` of 640 x 480 RGBA pixels on the canvas, as one picture.
void Show(const std::uint8_t* rgba, std::span<const Rect> parts);
// Lets the browser run its tasks (input, painting) and comes back at once after.
void Yield();
// Sleeps until Wake() or for `timeoutMs` (negative: no timeout), whichever comes first.
void Sleep(int timeoutMs);
// Ends a Sleep early; called when input arrives.
void Wake();
// Copies the drawing folder into the browser's persistent storage (in the background).
void SyncDrawingFolder();
// Sends the page's pointer events (mouse, pen, the first finger) to `host`'s Pointer,
// or stops (nullptr): presses on the canvas, moves and releases anywhere, so a drag
// that leaves the canvas still ends, on the picture's edge.
void ListenToPointer(WebHost* host);
// The canvas's size and place in CSS pixels, relative to the viewport.
struct CanvasBox {
  double left = 0, top = 0, width = 0, height = 0;
};
CanvasBox Canvas();
// The tape handed over by the page; nullopt when a person is at the controls.
std::optional<std::string> TapeText();
// A tape snap: the canvas now shows the screen without the pointer.
void Snapped(std::string_view file);
void ConsoleWrite(std::string_view text);
// The program has stopped: `ending` as linework-replay names it, at tape time `millis`.
void Ended(std::string_view ending, std::uint64_t millis);

}  // namespace lw::page
