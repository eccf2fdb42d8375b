#pragma once
// What a picture drawn under the mouse pointer needs from the program around it: the
// pointer hidden while each drawing call runs, and kept inside the area being drawn.
// The editor's screen provides both; a picture drawn for export has no pointer.

namespace lw {

class PointerGuard {
 public:
  virtual ~PointerGuard() = default;
  virtual void HidePointer() = 0;
  virtual void ShowPointer() = 0;
  // The pointer stays within these absolute pixels, inclusive.
  virtual void ConfinePointer(int x1, int y1, int x2, int y2) = 0;
};

class NoPointer final : public PointerGuard {
 public:
  void HidePointer() override {}
  void ShowPointer() override {}
  void ConfinePointer(int, int, int, int) override {}
};

}  // namespace lw
