#pragma once
// The DRAW menu and its shape tools. Each tool places shapes with the mouse in the
// drawing viewport, showing a rubber band in XOR mode, and appends each finished
// shape to the drawing as one item.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/DrawRecord.h"
#include "machine/Clock.h"
#include "machine/Memory.h"
#include "machine/Keyboard.h"
#include "tools/AttributePickers.h"
#include "tools/CommandContext.h"
#include "tools/PointerSteps.h"
#include "tools/StatusPanel.h"
#include "tools/ToolGeometry.h"

namespace lw {

class DrawTools {
 public:
  static constexpr std::size_t kCommandLength = 20;
  // The text tool's save-under buffer, as large as the old machine allowed one block.
  static constexpr std::size_t kTextBackgroundBytes = kLargestBlockBytes;

  DrawTools(const CommandContext& context, Clock& clock, Keyboard& keyboard, Console& console);

  // The DRAW command loop; returns on MAINMENU with the status panel cleared.
  void DrawMenu();

  void LineTool();
  void BoxTool(bool filled);
  void EllipseTool(bool filled);
  void PolygonTool(bool filled);
  void TextTool();

  StatusPanel& Panel() { return panel_; }
  AttributePickers& Pickers() { return pickers_; }

  // --- the previews, drawn in the current viewport ---------------------------------
  // The ellipse's rubber band: a 61-pixel cross on the radius point and the 22-point
  // polygon. In XOR mode, drawing it a second time erases it.
  void EllipsePreview(const EllipseTables& tables, int cx, int cy, int px, int py);

  // The text being typed over the drawing, and the screen area under it.
  struct TextPreview {
    Point at;
    int right = 0;  // the drawing viewport's right edge, in its own coordinates
    std::string text;
    std::vector<std::uint8_t> background;
  };
  // Puts back the area saved last, saves the area the text now covers, draws the text.
  void RefreshTextPreview(TextPreview& preview);

 private:
  // --- the steps every tool shares ---------------------------------------------
  void UseDrawingViewport();
  // Copy mode and the drawing's attributes, for the finished shape. Not put back:
  // they stay current when the tool ends.
  void UseDrawingPen();
  // The full-screen viewport and a blank prompt line.
  void FinishTool();
  // A point of the drawing viewport in world coordinates.
  WorldPoint ToWorld(Point p);
  // A point of the drawing viewport as the record that stores it in world coordinates.
  std::optional<DrawRecord> WorldPointRecord(std::string_view code, Point p);
  // The records of a two-point item ("LI", "RE", "CI"), stored as one item.
  bool StoreTwoPoints(std::string_view head, std::string_view second, Point p1, Point p2);
  // A point the file format cannot hold (it cannot come from a window in use) is
  // reported as a failed write: nothing is written.
  bool ReportUnstorable();

  // The "PO" record and the vertices, the first repeated at the end.
  bool StorePolygon(bool filled, std::span<const Point> closed);

  // --- the ellipse tool -----------------------------------------------------------
  // Puts the cursor on a point of the drawing viewport, as far as the screen allows.
  void MoveCursorOnto(Point p);

  // --- the text tool -------------------------------------------------------------
  std::int16_t ChooseFont();
  void PlaceText(std::int16_t font, TextPreview& preview);
  // Two short lines just above and left of the text's corner, outside the saved area,
  // white and in XOR mode; the settings are put back afterwards.
  void DrawCornerMarker(Point at);
  // Until Enter: characters, Backspace, and F1/F2 for the size.
  void TypeText(std::int16_t font, std::int16_t& size, TextPreview& preview);
  bool StoreText(std::int16_t font, std::int16_t size, const TextPreview& preview);

  Graphics& graphics_;
  Clock& clock_;
  Keyboard& keyboard_;
  Console& console_;
  Screen& screen_;
  IconMenus& menus_;
  DialogServices& dialogs_;
  Drawing& drawing_;
  StatusPanel panel_;
  AttributePickers pickers_;
  PointerSteps steps_;
};

}  // namespace lw
