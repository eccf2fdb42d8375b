// Running a dialog: the window with its animated icon, the focus walk over the
// controls, the mouse hit tests and the help strip.

#include <string>

#include "dialogs/DialogBoxes.h"
#include "menus/ProgramStop.h"

namespace lw {

namespace {

using namespace dialog_layout;


// True for the two states that finish a dialog: Enter accepting the default line, or a button
// pressed.
bool Ends(DialogState state) {
  return state == DialogState::kDefaultAccept || state == DialogState::kButtonPressed;
}

}  // namespace

// Saves the screen under the box and confines the pointer to it. Draws the window and icon, then
// walks the controls in order, pass after pass, until a button or Enter ends the dialog. Finally
// it puts the saved screen back. Each button, text box and toggle writes its result into the line
// with its own number.
void DialogBoxes::RunDialog(std::int16_t dialog, DialogStrings& lines, std::int16_t defaultLine) {
  DialogBox& box = DialogToRun(dialog);
  const int x = box.x, y = box.y, w = box.width, h = box.height;

  icon_.frameShown = false;
  devices_.screen.EmptyKeyboard();
  state_ = DialogState::kDrawOnly;
  icon_.frameNumber = 0;

  devices_.screen.HideMouse();
  // Taken before anything is drawn, so the PutImage at the end puts back exactly what the window
  // covered.
  devices_.graphics.GetImage(x, y, x + w, y + h, ScreenUnder());
  devices_.screen.LimitMouse(x, x + w, y, y + h);
  // Away from every control, so the click that opened the dialog presses nothing.
  devices_.screen.MoveMouse(x + w - 30, y + 20);
  devices_.screen.ShowMouse();

  DrawWindow(box);
  TakeIconFrames(box);
  DialogIdle();

  // Only PLAIN controls take a caller's line, and only when it is not "***"; otherwise the text
  // from the dialog file stays shown.
  for (int i = 1; i <= box.controlCount; ++i) {
    if (box.Control(i).kind == ControlKind::kPlain && !(lines[i] == kUnsetLine)) box.Control(i).text = lines[i].str();
  }

  while (!Ends(state_)) {
    for (int i = 1; i <= box.controlCount; ++i) {
      const DialogControl& control = box.Control(i);
      // The first pass draws every control in kDrawOnly without the help strip; from then on the
      // focused control's help text is shown.
      if (state_ != DialogState::kDrawOnly) DrawHelpStrip(x, x + w, y + h, control.helpText);
      const int cx = x + control.x, cy = y + control.y;
      switch (control.kind) {
        case ControlKind::kPlain:
          DrawPlainText(control.text, control.characterSize, control.font, cx, cy, control.colour);
          break;
        case ControlKind::kButton:
          lines[i] = RunButton(control.text, cx, cy, control.width, control.height);
          break;
        case ControlKind::kTextBox:
          lines[i] = RunTextBox(lines[i].str(), control.text, control.maximumLength, control.visibleLength,
                                control.numbersOnly, cx, cy);
          break;
        case ControlKind::kToggle:
          lines[i] = RunToggle(control.text, cx, cy, lines[i] == "TRUE");
          break;
      }
      // Enter stores "PRESSED" in the default line, so the caller reads it as though that button
      // had been pressed.
      if (state_ == DialogState::kDefaultAccept) lines[defaultLine] = kPressed;
      // Moves the focus to the clicked control. Clicking control 4 while control 2 has focus sets
      // i to 3, and ++i runs control 4 next. A click on no control gets i back, so the same
      // control runs again.
      if (state_ == DialogState::kMouseClick) i = ControlUnderPointer(box, i) - 1;  // the loop's ++i lands on it
      if (state_ == DialogState::kMouseClick || state_ == DialogState::kNextControl) state_ = DialogState::kActive;
      if (Ends(state_)) break;
    }
    if (state_ == DialogState::kDrawOnly) state_ = DialogState::kActive;
  }

  devices_.screen.HideMouse();
  devices_.graphics.PutImage(x, y, ScreenUnder(), kCopyPut);
  devices_.screen.ShowMouse();
  devices_.graphics.SetLineStyle(kSolidLine, 0, kNormalWidth);
}

DialogBox& DialogBoxes::DialogToRun(std::int16_t dialog) {
  // Such a dialog could never end, and its caller would wait for ever.
  if (dialog < 1 || dialog > dialogCount_) {
    FatalStop(std::string(kDialogFileName) + " defines no dialog " + std::to_string(dialog));
  }
  return dialogTable_[static_cast<std::size_t>(dialog - 1)];
}

void DialogBoxes::FatalStop(std::string_view message) {
  devices_.console.WriteLine(message);
  FatalCrash(devices_.console);
}

void DialogBoxes::DrawWindow(const DialogBox& box) {
  Graphics& g = devices_.graphics;
  const int x = box.x, y = box.y, x2 = box.x + box.width, y2 = box.y + box.height;
  g.SetFillStyle(kSolidFill, kWhite);
  devices_.screen.MouseBar(x, y, x2, y2);
  g.SetColor(kDarkGrey);
  devices_.screen.MouseRectangle(x + 1, y + 1, x2 - 1, y2 - 1);
  devices_.screen.MouseRectangle(x, y, x2, y2);
  const Rect frame = IconFrame(x + kIconMargin, y + kIconMargin);
  devices_.screen.MouseRectangle(frame.left, frame.top, frame.right, frame.bottom);
}

// Points the icon's frames at the memory blocks of the dialog's menu item. It uses blankIcon_
// instead when the menu or item is out of range or a block has the wrong size.
void DialogBoxes::TakeIconFrames(const DialogBox& box) {
  icon_.x = box.x + kIconMargin;
  icon_.y = box.y + kIconMargin;
  const bool inTable = box.iconMenu >= 1 && box.iconMenu <= IconFrameTable::kMenus && box.iconItem >= 1 &&
                       box.iconItem <= kMaxMenuItems;
  for (int f = 1; f <= kIconFrames; ++f) {
    std::span<const std::uint8_t> frame;
    if (inTable) frame = devices_.memory.Block(iconFrameTable_.Slot(box.iconMenu, box.iconItem, f));
    // A reference to an item that was not loaded, or to the buffer slot, shows blank.
    if (frame.size() != blankIcon_.size()) frame = blankIcon_;
    icon_.frames[static_cast<std::size_t>(f - 1)] = frame;
  }
}

// Draws the next icon frame when none is showing. Then, unless only drawing, it waits tick by tick
// up to animation_->ticks for a mouse button or key.
void DialogBoxes::DialogIdle() {
  if (!icon_.frameShown) {
    icon_.frameNumber = icon_.frameNumber % kIconFrames + 1;
    const auto frame = icon_.frames[static_cast<std::size_t>(icon_.frameNumber - 1)];
    // The pointer is hidden around the PutImage only when it is near the icon, where the new frame
    // could draw over it.
    if (PointerIn(NearIcon(icon_.x, icon_.y))) {
      devices_.screen.HideMouse();
      devices_.graphics.PutImage(icon_.x, icon_.y, frame, kCopyPut);
      devices_.screen.ShowMouse();
    } else {
      devices_.graphics.PutImage(icon_.x, icon_.y, frame, kCopyPut);
    }
    icon_.tickCounter = 0;
    icon_.frameShown = true;
  }
  if (state_ == DialogState::kDrawOnly) return;

  // Resumes from tickCounter: input ends the wait with frameShown kept true, so the next call
  // finishes the same frame's wait instead of advancing the animation.
  for (int t = icon_.tickCounter; t <= animation_->ticks; ++t) {
    icon_.frameShown = false;
    icon_.tickCounter = t;
    const bool button = devices_.screen.LeftPressed() || devices_.screen.RightPressed();
    if (button || keyboard_.KeyPressed()) {
      // Only a mouse button sets kMouseClick; a key returns with the state unchanged.
      if (button) state_ = DialogState::kMouseClick;
      icon_.frameShown = true;
      return;
    }
    devices_.clock.Delay(kAnimationTickMs);
  }
}

// Paints a light grey strip kHelpStrip high across the window's bottom, ruled at its top and
// sides. The help text is centred: for x1 100 and x2 300 it sits on x 200.
void DialogBoxes::DrawHelpStrip(int x1, int x2, int y2, std::string_view helpText) {
  Graphics& g = devices_.graphics;
  g.SetColor(kDarkGrey);
  g.SetWriteMode(kCopyPut);
  g.SetFillStyle(kSolidFill, kLightGrey);
  const int top = y2 - kHelpStrip;
  devices_.screen.MouseBar(x1 + 2, top, x2 - 2, y2 - 1);
  devices_.screen.MouseLine(x1, top, x2, top);
  devices_.screen.MouseLine(x1 + 1, top, x1 + 1, y2);
  devices_.screen.MouseLine(x2 - 1, top, x2 - 1, y2);
  g.SetTextStyle(kDefaultFont, kHorizDir, 1);
  g.SetTextJustify(kCenterText, kTopText);
  devices_.screen.MouseOutText((x2 - x1) / 2 + x1, y2 - kHelpText, helpText);
}

// The control under the pointer, in control order; `focus` again when none is hit.
int DialogBoxes::ControlUnderPointer(const DialogBox& box, int focus) {
  Graphics& g = devices_.graphics;
  for (int i = 1; i <= box.controlCount; ++i) {
    const DialogControl& c = box.Control(i);
    const int cx = box.x + c.x, cy = box.y + c.y;
    bool hit = false;
    switch (c.kind) {
      case ControlKind::kButton:
        hit = PointerIn(ButtonBox(cx, cy, c.width, c.height));
        break;
      case ControlKind::kTextBox: {
        // The text box's hit area is measured from its label's width in the default font at size
        // 1, so that style is set first.
        g.SetTextStyle(kDefaultFont, kHorizDir, 1);
        hit = PointerIn(TextFieldHit(cx, cy, g.TextWidth(c.text), c.visibleLength));
        break;
      }
      case ControlKind::kToggle:
        hit = PointerIn(ToggleBox(cx, cy));
        break;
      case ControlKind::kPlain:
        break;
    }
    if (hit) return i;
  }
  return focus;
}

bool DialogBoxes::PointerIn(const Rect& box) {
  return devices_.screen.MouseIn(box.left, box.top, box.right, box.bottom);
}

}  // namespace lw
