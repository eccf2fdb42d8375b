#include "document/Drawing.h"

namespace lw {

Drawing::Drawing(Graphics& graphics, Screen& screen, DialogServices& dialogs, const ShortString<20>& title)
    : graphics_(graphics),
      screen_(screen),
      dialogs_(dialogs),
      title_(title),
      window_(graphics.GetMaxX(), graphics.GetMaxY()) {}

bool Drawing::AppendItem(std::span<const DrawRecord> records) {
  if (!file_) return false;
  const auto count = file_->Count();
  if (count && *count + records.size() > kMaxRecords) {
    dialogs_.ShowMessage("Info:", "The drawing is", "full. Nothing more", "can be added.", "");
    return false;
  }
  if (count && file_->Seek(*count) && file_->Write(records)) return true;
  // Cut off whatever part of the item landed, so the file holds whole items only.
  if (count && file_->Seek(*count)) file_->Truncate();
  ReportWriteFailure();
  return false;
}

void Drawing::ReportWriteFailure() { dialogs_.ShowMessage("Error:", "Cannot write the", "drawing file.", "", ""); }

}  // namespace lw
