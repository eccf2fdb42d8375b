#include "document/Drawing.h"

namespace lw {

Drawing::Drawing(Graphics& graphics, PointerGuard& pointer, const ShortString<20>& title)
    : graphics_(graphics),
      pointer_(pointer),
      title_(title),
      window_(graphics.GetMaxX(), graphics.GetMaxY()) {}

Drawing::Append Drawing::AppendItem(std::span<const DrawRecord> records) {
  if (!file_) return Append::kNoFile;
  const auto count = file_->Count();
  if (count && *count + records.size() > kMaxRecords) return Append::kFull;
  if (count && file_->Seek(*count) && file_->Write(records)) return Append::kDone;
  // Cut off whatever part of the item landed, so the file holds whole items only.
  if (count && file_->Seek(*count)) file_->Truncate();
  return Append::kFailed;
}

void Drawing::UseViewport(int x1, int y1, int x2, int y2) {
  graphics_.SetViewPort(x1, y1, x2, y2, true);
  pointer_.ConfinePointer(x1, y1, x2, y2);
}

}  // namespace lw
