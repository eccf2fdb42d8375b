/*
 * Wraps the drawing's redraw and append calls so that each failure reaches the user as a message
 * box, and returns whether the step went through. The tools draw a shape on the screen only once
 * the append returns true.
 */
#include "tools/DrawingMessages.h"

namespace lw {

void ReportReadFailure(DialogServices& dialogs) {
  dialogs.ShowMessage("Error:", "Cannot read the", "drawing file.", "", "");
}

void ReportWriteFailure(DialogServices& dialogs) {
  dialogs.ShowMessage("Error:", "Cannot write the", "drawing file.", "", "");
}

bool RedrawDrawing(Drawing& drawing, DialogServices& dialogs) {
  if (drawing.Redraw()) return true;
  ReportReadFailure(dialogs);
  return false;
}

bool AppendToDrawing(Drawing& drawing, DialogServices& dialogs, std::span<const DrawRecord> records) {
  switch (drawing.AppendItem(records)) {
    case Drawing::Append::kDone: return true;
    case Drawing::Append::kFull:
      dialogs.ShowMessage("Info:", "The drawing is", "full. Nothing more", "can be added.", "");
      return false;
    // With no file there is no message box; the call just returns false.
    case Drawing::Append::kNoFile: return false;
    // A failed write leaves the switch and gets the shared write-failure message below.
    case Drawing::Append::kFailed: break;
  }
  ReportWriteFailure(dialogs);
  return false;
}

}  // namespace lw
