#include <gtest/gtest.h>

#include <SDL_mouse.h>

#include <utility>
#include <vector>

#include "platform/Framebuffer.h"
#include "platform/sdl/FrameDiff.h"
#include "platform/sdl/InputQueue.h"
#include "platform/sdl/LatencyMeter.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlInput.h"

namespace lw {
namespace {

TEST(Letterbox, FitsTheLargestWholeScaleCentred) {
  struct Case {
    int width, height;
    Letterbox expected;
  };
  const Case cases[] = {
      {640, 480, {1, 0, 0}},        {1280, 960, {2, 0, 0}},     {1279, 959, {1, 319, 239}},
      {1300, 960, {2, 10, 0}},      {1920, 1080, {2, 320, 60}}, {2560, 1440, {3, 320, 0}},
      {1280, 2000, {2, 0, 520}},    {600, 400, {1, -20, -40}},  // smaller than the picture: its middle
  };
  for (const Case& c : cases) EXPECT_EQ(FitPicture(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST(Letterbox, OpensAt2xOnlyWhereTheDesktopHoldsIt) {
  struct Case {
    int width, height, scale;
  };
  const Case cases[] = {{1280, 960, 2}, {1920, 1040, 2}, {3840, 2160, 2},
                        {1279, 1024, 1}, {1280, 959, 1}, {800, 600, 1}, {0, 0, 1}};
  for (const Case& c : cases) EXPECT_EQ(InitialScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
}

TEST(Letterbox, WindowPointsMapToScreenPixelsAndClampOutside) {
  const Letterbox box{2, 10, 20};
  struct Case {
    int wx, wy;
    PixelPoint expected;
  };
  const Case cases[] = {
      {10, 20, {0, 0}},       {11, 21, {0, 0}},      {12, 22, {1, 1}},      {1289, 979, {639, 479}},
      {650, 500, {320, 240}}, {0, 0, {0, 0}},        {9, 500, {0, 240}},    // left bar
      {1290, 980, {639, 479}}, {5000, -300, {639, 0}}, {-7, 9999, {0, 479}},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowToScreen(box, c.wx, c.wy), c.expected) << c.wx << "," << c.wy;
}

TEST(Letterbox, ScreenPixelsRoundTripThroughTheWindow) {
  for (const Letterbox& box : {Letterbox{1, 0, 0}, Letterbox{2, 10, 20}, Letterbox{3, 320, 0}, Letterbox{1, -20, -40}}) {
    for (int x = 0; x < 640; ++x) {
      const int y = x * 479 / 639;
      const PixelPoint window = ScreenToWindow(box, x, y);
      ASSERT_EQ(WindowToScreen(box, window.x, window.y), (PixelPoint{x, y})) << "scale " << box.scale << " x " << x;
    }
  }
  EXPECT_EQ(ScreenToWindow(Letterbox{2, 10, 20}, 0, 0), (PixelPoint{11, 21}));  // the middle of the 2x2 block
}

TEST(SdlInput, KeysWithoutTextBecomePcKeystrokes) {
  struct Case {
    SDL_Keycode key;
    std::uint16_t modifiers;
    std::optional<KeyStroke> expected;
  };
  const Case cases[] = {
      {SDLK_RETURN, KMOD_NONE, KeyStroke{13, false}},    {SDLK_KP_ENTER, KMOD_NUM, KeyStroke{13, false}},
      {SDLK_BACKSPACE, KMOD_NONE, KeyStroke{8, false}},  {SDLK_TAB, KMOD_LSHIFT, KeyStroke{9, false}},
      {SDLK_ESCAPE, KMOD_NONE, KeyStroke{27, false}},    {SDLK_F1, KMOD_NONE, KeyStroke{59, true}},
      {SDLK_F2, KMOD_NONE, KeyStroke{60, true}},         {SDLK_F10, KMOD_NONE, KeyStroke{68, true}},
      {SDLK_UP, KMOD_NONE, KeyStroke{72, true}},         {SDLK_DOWN, KMOD_NONE, KeyStroke{80, true}},
      {SDLK_LEFT, KMOD_NONE, KeyStroke{75, true}},       {SDLK_RIGHT, KMOD_NONE, KeyStroke{77, true}},
      {SDLK_HOME, KMOD_NONE, KeyStroke{71, true}},       {SDLK_END, KMOD_NONE, KeyStroke{79, true}},
      {SDLK_PAGEUP, KMOD_NONE, KeyStroke{73, true}},     {SDLK_PAGEDOWN, KMOD_NONE, KeyStroke{81, true}},
      {SDLK_INSERT, KMOD_NONE, KeyStroke{82, true}},     {SDLK_DELETE, KMOD_NUM, KeyStroke{83, true}},
      // The keypad is a second set of cursor keys only with Num Lock off.
      {SDLK_KP_8, KMOD_NONE, KeyStroke{72, true}},       {SDLK_KP_PERIOD, KMOD_NONE, KeyStroke{83, true}},
      {SDLK_KP_8, KMOD_NUM, std::nullopt},
      // Keys that type text arrive as text; keys the PC program never knew are dropped.
      {SDLK_a, KMOD_NONE, std::nullopt},                 {SDLK_SPACE, KMOD_NONE, std::nullopt},
      {SDLK_F11, KMOD_NONE, std::nullopt},               {SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyWithoutText(c.key, c.modifiers), c.expected) << "key " << c.key;
}

TEST(SdlInput, AltEnterTogglesFullScreen) {
  EXPECT_TRUE(IsFullScreenToggle(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(IsFullScreenToggle(SDLK_KP_ENTER, KMOD_RALT | KMOD_NUM));
  EXPECT_FALSE(IsFullScreenToggle(SDLK_RETURN, KMOD_NONE));
  EXPECT_FALSE(IsFullScreenToggle(SDLK_RETURN, KMOD_LCTRL));
  EXPECT_FALSE(IsFullScreenToggle(SDLK_a, KMOD_LALT));
}

TEST(SdlInput, TypedTextBecomesCodePage437) {
  struct Case {
    const char* utf8;
    std::string expected;
  };
  const Case cases[] = {
      {"a", "a"},
      {" ", " "},
      {"Z~", "Z~"},
      {"\xC3\xA9", "\x82"},                    // é
      {"\xC3\x9F\xC2\xBD", "\xE1\xAB"},        // ß ½
      {"\xE2\x96\x91", "\xB0"},                // a shade block
      {"\xE2\x82\xAC", ""},                    // the euro sign has no place in the code page
      {"x\xE4\xB8\xADy", "xy"},                // nor has a CJK character
      {"a\tb\r\x1B\x7F", "ab"},                // control characters come as keys, not text
      {"\xC3", ""},                            // a cut sequence is not a character
  };
  for (const Case& c : cases) EXPECT_EQ(TypedText(c.utf8), c.expected) << c.utf8;
}

TEST(SdlInput, ModifiersBecomeBiosShiftFlags) {
  struct Case {
    std::uint16_t modifiers;
    std::uint8_t flags;
  };
  const Case cases[] = {
      {KMOD_NONE, 0},   {KMOD_RSHIFT, 1}, {KMOD_LSHIFT, 2},          {KMOD_LSHIFT | KMOD_RSHIFT, 3},
      {KMOD_LCTRL, 4},  {KMOD_RCTRL, 4},  {KMOD_LALT | KMOD_RALT, 8}, {KMOD_LSHIFT | KMOD_RCTRL | KMOD_LALT, 14},
      {KMOD_NUM | KMOD_CAPS | KMOD_GUI, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ShiftFlagsFor(c.modifiers), c.flags) << c.modifiers;
}

TEST(SdlInput, MouseButtonsBecomeDriverBits) {
  EXPECT_EQ(ButtonBit(SDL_BUTTON_LEFT), 1u);
  EXPECT_EQ(ButtonBit(SDL_BUTTON_RIGHT), 2u);
  EXPECT_EQ(ButtonBit(SDL_BUTTON_MIDDLE), 4u);
  EXPECT_EQ(ButtonBit(SDL_BUTTON_X1), 0u);
}

}  // namespace
}  // namespace lw

namespace lw {
namespace {

TEST(FrameDiff, ChangedAreasAreOneRectanglePerBandOfEightRows) {
  constexpr int kWidth = Framebuffer::kWidth, kHeight = Framebuffer::kHeight;
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> changed;  // pixels that differ
    std::vector<ScreenRect> areas;
  };
  const Case cases[] = {
      {"equal frames", {}, {}},
      {"one pixel", {{5, 9}}, {{5, 8, 1, 8}}},
      {"the corners", {{0, 0}, {639, 479}}, {{0, 0, 1, 8}, {639, 472, 1, 8}}},
      {"pixels in two bands", {{100, 3}, {200, 10}, {150, 7}}, {{100, 0, 51, 8}, {200, 8, 1, 8}}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> before(static_cast<std::size_t>(kWidth) * kHeight, 1), after = before;
    for (auto [x, y] : c.changed) after[static_cast<std::size_t>(y) * kWidth + x] = 7;
    EXPECT_EQ(ChangedAreas(before, after), c.areas) << c.what;
  }
  std::vector<std::uint8_t> black(static_cast<std::size_t>(kWidth) * kHeight, 0), white(black.size(), 15);
  const auto all = ChangedAreas(black, white);
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kHeight / kFrameDiffBandRows));
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i], (ScreenRect{0, static_cast<int>(i) * kFrameDiffBandRows, kWidth, kFrameDiffBandRows}));
  }
}

// The devices as the program's queries find them.
class SeenPorts final : public HostPorts {
 public:
  void MouseMovedTo(int x, int y) override { at = {x, y}; }
  void MouseButtons(unsigned bits) override { buttons = bits; }
  void KeyTyped(std::uint8_t code, bool) override { keys.push_back(static_cast<char>(code)); }
  void ShiftFlags(std::uint8_t flags) override { shift = flags; }
  const Framebuffer& Picture() const override { return screen; }
  MouseCursor Pointer() const override { return {}; }
  bool InGraphicsMode() const override { return true; }

  std::pair<int, int> at;
  unsigned buttons = 0;
  std::string keys;
  std::uint8_t shift = 0;
  Framebuffer screen;
};

// What a mouse query after the host's Poll sees: where the pointer is and which buttons are down.
struct MouseSeen {
  std::pair<int, int> at;
  unsigned buttons;
  bool operator==(const MouseSeen&) const = default;
};

TEST(InputQueue, EveryButtonChangeIsSeenByAMouseQueryInOrder) {
  struct Case {
    const char* what;
    std::uint64_t lastRead;  // the program's last mouse query before the input
    std::vector<InputEvent> input;
    bool inPause;  // handed over inside a Delay before the program's next query
    std::vector<MouseSeen> queries;
  };
  const InputEvent pressA[] = {InputEvent::Move(10, 10), InputEvent::Buttons(1)};
  const std::vector<InputEvent> click{pressA[0], pressA[1], InputEvent::Move(20, 20), InputEvent::Buttons(0)};
  const Case cases[] = {
      {"a click between two queries", 1000, click, false, {{{10, 10}, 1}, {{20, 20}, 0}}},
      {"a click wholly inside a pause", 1000, click, true, {{{10, 10}, 1}, {{20, 20}, 0}}},
      {"a double click", 1000,
       {pressA[0], pressA[1], InputEvent::Buttons(0), InputEvent::Buttons(1), InputEvent::Buttons(0)}, true,
       {{{10, 10}, 1}, {{10, 10}, 0}, {{10, 10}, 1}, {{10, 10}, 0}}},
      {"both buttons, one after the other", 1000,
       {InputEvent::Buttons(1), InputEvent::Buttons(3), InputEvent::Buttons(2), InputEvent::Buttons(0)}, false,
       {{{0, 0}, 1}, {{0, 0}, 3}, {{0, 0}, 2}, {{0, 0}, 0}}},
      // A program that has not read the mouse for a while is not looking at it.
      {"a click while the mouse goes unread", 1000 - InputQueue::kWatchingMs, click, true, {{{20, 20}, 0}}},
  };
  for (const Case& c : cases) {
    SeenPorts ports;
    InputQueue queue;
    queue.ButtonsSeen(c.lastRead);
    for (const InputEvent& event : c.input) queue.Push(event);
    std::uint64_t now = 1000;
    if (c.inPause) queue.Deliver(ports, now);
    std::vector<MouseSeen> seen;
    while (seen.size() < c.queries.size()) {
      queue.Deliver(ports, ++now);
      seen.push_back({ports.at, ports.buttons});
      queue.ButtonsSeen(now);
    }
    EXPECT_EQ(seen, c.queries) << c.what;
    EXPECT_TRUE(queue.Empty()) << c.what;
  }
}

TEST(InputQueue, KeysAndShiftGoPastAHeldClick) {
  SeenPorts ports;
  InputQueue queue;
  queue.ButtonsSeen(1000);
  for (const InputEvent& event : {InputEvent::Buttons(1), InputEvent::Buttons(0), InputEvent::Move(5, 5),
                                  InputEvent::Key({'x', false}), InputEvent::Shift(2)}) {
    queue.Push(event);
  }
  queue.Deliver(ports, 1001);  // in a pause, and then in a keyboard query
  queue.Deliver(ports, 1002);
  EXPECT_EQ(ports.keys, "x");
  EXPECT_EQ(ports.shift, 2);
  EXPECT_EQ(ports.buttons, 1u);  // the press waits to be seen, the release and the move after it
  EXPECT_EQ(ports.at, std::make_pair(0, 0));
  queue.ButtonsSeen(1002);
  queue.Deliver(ports, 1003);
  EXPECT_EQ(ports.buttons, 0u);
  queue.ButtonsSeen(1003);
  queue.Deliver(ports, 1004);
  EXPECT_EQ(ports.at, std::make_pair(5, 5));
}

TEST(LatencyMeter, EachEventCountsUntilThePresentThatShowsIt) {
  LatencyMeter meter;
  for (std::uint32_t at : {0u, 5u, 10u, 19u}) meter.Taken(at);
  meter.Presented(20, 3);
  meter.Taken(25);
  meter.NothingToShow();  // changed nothing on the screen: never counted
  meter.Taken(0xFFFFFFF0u);
  meter.Presented(0x10u, 0);  // the millisecond clock wrapped
  meter.Taken(100);
  meter.Presented(1700, 9);  // longer than the histogram holds
  const LatencyMeter::Summary s = meter.Summarize();
  EXPECT_EQ(s.events, 6u);
  EXPECT_EQ(s.presents, 3u);
  EXPECT_EQ(s.p50, 15u);  // of 1, 10, 15, 20, 32, 1600
  EXPECT_EQ(s.p99, 1600u);
  EXPECT_EQ(s.max, 1600u);
  EXPECT_EQ(s.backlogP50, 3u);
  EXPECT_EQ(s.backlogMax, 9u);
  EXPECT_EQ(LatencyReport(s),
            "input latency p50 15 ms, p99 1600 ms, max 1600 ms over 6 events and 3 presents; "
            "backlog at a present p50 3, max 9 events");
  EXPECT_EQ(LatencyMeter().Summarize().p99, 0u);
}

}  // namespace
}  // namespace lw
