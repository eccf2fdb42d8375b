#pragma once
// The picture as the page's canvas shows it: the screen in the 16 colours, with the
// driver's pointer drawn over it. Knows what it showed last, so an unchanged picture
// costs nothing and a changed one sends only the areas that changed.

#include <cstdint>
#include <vector>

#include "machine/Host.h"

namespace lw {

class CanvasView {
 public:
  CanvasView();

  // The screen or the pointer changed since the canvas last showed them.
  bool Stale(const HostPorts& ports) const;
  void Show(const HostPorts& ports);
  // The screen alone, as a tape's snap sees it.
  void ShowWithoutPointer(const HostPorts& ports);

 private:
  void Put(const HostPorts& ports, const MouseCursor& cursor);

  std::vector<std::uint8_t> composed_;  // the picture about to be shown
  std::vector<std::uint8_t> shown_;     // what the canvas holds, as colour numbers
  std::vector<std::uint8_t> rgba_;
  bool shownOnce_ = false;
  std::uint64_t shownVersion_ = 0;
  MouseCursor shownCursor_;
};

}  // namespace lw
