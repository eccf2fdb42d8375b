#include "document/DrawAttributes.h"
#include "menus/MenuNumbers.h"
#include "platform/ProgramEnd.h"
#include "tools/DrawTools.h"

namespace lw {

DrawTools::DrawTools(Graphics& graphics, Clock& clock, Keyboard& keyboard, Console& console, Screen& screen,
                     IconMenus& menus, DialogServices& dialogs, Drawing& drawing)
    : graphics_(graphics),
      clock_(clock),
      keyboard_(keyboard),
      console_(console),
      screen_(screen),
      menus_(menus),
      dialogs_(dialogs),
      drawing_(drawing),
      panel_(graphics, screen, drawing.Attributes()),
      pickers_(graphics, clock, screen, dialogs, drawing),
      steps_(screen, clock) {}

void DrawTools::DrawMenu() {
  for (;;) {
    panel_.DrawStatusPanel();
    panel_.ShowAttributes();
    ResetDrawState(graphics_);
    std::string command = menus_.ChooseFromMenu(menu::kDraw, menus_.AnimationTicks());
    if (command.size() > kCommandLength) command.resize(kCommandLength);
    // The click that chose the item must not reach the tool.
    while (screen_.LeftPressed()) {
    }
    screen_.SetMouseShape(kCrosshairShape);
    if (!RunDrawCommand(command)) FatalCrash(console_);
    screen_.SetMouseShape(kArrowShape);
    if (command == "MAINMENU") {
      panel_.ClearStatusPanel();
      return;
    }
  }
}

bool DrawTools::RunDrawCommand(std::string_view command) {
  if (command == "MAINMENU") {
  } else if (command == "CIRCLE") {
    EllipseTool(false);
  } else if (command == "CIRCLEFILL") {
    EllipseTool(true);
  } else if (command == "LINE") {
    LineTool();
  } else if (command == "BOX") {
    BoxTool(false);
  } else if (command == "BAR") {
    BoxTool(true);
  } else if (command == "POLYGON") {
    PolygonTool(false);
  } else if (command == "POLYFILL") {
    PolygonTool(true);
  } else if (command == "TEXT") {
    TextTool();
  } else if (command == "PATTERN") {
    pickers_.PatternPicker();
  } else if (command == "COLOR") {
    pickers_.ColorPicker();
  } else if (command == "LINESTYLE") {
    pickers_.LineStylePicker();
  } else {
    return false;
  }
  return true;
}

}  // namespace lw
