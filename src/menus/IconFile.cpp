/*
 * Blanks every frame before reading any, then fills the frames in order. An end of file stops
 * early and leaves the rest blank; a failed read returns false.
 */
#include "menus/IconFile.h"

#include "graphics/ImageBlock.h"

namespace lw {

bool ReadIconFrames(RecordFile& file, std::span<const std::span<std::uint8_t>> frames) {
  for (auto frame : frames) MakeBlankImage(frame, kIconSide, kIconSide);
  for (auto frame : frames) {
    switch (file.Read(frame)) {
      case RecordFile::ReadResult::kRecord:
        continue;
      case RecordFile::ReadResult::kEnd:
        return true;
      case RecordFile::ReadResult::kFailed:
        return false;
    }
  }
  return true;
}

}  // namespace lw
