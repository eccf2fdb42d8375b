// The four kinds of dialog control. Each draws itself; unless the dialog is in its
// first, drawing-only pass, the control with the focus then waits for the user.

#include <string>

#include "dialogs/DialogBoxes.h"
#include "machine/Keyboard.h"

namespace lw {

namespace {

using namespace dialog_layout;

// How long a button stays drawn pressed, in milliseconds, before RunButton redraws its raised
// face, so that a press by key or click can be seen.
constexpr unsigned kPressedMs = 300;
// The pause, in milliseconds, after a click flips a toggle and before its wait ends.
constexpr unsigned kToggleRepeatMs = 100;

// The states that end a control's wait: a click anywhere, Tab to the next control, or a pressed
// button. kDefaultAccept is not among them, so RunTextBox tests for it on its own.
bool Leaves(DialogState state) {
  return state == DialogState::kMouseClick || state == DialogState::kNextControl ||
         state == DialogState::kButtonPressed;
}

// The keys a numbers-only text box accepts: Backspace, Tab and Enter, plus '+', '-', '.' and the
// digits. All of these lie within '+'..'z', so EditText appends them.
bool NumberKey(std::uint8_t key) {
  return key == key::kBackspace || key == key::kTab || key == key::kEnter || key == '+' || key == '-' ||
         key == '.' || (key >= '0' && key <= '9');
}

}  // namespace

// A PLAIN control only draws its text, with its own size, font and colour, from its top-left
// corner (x, y). It never waits for the user.
void DialogBoxes::DrawPlainText(std::string_view text, int characterSize, int font, int x, int y, int colour) {
  Graphics& g = devices_.graphics;
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
  g.SetTextStyle(font, kHorizDir, characterSize);
  g.SetTextJustify(kLeftText, kTopText);
  g.SetColor(colour);
  devices_.screen.MouseOutText(x, y, text);
}

// --- buttons ----------------------------------------------------------------------

std::string DialogBoxes::RunButton(std::string_view caption, int x, int y, int bw, int bh) {
  Graphics& g = devices_.graphics;
  g.SetTextStyle(kDefaultFont, kHorizDir, 1);
  // Centred, because DrawButtonFace writes the caption at the middle of the face, x1 + (x2 - x1) /
  // 2.
  g.SetTextJustify(kCenterText, kTopText);
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
  g.SetFillStyle(kSolidFill, kLightGrey);
  DrawRaisedButton(caption, x, y, bw, bh);

  // In the drawing-only pass a button is only drawn. Leaves is false there, so it returns an empty
  // string.
  if (state_ != DialogState::kDrawOnly) {
    while (!Leaves(state_)) {
      g.SetColor(kDarkGrey);
      g.SetLineStyle(kDottedLine, 0, kNormalWidth);
      // The dotted focus mark, 4 pixels inside the sides and 2 inside the top and bottom. It is
      // drawn again on every turn of the loop.
      devices_.screen.MouseRectangle(x + 4, y + 2, x + bw - 4, y + bh - 2);
      g.SetLineStyle(kSolidLine, 0, kNormalWidth);
      DialogIdle();
      // Keys are read only if no click came during the idle step. Every waiting key is taken, and
      // only the last one counts: typing 'a' and then Tab acts as Tab.
      if (state_ != DialogState::kMouseClick && keyboard_.KeyPressed()) {
        const std::uint8_t key = LastWaitingKey();
        if (key == key::kEnter || key == key::kSpace) state_ = DialogState::kButtonPressed;
        if (key == key::kTab) state_ = DialogState::kNextControl;
      }
    }
  }
  // A click ends the wait of whatever control has the focus, but it presses this button only
  // inside ButtonBox, ends included. For example, x = 100 and bw = 60 give 100..160.
  if (state_ == DialogState::kMouseClick && PointerIn(ButtonBox(x, y, bw, bh))) {
    state_ = DialogState::kButtonPressed;
  }
  if (state_ == DialogState::kButtonPressed) {
    DrawPressedButton(caption, x, y, bw, bh);
    devices_.clock.Delay(kPressedMs);
  }
  // Redrawing the raised face fills the face first, which also paints over the dotted focus mark.
  if (Leaves(state_)) DrawRaisedButton(caption, x, y, bw, bh);
  // Only a pressed button reports kPressed. A click outside it or Tab gives an empty string.
  return state_ == DialogState::kButtonPressed ? kPressed : "";
}

// White top and left edges, dark grey bottom and right edges, and the caption in its place.
void DialogBoxes::DrawRaisedButton(std::string_view caption, int x, int y, int bw, int bh) {
  DrawButtonFace(caption, ButtonBox(x, y, bw, bh), kWhite, kDarkGrey, 0);
}

// Black edges all round, the caption a pixel down and right.
void DialogBoxes::DrawPressedButton(std::string_view caption, int x, int y, int bw, int bh) {
  // Sets its fill and line style itself, unlike the raised face, which uses what RunButton set.
  Graphics& g = devices_.graphics;
  g.SetFillStyle(kSolidFill, kLightGrey);
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
  DrawButtonFace(caption, ButtonBox(x, y, bw, bh), kBlack, kBlack, 1);
}

// The face in the current fill, a double edge on the left, the top and left edges in
// `light` and the others in `dark`, a black frame outside, the caption centred
// `shift` pixels down and right of its place.
void DialogBoxes::DrawButtonFace(std::string_view caption, const Rect& box, int light, int dark, int shift) {
  Graphics& g = devices_.graphics;
  const auto [x1, y1, x2, y2] = box;
  devices_.screen.MouseBar(x1, y1, x2, y2);
  g.SetColor(light);
  devices_.screen.MouseLine(x1, y1, x2, y1);
  devices_.screen.MouseLine(x1, y1, x1, y2);
  devices_.screen.MouseLine(x1 + 1, y1, x1 + 1, y2);
  g.SetColor(dark);
  devices_.screen.MouseLine(x1, y2, x2, y2);
  devices_.screen.MouseLine(x2, y1, x2, y2);
  g.SetColor(kBlack);
  devices_.screen.MouseRectangle(x1 - 1, y1 - 1, x2 + 1, y2 + 1);
  // Example with box (100, 50, 160, 70): the light lines are y = 50, x = 100 and x = 101; the dark
  // lines are y = 70 and x = 160; the frame runs 99..161 by 49..71. The caption is centred at x =
  // 130 + shift, top y = 55 + shift.
  devices_.screen.MouseOutText(x1 + (x2 - x1) / 2 + shift, y1 + 5 + shift, caption);
}

// --- text boxes ---------------------------------------------------------------------

std::string DialogBoxes::RunTextBox(std::string_view initial, std::string_view label, int max, int vis,
                                    bool numbersOnly, int x, int y) {
  Graphics& g = devices_.graphics;
  g.SetTextStyle(kDefaultFont, kHorizDir, 1);
  g.SetTextJustify(kLeftText, kTopText);
  g.SetColor(kDarkGrey);
  g.SetFillStyle(kSolidFill, kLightBlue);
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
  // The label's pixel width places the field, the cursor and the text after the label.
  const int tw = g.TextWidth(label);
  devices_.screen.MouseOutText(x, y + 5, label);
  editBuffer_ = initial;
  DrawTextField(x, y, tw, vis);

  if (state_ != DialogState::kDrawOnly) {
    while (!Leaves(state_) && state_ != DialogState::kDefaultAccept) {
      // The cursor follows the text shown, at 8 pixels a character. For example, tw = 40 with 3
      // characters in the buffer puts it at x + 74.
      const int n = std::min(static_cast<int>(editBuffer_.size()), vis);
      DrawTextCursor(x + tw + n * 8 + 10, y + 5);
      DialogIdle();
      if (!keyboard_.KeyPressed()) continue;
      // Erased before the key is handled, so that the next turn draws it only at its new place.
      EraseTextCursor();
      const std::uint8_t key = keyboard_.ReadKey();
      if (key == 0) {
        devices_.screen.EmptyKeyboard();  // an extended key: its code goes too
      } else if (!numbersOnly || NumberKey(key)) {
        EditText(key, max);
        // Redrawn only when the text may have changed. Tab and Enter change the state instead.
        if (key == key::kBackspace || (key >= '+' && key <= 'z')) DrawTextField(x, y, tw, vis);
      }
    }
  }
  // Covers the cursor, which always lies inside the field: its right edge reaches at most x + tw +
  // vis * 8 + 18, against the field's x + tw + vis * 8 + 20. It also shows the final text.
  DrawTextField(x, y, tw, vis);
  // The whole text is returned, even when it is longer than the part that is shown.
  return editBuffer_.str();
}

// The edit works on a copy of the text that is written back at the end. Tab and Enter leave the
// text as it was.
void DialogBoxes::EditText(std::uint8_t key, int max) {
  std::string text = editBuffer_.str();
  if (key == key::kBackspace) {
    // Backspace on empty text does nothing.
    if (!text.empty()) text.pop_back();
  } else if (key >= '+' && key <= 'z') {
    // The test comes before the append, so the text can reach max + 1 characters.
    if (static_cast<int>(text.size()) <= max) text.push_back(static_cast<char>(key));
  } else if (key == key::kTab) {
    state_ = DialogState::kNextControl;
  } else if (key == key::kEnter) {
    // Ends only the text box's own wait, since Leaves does not include this state.
    state_ = DialogState::kDefaultAccept;
  }
  editBuffer_ = text;
}

// Fills the field and shows only the last `vis` characters. For example, "abcdefgh" with vis = 5
// shows "defgh", so the end being typed stays in sight.
void DialogBoxes::DrawTextField(int x, int y, int tw, int vis) {
  Graphics& g = devices_.graphics;
  g.SetFillStyle(kSolidFill, kLightBlue);
  const Rect field = TextField(x, y, tw, vis);
  devices_.screen.MouseBar(field.left, field.top, field.right, field.bottom);
  g.SetColor(kWhite);
  const std::string& text = editBuffer_.str();
  const std::size_t shown = static_cast<std::size_t>(vis);
  devices_.screen.MouseOutText(x + tw + 10, y + 5,
                               text.size() > shown ? std::string_view(text).substr(text.size() - shown) : text);
}

// A light grey block 9 by 13 pixels, starting 3 pixels above cy. Its place is kept so that
// EraseTextCursor paints the same spot in the field's colour.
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

std::string DialogBoxes::RunToggle(std::string_view label, int x, int y, bool set) {
  Graphics& g = devices_.graphics;
  g.SetWriteMode(kCopyPut);
  g.SetTextStyle(kDefaultFont, kHorizDir, 1);
  DrawToggleFocus(label, x, y, kBlack);
  g.SetTextJustify(kLeftText, kTopText);
  const Rect square = ToggleBox(x, y);
  devices_.screen.MouseRectangle(square.left, square.top, square.right, square.bottom);
  devices_.screen.MouseOutText(x + 15, y + 3, label);
  auto drawCross = [&] {
    devices_.screen.MouseLine(square.left, square.top, square.right, square.bottom);
    devices_.screen.MouseLine(square.right, square.top, square.left, square.bottom);
  };
  if (set) drawCross();

  if (state_ != DialogState::kDrawOnly) {
    while (!Leaves(state_)) {
      DialogIdle();
      // Goes on only when a key is waiting or a click came.
      if (!keyboard_.KeyPressed() && state_ != DialogState::kMouseClick) continue;
      std::uint8_t key = LastWaitingKey();
      // A click inside the square counts as Space. A click outside flips nothing, and the click
      // state then ends the loop.
      const bool byMouse = state_ == DialogState::kMouseClick && PointerIn(square);
      if (byMouse) key = key::kSpace;
      if (key == key::kEnter || key == key::kSpace) {
        set = !set;
        if (set) {
          drawCross();
        } else {
          // Clearing the square with a bar also wipes its frame, so the black frame is drawn
          // again.
          g.SetFillStyle(kSolidFill, kWhite);
          devices_.screen.MouseBar(square.left, square.top, square.right, square.bottom);
          g.SetColor(kBlack);
          devices_.screen.MouseRectangle(square.left, square.top, square.right, square.bottom);
        }
        if (byMouse) devices_.clock.Delay(kToggleRepeatMs);
      }
      // Enter and Space only flip the toggle; only Tab, or a click, ends the wait.
      if (key == key::kTab) state_ = DialogState::kNextControl;
    }
  }
  DrawToggleFocus(label, x, y, kWhite);
  // The same words the loader reads as a toggle's starting state.
  return set ? "TRUE" : "FALSE";
}

// The dotted focus mark around the label; drawn in white it removes itself.
void DialogBoxes::DrawToggleFocus(std::string_view label, int x, int y, int colour) {
  Graphics& g = devices_.graphics;
  g.SetLineStyle(kDottedLine, 0, kNormalWidth);
  g.SetColor(colour);
  // Encloses the label written at (x + 15, y + 3), ends included. The line style is set back to
  // solid afterwards.
  devices_.screen.MouseRectangle(x + 13, y, x + 15 + g.TextWidth(label), y + 12);
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
}

// Keys typed faster than a control's loop turns are lost, except the last one.
std::uint8_t DialogBoxes::LastWaitingKey() {
  std::uint8_t key = 0;
  while (keyboard_.KeyPressed()) key = keyboard_.ReadKey();
  return key;
}

}  // namespace lw
