/*
 * Draws the start-up picture: three fixed-size records from opening.scn stacked at x 25, then six
 * icons cycling through four frames each until a key is pressed. A missing or short file stops the
 * start through Stop, which brings the text screen back first.
 */
#include "shell/OpeningScreen.h"

#include <string>

#include "files/RecordFile.h"
#include "graphics/ImageBlock.h"
#include "menus/IconFile.h"
#include "menus/ProgramStop.h"

namespace lw {

namespace {

// Y positions of the three pictures, in file order.
constexpr int kOpeningRows[] = {20, 162, 300};
constexpr int kOpeningLeft = 25;
// The pause between frames. It is skipped while a key waits, so the loop ends quickly.
constexpr unsigned kFrameMs = 400;

struct AnimatedIcon {
  const char* fileName;
  int x, y;
};
constexpr AnimatedIcon kAnimatedIcons[] = {
    {"edit.blk", 30, 40},      {"discard.blk", 30, 160}, {"file.blk", 30, 280},
    {"polyfill.blk", 560, 40}, {"view.blk", 560, 160},   {"main.blk", 560, 280},
};

}  // namespace

// Each frame is zero-filled to kIconFrameBytes before reading, so frames the file lacks stay
// blank. Failing to open reports where the file was looked for; failing to read reports where it
// was found.
void OpeningScreen::ReadIconFile(std::string_view fileName, IconFrames& frames) {
  auto file = RecordFile::Open(programFiles_.data, fileName, Access::kRead, kIconFrameBytes);
  if (!file) Stop(std::string(fileName) + " cannot be opened" + LookedIn(programFiles_.dataWhere));
  std::array<std::span<std::uint8_t>, kIconFrames> blocks;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    frames[f].assign(kIconFrameBytes, 0);
    blocks[f] = frames[f];
  }
  if (!ReadIconFrames(*file, blocks)) Stop(std::string(fileName) + " cannot be read" + FoundIn(programFiles_.dataWhere));
  file->Close();
}

void OpeningScreen::ShowOpeningImage() {
  Graphics& g = graphics_;
  g.SetViewPort(0, 0, 639, 479, true);
  ImageBlock buffer(kSlotBytes);
  g.ClearDevice();
  auto file = RecordFile::Open(programFiles_.data, kOpeningFileName, Access::kRead, kSlotBytes);
  if (!file) Stop(std::string(kOpeningFileName) + " cannot be opened" + LookedIn(programFiles_.dataWhere));
  // Each record is one 60000-byte slot, so fewer than three full records stops with "shorter than
  // 180000 bytes".
  for (int y : kOpeningRows) {
    if (file->Read(buffer) != RecordFile::ReadResult::kRecord) {
      Stop(std::string(kOpeningFileName) + " is shorter than " + std::to_string(3 * kSlotBytes) + " bytes" +
           FoundIn(programFiles_.dataWhere));
    }
    // The size the image says it has is checked against its slot before PutImage reads it.
    if (ClaimedImageSize(buffer) > kSlotBytes) {
      Stop(std::string(kOpeningFileName) + ": a picture does not fit its " + std::to_string(kSlotBytes) +
           "-byte slot" + FoundIn(programFiles_.dataWhere));
    }
    g.PutImage(kOpeningLeft, y, buffer, kCopyPut);
  }
  file->Close();
}

void OpeningScreen::AnimateOpeningIcons() {
  std::array<IconFrames, std::size(kAnimatedIcons)> icons;
  for (std::size_t i = 0; i < icons.size(); ++i) ReadIconFile(kAnimatedIcons[i].fileName, icons[i]);
  // Keys pressed earlier are dropped so they cannot end the animation at once; the later call
  // drops the key that ended it.
  screen_.EmptyKeyboard();
  Graphics& g = graphics_;
  for (;;) {
    for (int frame = 0; frame < 4; ++frame) {
      for (std::size_t i = 0; i < icons.size(); ++i) {
        g.PutImage(kAnimatedIcons[i].x, kAnimatedIcons[i].y, icons[i][frame], kCopyPut);
      }
      if (!keyboard_.KeyPressed()) clock_.Delay(kFrameMs);
    }
    // A key is checked after a full cycle, so all four frames are drawn each time.
    if (keyboard_.KeyPressed()) break;
  }
  screen_.EmptyKeyboard();
}

// Text mode comes back first so the report can be read.
void OpeningScreen::Stop(std::string_view problem) {
  graphics_.RestoreCrtMode();
  StopStartUp(console_, problem);
}

}  // namespace lw
