#include <algorithm>
#include <new>

#include "dialogs/named/FontDialog.h"
#include "graphics/GraphicsState.h"
#include "tools/DrawingMessages.h"
#include "tools/DrawTools.h"

namespace lw {

namespace {

constexpr int kSavedRows = 160;   // below the picked point, before anything is typed
constexpr int kSpareRows = 30;    // below a line of text, for whatever a refresh leaves
constexpr int kLargestSize = 10;

// The first of the four font buttons the dialog left "PRESSED" in, or -1.
std::int16_t PressedFont(const DialogStrings& lines) {
  constexpr std::array<std::int16_t, 4> kFonts{kDefaultFont, kTriplexFont, kSansSerifFont, kGothicFont};
  for (std::size_t i = 0; i < kFonts.size(); ++i) {
    if (lines[font_dialog::kFirstFont + static_cast<int>(i)] == kPressed) return kFonts[i];
  }
  return -1;
}

}  // namespace

void DrawTools::TextTool() {
  TextPreview preview;
  try {
    preview.background.resize(kTextBackgroundBytes);
  } catch (const std::bad_alloc&) {
    dialogs_.ShowMessage("Error:", "Not enough memory", "for the text.", "", "");
    FinishTool();
    return;
  }
  const std::int16_t font = ChooseFont();
  if (font >= 0) PlaceText(font, preview);
  preview.background = {};
  FinishTool();
}

std::int16_t DrawTools::ChooseFont() {
  dialogs_.ClearDialogStrings();
  dialogs_.RunDialog(font_dialog::kNumber, font_dialog::kDefaultLine);
  return PressedFont(dialogs_.Lines());
}

void DrawTools::PlaceText(std::int16_t font, TextPreview& preview) {
  UseDrawingViewport();
  panel_.ShowPrompt("Select point at which to put text.");
  // Shift takes the point as a click would.
  while (!screen_.ShiftDown() && !screen_.LeftPressed() && !screen_.RightPressed()) {
  }
  preview.at = steps_.CursorInView();
  const Rect view = drawing_.Window().Viewport();
  preview.right = view.right - view.left;
  const Point at = preview.at;

  screen_.HideMouse();
  graphics_.GetImage(at.x, at.y, preview.right, at.y + kSavedRows, preview.background);
  screen_.ShowMouse();
  DrawCornerMarker(at);

  // The text is typed in the drawing's colour, in copy mode, and stays so.
  graphics_.SetTextJustify(kLeftText, kTopText);
  graphics_.SetColor(drawing_.Attributes().Color);
  graphics_.SetWriteMode(kCopyPut);
  std::int16_t size = 1;
  TypeText(font, size, preview);

  graphics_.PutImage(at.x, at.y, preview.background, kCopyPut);
  DrawCornerMarker(at);
  // Stored first, so the screen never shows a text the file does not hold.
  if (!preview.text.empty() && StoreText(font, size, preview)) RefreshTextPreview(preview);
}

void DrawTools::DrawCornerMarker(Point at) {
  // Always white, whatever the text's colour, so drawing it again erases it.
  GraphicsState marker(graphics_);
  marker.Color(kWhite).Line(kSolidLine).Xor();
  screen_.MouseLine(at.x - 1, at.y - 1, at.x + 5, at.y - 1);
  screen_.MouseLine(at.x - 1, at.y - 1, at.x - 1, at.y + 5);
}

void DrawTools::TypeText(std::int16_t font, std::int16_t& size, TextPreview& preview) {
  Keyboard& keyboard = keyboard_;
  std::uint8_t typed = 0;
  do {
    panel_.ShowPrompt("Type your text.  Press ENTER when done.  F1/F2 make text smaller/larger.");
    graphics_.SetTextStyle(font, kHorizDir, size);
    typed = keyboard.ReadKey();
    if (typed == 0) {
      const std::uint8_t code = keyboard.ReadKey();
      if (code == scan::kF1 && size > 1) --size;
      if (code == scan::kF2 && size < kLargestSize) ++size;
    } else if (typed >= key::kSpace) {
      if (preview.text.size() < kMaxTextLength) preview.text.push_back(static_cast<char>(typed));
    } else if (typed == key::kBackspace) {
      if (!preview.text.empty()) preview.text.pop_back();
    }
    graphics_.SetTextStyle(font, kHorizDir, size);
    RefreshTextPreview(preview);
  } while (typed != key::kEnter);
}

void DrawTools::RefreshTextPreview(TextPreview& preview) {
  const Point at = preview.at;
  screen_.HideMouse();
  graphics_.PutImage(at.x, at.y, preview.background, kCopyPut);
  const int right = std::min(at.x + graphics_.TextWidth(preview.text), preview.right);
  graphics_.GetImage(at.x, at.y, right, at.y + graphics_.TextHeight("ApQcy") + kSpareRows, preview.background);
  graphics_.OutTextXY(at.x, at.y, preview.text);
  screen_.ShowMouse();
}

bool DrawTools::StoreText(std::int16_t font, std::int16_t size, const TextPreview& preview) {
  const WorldPoint at = ToWorld(preview.at);
  const auto records = TextItem(font, kHorizDir, size, at.x, at.y, preview.text);
  if (!records) return ReportUnstorable();
  return AppendToDrawing(drawing_, dialogs_, *records);
}

}  // namespace lw
