#pragma once
// The opening picture and its six animated icons, shown once at start-up, and the
// reader of icon files.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "files/ProgramFiles.h"
#include "graphics/Graphics.h"
#include "graphics/ImageBlock.h"
#include "machine/Clock.h"
#include "machine/Keyboard.h"
#include "pointer/Screen.h"

namespace lw {

using ImageBlock = std::vector<std::uint8_t>;
using IconFrames = std::array<ImageBlock, kIconFrames>;

class OpeningScreen {
 public:
  static constexpr const char* kOpeningFileName = "opening.scn";
  static constexpr std::size_t kSlotBytes = 60000;

  OpeningScreen(Graphics& graphics, Keyboard& keyboard, Clock& clock, Console& console, const ProgramFiles& programFiles,
                Screen& screen)
      : graphics_(graphics),
        keyboard_(keyboard),
        clock_(clock),
        console_(console),
        programFiles_(programFiles),
        screen_(screen) {}

  // Frames 1..4 of an icon file; frames the file does not hold are blank.
  void ReadIconFile(std::string_view fileName, IconFrames& frames);
  void ShowOpeningImage();
  // Until a key is pressed; the key is thrown away.
  void AnimateOpeningIcons();

 private:
  [[noreturn]] void Stop(std::string_view problem);

  Graphics& graphics_;
  Keyboard& keyboard_;
  Clock& clock_;
  Console& console_;
  const ProgramFiles& programFiles_;
  Screen& screen_;
};

}  // namespace lw
