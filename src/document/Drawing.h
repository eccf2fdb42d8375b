#pragma once
// The open drawing: its file, its world window and the current drawing attributes,
// with the redraw that rebuilds the screen from the file and the one call through
// which every item reaches the file.

#include <cstdint>
#include <memory>
#include <span>

#include "dialogs/DialogServices.h"
#include "document/DrawAttributes.h"
#include "document/DrawRecord.h"
#include "document/DrawingFile.h"
#include "document/WorldWindow.h"
#include "platform/Graphics.h"
#include "platform/ShortString.h"
#include "screen/Screen.h"

namespace lw {

class Drawing {
 public:
  // Record indexes are 16-bit signed where the last item is searched for.
  static constexpr std::uint64_t kMaxRecords = 32767;

  // `title` is the drawing's file name as the shell keeps it; the redraw shows it.
  Drawing(Graphics& graphics, Screen& screen, DialogServices& dialogs, const ShortString<20>& title);

  WorldWindow& Window() { return window_; }
  const WorldWindow& Window() const { return window_; }
  DrawAttributes& Attributes() { return attributes_; }
  const DrawAttributes& Attributes() const { return attributes_; }

  bool HasFile() const { return file_ != nullptr; }
  DrawingFile& File() { return *file_; }
  void Attach(std::unique_ptr<DrawingFile> file) { file_ = std::move(file); }
  std::unique_ptr<DrawingFile> Detach() { return std::move(file_); }

  // Clears the screen and rebuilds the picture from the file, which it leaves at its
  // end. A damaged item is skipped; a failed read ends the replay with a message.
  bool Redraw();
  // Draws the title strip with the current title, and the frame whose top it covers,
  // leaving the drawing as it is on the screen.
  void RedrawTitle();

  // Appends one item, whole or not at all: a drawing that would grow past
  // kMaxRecords or a failed write is reported to the user and leaves the file as it was.
  bool AppendItem(std::span<const DrawRecord> records);
  // The message of a write that did not reach the file.
  void ReportWriteFailure();

 private:
  enum class Step { kDone, kEnd, kFailed };
  struct Segment {
    LongPoint from, to;
  };

  void DrawFrameAndTitle();
  Step RedrawRecord(const DrawRecord& head);
  void ApplyColorRecord(const DrawRecord& head);
  void ApplyLineStyleRecord(const DrawRecord& head);
  void ApplyPatternRecord(const DrawRecord& head);
  Step RedrawEllipse(const DrawRecord& head);
  Step RedrawBox(const DrawRecord& head);
  Step RedrawLine(const DrawRecord& head);
  Step RedrawPolygon(const DrawRecord& head);
  Step RedrawText(const DrawRecord& head);

  // The next record of an item; kEnd when the file ends inside the item.
  Step ReadContinuation(DrawRecord& record);
  // The second point of a box or a line, both ends mapped into the drawing viewport,
  // which is made current, and the attributes applied.
  Step ReadSecondPoint(const DrawRecord& head, DrawRecord& second, Segment& segment);
  void SetDrawingViewport();
  LongPoint MapToViewport(const DrawRecord& point) const;

  Graphics& graphics_;
  Screen& screen_;
  DialogServices& dialogs_;
  const ShortString<20>& title_;
  WorldWindow window_;
  DrawAttributes attributes_;
  std::unique_ptr<DrawingFile> file_;
};

}  // namespace lw
