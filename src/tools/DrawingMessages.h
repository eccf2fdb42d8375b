#pragma once
// The editor's side of the drawing's outcomes: a redraw that could not read the file
// and an item that did not reach it are told to the user in a message box.

#include <span>

#include "dialogs/DialogServices.h"
#include "document/DrawRecord.h"
#include "document/Drawing.h"

namespace lw {

void ReportReadFailure(DialogServices& dialogs);
void ReportWriteFailure(DialogServices& dialogs);

// Drawing::Redraw, with the message when the file could not be read.
bool RedrawDrawing(Drawing& drawing, DialogServices& dialogs);
// Drawing::AppendItem, with the message when the item did not go in.
bool AppendToDrawing(Drawing& drawing, DialogServices& dialogs, std::span<const DrawRecord> records);

}  // namespace lw
