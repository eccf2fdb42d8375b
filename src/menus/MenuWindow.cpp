// The menu window: drawing, the selection cycles with their icon animation, help on
// the right button, and dragging by the title strip.

#include <string>

#include "base/QuotedText.h"
#include "menus/IconMenus.h"
#include "menus/ProgramStop.h"
#include "menus/TrackOutline.h"

namespace lw {

namespace {

constexpr const char* kFirstPrompt = "Press right button on icons for help.";
constexpr const char* kLaterPrompt = "Push right button on icons for help.";

// Where things lie in a menu window: the drawing and the hit tests take them from here.
// The title strip runs from the top down by kTitleStrip, the status strip up from the
// foot by kStatusStrip with its text kStatusText above the foot. An icon is framed
// one pixel outside its kIconSide square, and hit on the square and the frame's right
// and lower sides; its label lies under the frame.
constexpr int kTitleStrip = 15;
constexpr int kStatusStrip = 14;
constexpr int kStatusTextX = 15, kStatusText = 11;
constexpr int kLabelGap = 5;
// A pointer this close to an icon is hidden while the icon is redrawn.
constexpr int kNearBefore = 20, kNearAfter = 10;

int IconLeft(const IconMenu& menu, const MenuItem& item) { return menu.x + item.iconX; }
int IconTop(const IconMenu& menu, const MenuItem& item) { return menu.y + item.iconY; }
int TitleStripFoot(const IconMenu& menu) { return menu.y + kTitleStrip; }
int StatusStripTop(const IconMenu& menu) { return menu.y2() - kStatusStrip; }
int StatusTextX(const IconMenu& menu) { return menu.x + kStatusTextX; }
int StatusTextY(const IconMenu& menu) { return menu.y2() - kStatusText; }

}  // namespace

std::string IconMenus::ChooseFromMenu(std::uint8_t menu) {
  devices_.screen.EmptyKeyboard();
  IconMenu copy = MenuToOpen(menu);
  devices_.screen.ShowMouse();
  devices_.screen.HideMouse();
  devices_.graphics.GetImage(copy.x, copy.y, copy.x2(), copy.y2(), ScreenUnder());
  devices_.screen.ShowMouse();
  // The click that closed the previous menu may still be held: it must not choose here.
  leftReleased_ = false;
  return RunMenu(copy);
}

const IconMenu& IconMenus::MenuToOpen(std::uint8_t menu) {
  // Such a menu could never yield a choice, and its caller would wait for ever.
  if (menu >= menuCount_) {
    FatalStop(std::string(kMenuFileName) + " defines no menu " + std::to_string(menu));
  }
  if (menuTable_[menu].itemCount == 0) {
    FatalStop("menu " + std::to_string(menu) + " (" + QuotedExcerpt(menuTable_[menu].title.str()) + ") has no items");
  }
  return menuTable_[menu];
}

void IconMenus::FatalStop(std::string_view message) {
  devices_.console.WriteLine(message);
  FatalCrash(devices_.console);
}

std::string IconMenus::RunMenu(IconMenu& menu) {
  DrawWindow(menu);
  std::string result;
  bool chosen = false;
  while (!chosen) {
    devices_.screen.ShowMouse();
    for (int f = 1; f <= kIconFrames; ++f) {
      int frame = iconAnimationOn_ ? f : 1;
      if (!LeftDown()) RedrawIcons(menu, frame);
      for (int i = 0; i < menu.itemCount; ++i) {
        const MenuItem& item = menu.items[i];
        if (devices_.screen.RightPressed() && InIcon(menu, item)) ShowHelp(menu, item);
        if (LeftDown() && InIcon(menu, item)) {
          chosen = true;
          result = item.command.str();
        }
      }
      for (int j = 1; j <= animation_.ticks; ++j) {
        if (LeftDown()) break;
        devices_.clock.Delay(kAnimationTickMs);
      }
    }
    if (LeftDown() && InTitleStrip(menu)) {
      DragMenu(menu);
      DrawWindow(menu);
    }
    devices_.screen.ShowMouse();
  }
  devices_.screen.HideMouse();
  devices_.graphics.PutImage(menu.x, menu.y, ScreenUnder(), kCopyPut);
  devices_.screen.ShowMouse();
  return result;
}

void IconMenus::DrawWindow(const IconMenu& menu) {
  Graphics& g = devices_.graphics;
  const int x = menu.x, y = menu.y, x2 = menu.x2(), y2 = menu.y2();
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
  g.SetFillStyle(kSolidFill, kWhite);
  devices_.screen.MouseBar(x, y, x2, y2);
  devices_.screen.LimitMouse(x, x2, y, y2);
  g.SetFillStyle(kSolidFill, kLightBlue);
  devices_.screen.MouseBar(x, y, x2, TitleStripFoot(menu));
  g.SetColor(kBlack);
  g.SetFillStyle(kSolidFill, kLightGrey);
  devices_.screen.MouseBar(x, StatusStripTop(menu), x2, y2);
  devices_.screen.MouseLine(x, StatusStripTop(menu), x2, StatusStripTop(menu));
  devices_.screen.MouseRectangle(x, y, x2, y2);
  g.SetTextStyle(kDefaultFont, 0, 1);
  g.SetTextJustify(kCenterText, kTopText);
  g.SetColor(kYellow);
  devices_.screen.MouseOutText((x2 - x) / 2 + x, y + 5, menu.title.str());
  g.SetTextJustify(kLeftText, kTopText);
  for (int i = 0; i < menu.itemCount; ++i) {
    const MenuItem& item = menu.items[i];
    const int ix = IconLeft(menu, item), iy = IconTop(menu, item);
    devices_.screen.HideMouse();
    g.PutImage(ix, iy, devices_.memory.Block(item.frames[0]), kCopyPut);
    devices_.screen.ShowMouse();
    g.SetColor(kDarkGrey);
    devices_.screen.MouseRectangle(ix - 1, iy - 1, ix + kIconSide, iy + kIconSide);
    devices_.screen.MouseOutText(ix, iy + kIconSide + kLabelGap, item.label.str());
    devices_.screen.MouseOutText(StatusTextX(menu), StatusTextY(menu), kFirstPrompt);
  }
}

void IconMenus::RedrawIcons(const IconMenu& menu, int frame) {
  Graphics& g = devices_.graphics;
  for (int i = 0; i < menu.itemCount; ++i) {
    const MenuItem& item = menu.items[i];
    const int ix = IconLeft(menu, item), iy = IconTop(menu, item);
    // Only a pointer close to the icon is hidden, so it does not flicker elsewhere.
    if (devices_.screen.MouseIn(ix - kNearBefore, iy - kNearBefore, ix + kIconSide + kNearAfter,
                                iy + kIconSide + kNearAfter)) {
      devices_.screen.HideMouse();
    }
    g.PutImage(ix, iy, devices_.memory.Block(item.frames[frame - 1]), kCopyPut);
    g.Rectangle(ix - 1, iy - 1, ix + kIconSide, iy + kIconSide);
    devices_.screen.ShowMouse();
  }
}

void IconMenus::ShowHelp(const IconMenu& menu, const MenuItem& item) {
  PaintStatusStrip(menu);
  devices_.screen.MouseOutText(StatusTextX(menu), StatusTextY(menu), item.helpText.str());
  while (devices_.screen.RightPressed()) {
  }
  PaintStatusStrip(menu);
  devices_.screen.MouseOutText(StatusTextX(menu), StatusTextY(menu), kLaterPrompt);
}

void IconMenus::PaintStatusStrip(const IconMenu& menu) {
  Graphics& g = devices_.graphics;
  g.SetColor(kDarkGrey);
  g.SetFillStyle(kSolidFill, kLightGrey);
  devices_.screen.MouseBar(menu.x, StatusStripTop(menu), menu.x2(), menu.y2());
  devices_.screen.MouseLine(menu.x, StatusStripTop(menu), menu.x2(), StatusStripTop(menu));
  devices_.screen.MouseRectangle(menu.x, menu.y, menu.x2(), menu.y2());
}

void IconMenus::DragMenu(IconMenu& menu) {
  Graphics& g = devices_.graphics;
  const Point corner = TrackOutline(devices_.screen, devices_.clock, menu.x, menu.y, menu.width, menu.height);
  const auto saved = ScreenUnder();
  g.PutImage(menu.x, menu.y, saved, kCopyPut);
  menu.x = corner.x;
  menu.y = corner.y;
  g.GetImage(menu.x, menu.y, menu.x2(), menu.y2(), saved);
  devices_.screen.ShowMouse();
  devices_.screen.LimitMouse(menu.x, menu.x2(), menu.y, menu.y2());
  g.SetWriteMode(kCopyPut);
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
}

bool IconMenus::InIcon(const IconMenu& menu, const MenuItem& item) {
  const int ix = IconLeft(menu, item), iy = IconTop(menu, item);
  return devices_.screen.MouseIn(ix, iy, ix + kIconSide, iy + kIconSide);
}

bool IconMenus::InTitleStrip(const IconMenu& menu) {
  return devices_.screen.MouseIn(menu.x, menu.y, menu.x2(), TitleStripFoot(menu));
}

bool IconMenus::LeftDown() {
  bool down = devices_.screen.LeftPressed();
  if (!down) leftReleased_ = true;
  return down && leftReleased_;
}

}  // namespace lw
