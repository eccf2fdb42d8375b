#pragma once
// The open drawing: its file, its world window and the current drawing attributes,
// with the redraw that rebuilds the picture from the file and the one call through
// which every item reaches the file. It draws through the graphics library and says
// how things went; the program around it tells the user.

#include <cstdint>
#include <memory>
#include <span>

#include "base/ShortString.h"
#include "document/DrawAttributes.h"
#include "document/DrawingFile.h"
#include "document/DrawRecord.h"
#include "document/WorldWindow.h"
#include "graphics/Graphics.h"
#include "machine/PointerGuard.h"

namespace lw {

struct DrawingItem;

class Drawing {
 public:
  // Record indexes are 16-bit signed where the last item is searched for.
  static constexpr std::uint64_t kMaxRecords = 32767;

  enum class Append { kDone, kFull, kFailed, kNoFile };

  // `title` is the drawing's file name as the shell keeps it; the redraw shows it.
  // `pointer` is hidden around each drawing call and kept inside the drawing viewport.
  Drawing(Graphics& graphics, PointerGuard& pointer, const ShortString<20>& title);

  WorldWindow& Window() { return window_; }
  const WorldWindow& Window() const { return window_; }
  DrawAttributes& Attributes() { return attributes_; }
  const DrawAttributes& Attributes() const { return attributes_; }

  bool HasFile() const { return file_ != nullptr; }
  DrawingFile& File() { return *file_; }
  void Attach(std::unique_ptr<DrawingFile> file) { file_ = std::move(file); }
  std::unique_ptr<DrawingFile> Detach() { return std::move(file_); }

  // Clears the screen and rebuilds the picture from the file, which it leaves at its
  // end. A damaged item is skipped; a failed read ends the replay: false.
  bool Redraw();
  // Draws the title strip with the current title, and the frame whose top it covers,
  // leaving the drawing as it is on the screen.
  void RedrawTitle();

  // Appends one item, whole or not at all: a drawing that would grow past
  // kMaxRecords (kFull) or a failed write (kFailed) leaves the file as it was.
  Append AppendItem(std::span<const DrawRecord> records);

 private:
  void DrawFrameAndTitle();
  // One item as the reader yields it: an attribute record taken, a shape drawn.
  void DrawItem(const DrawingItem& item);
  void DrawEllipse(const DrawingItem& item);
  void DrawBoxOrLine(const DrawingItem& item);
  void DrawPolygon(const DrawingItem& item);
  void DrawText(const DrawingItem& item);
  void SetDrawingViewport();
  Point MapToViewport(WorldPoint point) const;

  // A drawing call with the pointer hidden.
  template <typename Draw>
  void Guarded(Draw const& draw) {
    pointer_.HidePointer();
    draw();
    pointer_.ShowPointer();
  }
  // The graphics viewport, with the pointer confined to it.
  void UseViewport(int x1, int y1, int x2, int y2);

  Graphics& graphics_;
  PointerGuard& pointer_;
  const ShortString<20>& title_;
  WorldWindow window_;
  DrawAttributes attributes_;
  std::unique_ptr<DrawingFile> file_;
};

}  // namespace lw
