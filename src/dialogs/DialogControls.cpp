// The four kinds of dialog control. Each draws itself; unless the dialog is in its
// first, drawing-only pass, the control with the focus then waits for the user.

#include <string>

#include "dialogs/DialogBoxes.h"
#include "machine/Keyboard.h"

namespace lw {

namespace {

constexpr unsigned kPressedMs = 300;
constexpr unsigned kToggleRepeatMs = 100;

bool Leaves(DialogState state) {
  return state == DialogState::kMouseClick || state == DialogState::kNextControl ||
         state == DialogState::kButtonPressed;
}

bool NumberKey(std::uint8_t key) {
  return key == key::kBackspace || key == key::kTab || key == key::kEnter || key == '+' || key == '-' ||
         key == '.' || (key >= '0' && key <= '9');
}

}  // namespace

void DialogBoxes::DrawPlainText(std::string_view text, int characterSize, int font, int x, int y, int colour) {
  Graphics& g = devices_.graphics;
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
  g.SetTextStyle(font, kHorizDir, characterSize);
  g.SetTextJustify(kLeftText, kTopText);
  g.SetColor(colour);
  devices_.screen.MouseOutText(x, y, text);
}

// --- buttons ----------------------------------------------------------------------

std::string DialogBoxes::RunButton(std::string_view caption, int x, int y, int bw, int bh, std::int16_t& ticks) {
  Graphics& g = devices_.graphics;
  g.SetTextStyle(kDefaultFont, kHorizDir, 1);
  g.SetTextJustify(kCenterText, kTopText);
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
  g.SetFillStyle(kSolidFill, kLightGrey);
  DrawRaisedButton(caption, x, y, bw, bh);

  if (state_ != DialogState::kDrawOnly) {
    while (!Leaves(state_)) {
      g.SetColor(kDarkGrey);
      g.SetLineStyle(kDottedLine, 0, kNormalWidth);
      devices_.screen.MouseRectangle(x + 4, y + 2, x + bw - 4, y + bh - 2);
      g.SetLineStyle(kSolidLine, 0, kNormalWidth);
      DialogIdle(ticks);
      if (state_ != DialogState::kMouseClick && keyboard_.KeyPressed()) {
        const std::uint8_t key = LastWaitingKey();
        if (key == key::kEnter || key == key::kSpace) state_ = DialogState::kButtonPressed;
        if (key == key::kTab) state_ = DialogState::kNextControl;
      }
    }
  }
  if (state_ == DialogState::kMouseClick &&
      devices_.screen.MouseIn(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                              static_cast<std::int16_t>(x + bw), static_cast<std::int16_t>(y + bh))) {
    state_ = DialogState::kButtonPressed;
  }
  if (state_ == DialogState::kButtonPressed) {
    DrawPressedButton(caption, x, y, bw, bh);
    devices_.clock.Delay(kPressedMs);
  }
  if (Leaves(state_)) DrawRaisedButton(caption, x, y, bw, bh);
  return state_ == DialogState::kButtonPressed ? kPressed : "";
}

void DialogBoxes::DrawRaisedButton(std::string_view caption, int x, int y, int bw, int bh) {
  Graphics& g = devices_.graphics;
  devices_.screen.MouseBar(x, y, x + bw, y + bh);
  g.SetColor(kWhite);
  devices_.screen.MouseLine(x, y, x + bw, y);
  devices_.screen.MouseLine(x, y, x, y + bh);
  devices_.screen.MouseLine(x + 1, y, x + 1, y + bh);
  g.SetColor(kDarkGrey);
  devices_.screen.MouseLine(x, y + bh, x + bw, y + bh);
  devices_.screen.MouseLine(x + bw, y, x + bw, y + bh);
  g.SetColor(kBlack);
  devices_.screen.MouseRectangle(x - 1, y - 1, x + bw + 1, y + bh + 1);
  devices_.screen.MouseOutText(x + bw / 2, y + 5, caption);
}

void DialogBoxes::DrawPressedButton(std::string_view caption, int x, int y, int bw, int bh) {
  Graphics& g = devices_.graphics;
  g.SetFillStyle(kSolidFill, kLightGrey);
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
  devices_.screen.MouseBar(x, y, x + bw, y + bh);
  g.SetColor(kBlack);
  devices_.screen.MouseLine(x, y, x + bw, y);
  devices_.screen.MouseLine(x, y, x, y + bh);
  devices_.screen.MouseLine(x + 1, y, x + 1, y + bh);
  devices_.screen.MouseLine(x, y + bh, x + bw, y + bh);
  devices_.screen.MouseLine(x + bw, y, x + bw, y + bh);
  devices_.screen.MouseRectangle(x - 1, y - 1, x + bw + 1, y + bh + 1);
  devices_.screen.MouseOutText(x + bw / 2 + 1, y + 6, caption);
}

// --- text boxes ---------------------------------------------------------------------

std::string DialogBoxes::RunTextBox(std::string_view initial, std::string_view label, int max, int vis,
                                    bool numbersOnly, int x, int y, std::int16_t& ticks) {
  Graphics& g = devices_.graphics;
  g.SetTextStyle(kDefaultFont, kHorizDir, 1);
  g.SetTextJustify(kLeftText, kTopText);
  g.SetColor(kDarkGrey);
  g.SetFillStyle(kSolidFill, kLightBlue);
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
  const int tw = g.TextWidth(label);
  devices_.screen.MouseOutText(x, y + 5, label);
  editBuffer_ = initial;
  DrawTextField(x, y, tw, vis);

  if (state_ != DialogState::kDrawOnly) {
    while (!Leaves(state_) && state_ != DialogState::kDefaultAccept) {
      const int n = std::min(static_cast<int>(editBuffer_.size()), vis);
      DrawTextCursor(x + tw + n * 8 + 10, y + 5);
      DialogIdle(ticks);
      if (!keyboard_.KeyPressed()) continue;
      EraseTextCursor();
      const std::uint8_t key = keyboard_.ReadKey();
      if (key == 0) {
        devices_.screen.EmptyKeyboard();  // an extended key: its code goes too
      } else if (!numbersOnly || NumberKey(key)) {
        EditText(key, max);
        if (key == key::kBackspace || (key >= '+' && key <= 'z')) DrawTextField(x, y, tw, vis);
      }
    }
  }
  DrawTextField(x, y, tw, vis);
  return editBuffer_.str();
}

void DialogBoxes::EditText(std::uint8_t key, int max) {
  std::string text = editBuffer_.str();
  if (key == key::kBackspace) {
    if (!text.empty()) text.pop_back();
  } else if (key >= '+' && key <= 'z') {
    // The test comes before the append, so the text can reach max + 1 characters.
    if (static_cast<int>(text.size()) <= max) text.push_back(static_cast<char>(key));
  } else if (key == key::kTab) {
    state_ = DialogState::kNextControl;
  } else if (key == key::kEnter) {
    state_ = DialogState::kDefaultAccept;
  }
  editBuffer_ = text;
}

void DialogBoxes::DrawTextField(int x, int y, int tw, int vis) {
  Graphics& g = devices_.graphics;
  g.SetFillStyle(kSolidFill, kLightBlue);
  devices_.screen.MouseBar(x + tw + 5, y, x + tw + vis * 8 + 20, y + 15);
  g.SetColor(kWhite);
  const std::string& text = editBuffer_.str();
  const std::size_t shown = static_cast<std::size_t>(vis);
  devices_.screen.MouseOutText(x + tw + 10, y + 5,
                               text.size() > shown ? std::string_view(text).substr(text.size() - shown) : text);
}

void DialogBoxes::DrawTextCursor(int cx, int cy) {
  devices_.graphics.SetFillStyle(kSolidFill, kLightGrey);
  devices_.screen.MouseBar(cx, cy - 3, cx + 8, cy + 9);
  cursorX_ = cx;
  cursorY_ = cy;
}

void DialogBoxes::EraseTextCursor() {
  devices_.graphics.SetFillStyle(kSolidFill, kLightBlue);
  devices_.screen.MouseBar(cursorX_, cursorY_ - 3, cursorX_ + 8, cursorY_ + 9);
}

// --- toggles ------------------------------------------------------------------------

std::string DialogBoxes::RunToggle(std::string_view label, int x, int y, bool set, std::int16_t& ticks) {
  Graphics& g = devices_.graphics;
  g.SetWriteMode(kCopyPut);
  g.SetTextStyle(kDefaultFont, kHorizDir, 1);
  DrawToggleFocus(label, x, y, kBlack);
  g.SetTextJustify(kLeftText, kTopText);
  devices_.screen.MouseRectangle(x, y, x + 10, y + 10);
  devices_.screen.MouseOutText(x + 15, y + 3, label);
  auto drawCross = [&] {
    devices_.screen.MouseLine(x, y, x + 10, y + 10);
    devices_.screen.MouseLine(x + 10, y, x, y + 10);
  };
  if (set) drawCross();

  if (state_ != DialogState::kDrawOnly) {
    while (!Leaves(state_)) {
      DialogIdle(ticks);
      if (!keyboard_.KeyPressed() && state_ != DialogState::kMouseClick) continue;
      std::uint8_t key = LastWaitingKey();
      const bool byMouse =
          state_ == DialogState::kMouseClick &&
          devices_.screen.MouseIn(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                  static_cast<std::int16_t>(x + 10), static_cast<std::int16_t>(y + 10));
      if (byMouse) key = key::kSpace;
      if (key == key::kEnter || key == key::kSpace) {
        set = !set;
        if (set) {
          drawCross();
        } else {
          g.SetFillStyle(kSolidFill, kWhite);
          devices_.screen.MouseBar(x, y, x + 10, y + 10);
          g.SetColor(kBlack);
          devices_.screen.MouseRectangle(x, y, x + 10, y + 10);
        }
        if (byMouse) devices_.clock.Delay(kToggleRepeatMs);
      }
      if (key == key::kTab) state_ = DialogState::kNextControl;
    }
  }
  DrawToggleFocus(label, x, y, kWhite);
  return set ? "TRUE" : "FALSE";
}

// The dotted focus mark around the label; drawn in white it removes itself.
void DialogBoxes::DrawToggleFocus(std::string_view label, int x, int y, int colour) {
  Graphics& g = devices_.graphics;
  g.SetLineStyle(kDottedLine, 0, kNormalWidth);
  g.SetColor(colour);
  devices_.screen.MouseRectangle(x + 13, y, x + 15 + g.TextWidth(label), y + 12);
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
}

std::uint8_t DialogBoxes::LastWaitingKey() {
  std::uint8_t key = 0;
  while (keyboard_.KeyPressed()) key = keyboard_.ReadKey();
  return key;
}

}  // namespace lw
