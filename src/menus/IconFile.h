#pragma once
// Reading an icon file: four 40 x 40 image blocks, the frames of one icon, one
// record each.

#include <cstdint>
#include <span>

#include "files/RecordFile.h"

namespace lw {

// Reads the frames of an open icon file (record size 806) in order into `frames`,
// each first made blank; frames the file does not hold stay blank. False when a read
// fails.
bool ReadIconFrames(RecordFile& file, std::span<const std::span<std::uint8_t>> frames);

}  // namespace lw
