#pragma once
// The status panel under the drawing while the DRAW menu runs: the prompt line that
// tells the user what the active tool expects, and the attributes line that shows the
// fill pattern, colour and line style the next shape gets.

#include <string_view>

#include "document/DrawAttributes.h"
#include "graphics/Graphics.h"
#include "pointer/Screen.h"

namespace lw {

class StatusPanel {
 public:
  StatusPanel(Graphics& graphics, Screen& screen, const DrawAttributes& attributes)
      : graphics_(graphics), screen_(screen), attributes_(attributes) {}

  // Leaves the full-screen viewport and the panel's settings current.
  void DrawStatusPanel();
  // Leaves the graphics state as it found it.
  void ShowAttributes();
  // The empty text leaves the prompt line blank. Leaves the graphics state as it
  // found it, apart from the line settings, which it never touches.
  void ShowPrompt(std::string_view text);
  void ClearStatusPanel();

 private:
  void UseFullScreen();

  Graphics& graphics_;
  Screen& screen_;
  const DrawAttributes& attributes_;
};

}  // namespace lw
