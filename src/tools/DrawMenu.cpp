/*
 * Builds the drawing tools from the shared command context and runs the DRAW menu. Each pass
 * redraws the status panel and attributes, then asks for a command. The command is dispatched by
 * name to a tool or a picker, until MAINMENU returns. The pickers and the rubber-band steps use
 * the same screen, clock and drawing as the tools.
 */
#include "document/DrawAttributes.h"
#include "menus/MenuCommand.h"
#include "menus/MenuNumbers.h"
#include "menus/ProgramStop.h"
#include "tools/DrawTools.h"

namespace lw {

DrawTools::DrawTools(const CommandContext& context, Clock& clock, Keyboard& keyboard, Console& console)
    : graphics_(context.graphics),
      clock_(clock),
      keyboard_(keyboard),
      console_(console),
      screen_(context.screen),
      menus_(context.menus),
      dialogs_(context.dialogs),
      drawing_(context.drawing),
      panel_(context.graphics, context.screen, context.drawing.Attributes()),
      pickers_(context.graphics, clock, context.screen, context.dialogs, context.drawing),
      steps_(context.screen, clock) {}

void DrawTools::DrawMenu() {
  const MenuCommand commands[] = {
      {"MAINMENU", [] {}},
      {"CIRCLE", [this] { EllipseTool(false); }},
      {"CIRCLEFILL", [this] { EllipseTool(true); }},
      {"LINE", [this] { LineTool(); }},
      {"BOX", [this] { BoxTool(false); }},
      {"BAR", [this] { BoxTool(true); }},
      {"POLYGON", [this] { PolygonTool(false); }},
      {"POLYFILL", [this] { PolygonTool(true); }},
      {"TEXT", [this] { TextTool(); }},
      {"PATTERN", [this] { pickers_.PatternPicker(); }},
      {"COLOR", [this] { pickers_.ColorPicker(); }},
      {"LINESTYLE", [this] { pickers_.LineStylePicker(); }},
  };
  for (;;) {
    panel_.DrawStatusPanel();
    panel_.ShowAttributes();
    ResetDrawState(graphics_);
    std::string command = menus_.ChooseFromMenu(menu::kDraw);
    // Longer names are cut to kCommandLength before they are matched against the table.
    if (command.size() > kCommandLength) command.resize(kCommandLength);
    // The click that chose the item must not reach the tool.
    while (screen_.LeftPressed()) {
    }
    screen_.SetMouseShape(kCrosshairShape);
    // A name found in no entry ends the program through FatalCrash.
    if (!RunMenuCommand(commands, command)) FatalCrash(console_);
    // The crosshair is shown only while a tool runs; the menu gets the arrow back.
    screen_.SetMouseShape(kArrowShape);
    if (command == "MAINMENU") {
      panel_.ClearStatusPanel();
      return;
    }
  }
}

}  // namespace lw
