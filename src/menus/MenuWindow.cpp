// The menu window: drawing, the selection cycles with their icon animation, help on
// the right button, and dragging by the title strip.

#include <string>

#include "menus/IconMenus.h"
#include "menus/TrackOutline.h"
#include "platform/ProgramEnd.h"
#include "platform/QuotedText.h"

namespace lw {

namespace {

constexpr const char* kFirstPrompt = "Press right button on icons for help.";
constexpr const char* kLaterPrompt = "Push right button on icons for help.";

int IconLeft(const IconMenu& menu, const MenuItem& item) { return menu.x + item.iconX; }
int IconTop(const IconMenu& menu, const MenuItem& item) { return menu.y + item.iconY; }

}  // namespace

std::string IconMenus::ChooseFromMenu(std::uint8_t menu, std::int16_t& ticks) {
  screen_.EmptyKeyboard();
  IconMenu copy = MenuToOpen(menu);
  screen_.ShowMouse();
  screen_.HideMouse();
  graphics_.GetImage(copy.x, copy.y, copy.x2(), copy.y2(), ScreenUnder());
  screen_.ShowMouse();
  // The click that closed the previous menu may still be held: it must not choose here.
  leftReleased_ = false;
  return RunMenu(copy, ticks);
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
  console_.WriteLine(message);
  FatalCrash(console_);
}

std::string IconMenus::RunMenu(IconMenu& menu, std::int16_t& ticks) {
  DrawWindow(menu);
  std::string result;
  bool chosen = false;
  while (!chosen) {
    screen_.ShowMouse();
    for (int f = 1; f <= kIconFrames; ++f) {
      int frame = iconAnimationOn_ ? f : 1;
      if (!LeftDown()) RedrawIcons(menu, frame);
      for (int i = 0; i < menu.itemCount; ++i) {
        const MenuItem& item = menu.items[i];
        if (screen_.RightPressed() && InIcon(menu, item)) ShowHelp(menu, item);
        if (LeftDown() && InIcon(menu, item)) {
          chosen = true;
          result = item.command.str();
        }
      }
      for (int j = 1; j <= ticks; ++j) {
        if (LeftDown()) break;
        clock_.Delay(kAnimationTickMs);
      }
    }
    if (LeftDown() && InTitleStrip(menu)) {
      DragMenu(menu);
      DrawWindow(menu);
    }
    screen_.ShowMouse();
  }
  screen_.HideMouse();
  graphics_.PutImage(menu.x, menu.y, ScreenUnder(), kCopyPut);
  screen_.ShowMouse();
  return result;
}

void IconMenus::DrawWindow(const IconMenu& menu) {
  Graphics& g = graphics_;
  const int x = menu.x, y = menu.y, x2 = menu.x2(), y2 = menu.y2();
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
  g.SetFillStyle(kSolidFill, kWhite);
  screen_.MouseBar(x, y, x2, y2);
  screen_.LimitMouse(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(x2), static_cast<std::uint16_t>(y),
                     static_cast<std::uint16_t>(y2));
  g.SetFillStyle(kSolidFill, kLightBlue);
  screen_.MouseBar(x, y, x2, y + 15);
  g.SetColor(kBlack);
  g.SetFillStyle(kSolidFill, kLightGrey);
  screen_.MouseBar(x, y2 - 14, x2, y2);
  screen_.MouseLine(x, y2 - 14, x2, y2 - 14);
  screen_.MouseRectangle(x, y, x2, y2);
  g.SetTextStyle(kDefaultFont, 0, 1);
  g.SetTextJustify(kCenterText, kTopText);
  g.SetColor(kYellow);
  screen_.MouseOutText((x2 - x) / 2 + x, y + 5, menu.title.str());
  g.SetTextJustify(kLeftText, kTopText);
  for (int i = 0; i < menu.itemCount; ++i) {
    const MenuItem& item = menu.items[i];
    const int ix = IconLeft(menu, item), iy = IconTop(menu, item);
    screen_.HideMouse();
    g.PutImage(ix, iy, memory_.Block(item.frames[0]), kCopyPut);
    screen_.ShowMouse();
    g.SetColor(kDarkGrey);
    screen_.MouseRectangle(ix - 1, iy - 1, ix + 40, iy + 40);
    screen_.MouseOutText(ix, iy + 45, item.label.str());
    screen_.MouseOutText(x + 15, y2 - 11, kFirstPrompt);
  }
}

void IconMenus::RedrawIcons(const IconMenu& menu, int frame) {
  Graphics& g = graphics_;
  for (int i = 0; i < menu.itemCount; ++i) {
    const MenuItem& item = menu.items[i];
    const int ix = IconLeft(menu, item), iy = IconTop(menu, item);
    // Only a pointer close to the icon is hidden, so it does not flicker elsewhere.
    if (screen_.MouseIn(static_cast<std::int16_t>(ix - 20), static_cast<std::int16_t>(iy - 20),
                        static_cast<std::int16_t>(ix + 50), static_cast<std::int16_t>(iy + 50))) {
      screen_.HideMouse();
    }
    g.PutImage(ix, iy, memory_.Block(item.frames[frame - 1]), kCopyPut);
    g.Rectangle(ix - 1, iy - 1, ix + 40, iy + 40);
    screen_.ShowMouse();
  }
}

void IconMenus::ShowHelp(const IconMenu& menu, const MenuItem& item) {
  PaintStatusStrip(menu);
  screen_.MouseOutText(menu.x + 15, menu.y2() - 11, item.helpText.str());
  while (screen_.RightPressed()) {
  }
  PaintStatusStrip(menu);
  screen_.MouseOutText(menu.x + 15, menu.y2() - 11, kLaterPrompt);
}

void IconMenus::PaintStatusStrip(const IconMenu& menu) {
  Graphics& g = graphics_;
  g.SetColor(kDarkGrey);
  g.SetFillStyle(kSolidFill, kLightGrey);
  screen_.MouseBar(menu.x, menu.y2() - 14, menu.x2(), menu.y2());
  screen_.MouseLine(menu.x, menu.y2() - 14, menu.x2(), menu.y2() - 14);
  screen_.MouseRectangle(menu.x, menu.y, menu.x2(), menu.y2());
}

void IconMenus::DragMenu(IconMenu& menu) {
  Graphics& g = graphics_;
  Point corner = TrackOutline(screen_, clock_, menu.x, menu.y, menu.width, menu.height);
  const auto saved = ScreenUnder();
  g.PutImage(menu.x, menu.y, saved, kCopyPut);
  menu.x = static_cast<std::int16_t>(corner.x);
  menu.y = static_cast<std::int16_t>(corner.y);
  g.GetImage(menu.x, menu.y, menu.x2(), menu.y2(), saved);
  screen_.ShowMouse();
  screen_.LimitMouse(static_cast<std::uint16_t>(menu.x), static_cast<std::uint16_t>(menu.x2()),
                     static_cast<std::uint16_t>(menu.y), static_cast<std::uint16_t>(menu.y2()));
  g.SetWriteMode(kCopyPut);
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
}

bool IconMenus::InIcon(const IconMenu& menu, const MenuItem& item) {
  const int ix = IconLeft(menu, item), iy = IconTop(menu, item);
  return screen_.MouseIn(static_cast<std::int16_t>(ix), static_cast<std::int16_t>(iy), static_cast<std::int16_t>(ix + 40),
                         static_cast<std::int16_t>(iy + 40));
}

bool IconMenus::InTitleStrip(const IconMenu& menu) {
  return screen_.MouseIn(menu.x, menu.y, static_cast<std::int16_t>(menu.x2()), static_cast<std::int16_t>(menu.y + 15));
}

bool IconMenus::LeftDown() {
  bool down = screen_.LeftPressed();
  if (!down) leftReleased_ = true;
  return down && leftReleased_;
}

}  // namespace lw
