#include <gtest/gtest.h>

#include <SDL_mouse.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "graphics/Framebuffer.h"
#include "hosts/sdl/InputQueue.h"
#include "hosts/sdl/LatencyMeter.h"
#include "hosts/sdl/WaitsForOthers.h"
#include "hosts/sdl/Letterbox.h"
#include "hosts/sdl/SdlInput.h"
#include "hosts/sdl/SmoothScale.h"

namespace lw {
namespace {

TEST(Letterbox, FillsTheLargest43AreaCentredWithWholePixelsWhereTheyFillWell) {
  struct Case {
    int width, height;
    FitMode mode;
    Letterbox expected;
  };
  constexpr FitMode kSharp = FitMode::kSharp, kWhole = FitMode::kWholePixels;
  const Case cases[] = {
      {640, 480, kSharp, {0, 0, 640, 480, 1}},
      {1280, 960, kSharp, {0, 0, 1280, 960, 2}},
      {1920, 1040, kSharp, {320, 40, 1280, 960, 2}},   // a maximised 1080p window: 2x fills 92 %
      {2560, 1440, kSharp, {320, 0, 1920, 1440, 3}},
      {1280, 2000, kSharp, {0, 520, 1280, 960, 2}},
      // Whole pixels would fill less than 90 %: enlarged by the whole part, then smoothly.
      {1920, 1080, kSharp, {240, 0, 1440, 1080, 2}},
      {1366, 768, kSharp, {171, 0, 1024, 768, 1}},
      {800, 600, kSharp, {0, 0, 800, 600, 1}},
      {1279, 959, kSharp, {0, 0, 1278, 959, 1}},
      // Whole pixels only, as asked.
      {1920, 1080, kWhole, {320, 60, 1280, 960, 2}},
      {1366, 768, kWhole, {363, 144, 640, 480, 1}},
      {1279, 959, kWhole, {319, 239, 640, 480, 1}},
      // Smaller than the picture: it shrinks, never cut, in either mode.
      {600, 400, kSharp, {33, 0, 533, 400, 1}},
      {600, 400, kWhole, {33, 0, 533, 400, 1}},
      {320, 240, kWhole, {0, 0, 320, 240, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPicture(c.width, c.height, c.mode), c.expected) << c.width << "x" << c.height;
  }
}

TEST(Letterbox, OpensAsLargeAsTheDesktopHoldsUpToTwice) {
  struct Case {
    int width, height;
    WindowSize expected;
  };
  const Case cases[] = {
      {1280, 1024, {1280, 960}}, {1920, 1050, {1280, 960}}, {3840, 2160, {1280, 960}},
      {1366, 740, {937, 703}},   {800, 600, {760, 570}},    {640, 480, {640, 480}},
      {500, 400, {500, 375}},
  };
  for (const Case& c : cases) EXPECT_EQ(InitialWindowSize(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST(Letterbox, WindowPointsMapToScreenPixelsAndClampOutside) {
  const Letterbox box{10, 20, 1280, 960, 2};
  struct Case {
    int wx, wy;
    Point expected;
  };
  const Case cases[] = {
      {10, 20, {0, 0}},       {11, 21, {0, 0}},      {12, 22, {1, 1}},      {1289, 979, {639, 479}},
      {650, 500, {320, 240}}, {0, 0, {0, 0}},        {9, 500, {0, 240}},    // left bar
      {1290, 980, {639, 479}}, {5000, -300, {639, 0}}, {-7, 9999, {0, 479}},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowToScreen(box, c.wx, c.wy), c.expected) << c.wx << "," << c.wy;
  // Enlarged 1.6 times: pixel 0 takes window pixels 0 and 1, pixel 1 pixels 2 and 3.
  const Letterbox smooth{171, 0, 1024, 768, 1};
  EXPECT_EQ(WindowToScreen(smooth, 172, 1), (Point{0, 0}));
  EXPECT_EQ(WindowToScreen(smooth, 173, 2), (Point{1, 1}));
  EXPECT_EQ(WindowToScreen(smooth, 1194, 767), (Point{639, 479}));
}

TEST(Letterbox, ScreenPixelsRoundTripThroughTheWindow) {
  for (const Letterbox& box : {Letterbox{0, 0, 640, 480, 1}, Letterbox{10, 20, 1280, 960, 2},
                               Letterbox{320, 0, 1920, 1440, 3}, Letterbox{171, 0, 1024, 768, 1},
                               Letterbox{240, 0, 1440, 1080, 2}, Letterbox{0, 0, 700, 525, 1}}) {
    for (int x = 0; x < 640; ++x) {
      const int y = x * 479 / 639;
      const Point window = ScreenToWindow(box, x, y);
      ASSERT_EQ(WindowToScreen(box, window.x, window.y), (Point{x, y})) << "width " << box.width << " x " << x;
    }
  }
  EXPECT_EQ(ScreenToWindow(Letterbox{10, 20, 1280, 960, 2}, 0, 0), (Point{11, 21}));  // the middle of 2x2
  // Shrunk, a window point lands within a pixel of where it was asked for.
  const Letterbox shrunk{33, 0, 533, 400, 1};
  for (int x = 0; x < 640; x += 7) {
    const Point window = ScreenToWindow(shrunk, x, x * 3 / 4);
    const Point back = WindowToScreen(shrunk, window.x, window.y);
    EXPECT_LE(std::abs(back.x - x), 1) << x;
    EXPECT_LE(std::abs(back.y - x * 3 / 4), 1) << x;
  }
}

// A picture of every colour in small irregular patches, so the smooth step has edges
// everywhere.
std::vector<std::uint8_t> PatchyPicture() {
  std::vector<std::uint8_t> picture(static_cast<std::size_t>(Framebuffer::kWidth) * Framebuffer::kHeight);
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    for (int x = 0; x < Framebuffer::kWidth; ++x) {
      picture[static_cast<std::size_t>(y) * Framebuffer::kWidth + x] = static_cast<std::uint8_t>((x / 3 + y / 5 * 7) % 16);
    }
  }
  return picture;
}

std::vector<std::uint32_t> Painted(const SmoothScale& scale, const Letterbox& box, const std::vector<std::uint8_t>& picture) {
  std::vector<std::uint32_t> window(static_cast<std::size_t>(box.width) * box.height);
  for (int y = 0; y < box.height; ++y) scale.Row(picture.data(), y, 0, box.width, &window[static_cast<std::size_t>(y) * box.width]);
  return window;
}

TEST(SmoothScale, APartRepaintedAloneMatchesTheWholeAndCoversEveryPixelAChangeMoves) {
  const ChannelLayout layout;  // 0x00RRGGBB
  for (const Letterbox& box : {Letterbox{0, 0, 1440, 1080, 2}, Letterbox{0, 0, 1024, 768, 1}, Letterbox{0, 0, 533, 400, 1}}) {
    const SmoothScale scale(box, layout);
    std::vector<std::uint8_t> picture = PatchyPicture();
    const std::vector<std::uint32_t> before = Painted(scale, box, picture);
    const int px = 301, py = 207;
    picture[static_cast<std::size_t>(py) * Framebuffer::kWidth + px] = 15;
    const std::vector<std::uint32_t> after = Painted(scale, box, picture);
    const Rect area = WindowAreaOf(box, {px, py, px, py});
    int changed = 0;
    for (int y = 0; y < box.height; ++y) {
      for (int x = 0; x < box.width; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * box.width + x;
        if (before[i] == after[i]) continue;
        ++changed;
        ASSERT_TRUE(area.Contains(x, y))
            << "width " << box.width << ": (" << x << ", " << y << ") changed outside the area";
      }
    }
    EXPECT_GT(changed, 0) << box.width;
    // The area painted alone gives what the whole paint gives.
    std::vector<std::uint32_t> row(static_cast<std::size_t>(area.Width()));
    for (int y = area.top; y <= area.bottom; ++y) {
      scale.Row(picture.data(), y, area.left, area.right + 1, row.data());
      for (int x = 0; x < area.Width(); ++x) {
        ASSERT_EQ(row[static_cast<std::size_t>(x)], after[static_cast<std::size_t>(y) * box.width + area.left + x]);
      }
    }
  }
}

TEST(SmoothScale, OneColourStaysThatColourAndEdgesBlendBetweenTheirTwo) {
  const ChannelLayout layout;
  const Letterbox box{0, 0, 1440, 1080, 2};
  const SmoothScale scale(box, layout);
  std::vector<std::uint8_t> picture(static_cast<std::size_t>(Framebuffer::kWidth) * Framebuffer::kHeight, 4);  // red
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    std::fill_n(picture.begin() + static_cast<std::ptrdiff_t>(y) * Framebuffer::kWidth, 320, 15);  // left half white
  }
  const std::vector<std::uint32_t> window = Painted(scale, box, picture);
  EXPECT_EQ(window[0], 0xFFFFFFu);
  EXPECT_EQ(window[1439], 0xAA0000u);
  for (int x = 0; x < box.width; ++x) {
    const std::uint32_t v = window[static_cast<std::size_t>(540) * box.width + x];
    const std::uint32_t r = v >> 16, g = (v >> 8) & 255, b = v & 255;
    EXPECT_TRUE(r >= 170 && g == b && g <= 255) << x;  // between red and white, nothing else
  }
  // 565: white fills every bit.
  EXPECT_EQ((ChannelLayout{3, 2, 3, 11, 5, 0, 0}.Pack(255, 255, 255)), 0xFFFFu);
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

TEST(SdlInput, CtrlAltPSwitchesTheFit) {
  EXPECT_TRUE(IsFitToggle(SDLK_p, KMOD_LCTRL | KMOD_LALT));
  EXPECT_TRUE(IsFitToggle(SDLK_p, KMOD_RCTRL | KMOD_RALT | KMOD_LSHIFT));
  EXPECT_FALSE(IsFitToggle(SDLK_p, KMOD_LCTRL));
  EXPECT_FALSE(IsFitToggle(SDLK_p, KMOD_LALT));
  EXPECT_FALSE(IsFitToggle(SDLK_o, KMOD_LCTRL | KMOD_LALT));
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
  constexpr unsigned kBoth = mousebutton::kLeft | mousebutton::kRight;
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
      {"a click while the mouse goes unread", 1000 - static_cast<std::uint64_t>(ButtonWatch::kWatchingMs), click, true, {{{20, 20}, 0}}},
  };
  for (const Case& c : cases) {
    SeenPorts ports;
    InputQueue queue;
    queue.ButtonsSeen(kBoth, c.lastRead);
    for (const InputEvent& event : c.input) queue.Push(event);
    std::uint64_t now = 1000;
    if (c.inPause) queue.Deliver(ports, now);
    // Each state the queries find, and how many looks it got.
    std::vector<MouseSeen> seen;
    std::vector<int> looks;
    for (int query = 0; query < 20; ++query) {
      queue.Deliver(ports, ++now);
      const MouseSeen state{ports.at, ports.buttons};
      if (seen.empty() || !(seen.back() == state)) {
        seen.push_back(state);
        looks.push_back(0);
      }
      ++looks.back();
      queue.ButtonsSeen(kBoth, now);
      queue.Paused();
    }
    EXPECT_EQ(seen, c.queries) << c.what;
    // Two looks each: a dialog moves the focus with the first and presses with the second.
    for (std::size_t i = 0; i + 1 < looks.size(); ++i) EXPECT_GE(looks[i], ButtonWatch::kLooksPerChange) << c.what;
    EXPECT_TRUE(queue.Empty()) << c.what;
  }
}

TEST(InputQueue, KeysAndShiftGoPastAHeldClick) {
  SeenPorts ports;
  InputQueue queue;
  queue.ButtonsSeen(mousebutton::kLeft, 1000);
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
  queue.ButtonsSeen(mousebutton::kLeft, 1002);
  queue.ButtonsSeen(mousebutton::kLeft, 1002);
  queue.Paused();
  queue.Deliver(ports, 1003);
  EXPECT_EQ(ports.buttons, 0u);
  queue.ButtonsSeen(mousebutton::kLeft, 1003);
  queue.ButtonsSeen(mousebutton::kLeft, 1003);
  queue.Paused();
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
            "backlog at a present p50 3, max 9 events; less the waits for a CPU and the window system: "
            "p50 15 ms, p99 1600 ms");
  EXPECT_EQ(LatencyMeter().Summarize().p99, 0u);
}

// The program's own part of an event's latency leaves out what the host waited for
// others between the event and its present, never below nothing.
TEST(LatencyMeter, OwnPartLeavesOutTheWaitsForOthers) {
  LatencyMeter meter;
  meter.Taken(100, 50);
  meter.Taken(104, 52);
  meter.Presented(130, 0, 70);  // 30 ms of which 20 waiting, 26 of which 18
  meter.Taken(200, 70);
  meter.Presented(203, 0, 75);  // waits counted coarser than the latency
  const LatencyMeter::Summary s = meter.Summarize();
  EXPECT_EQ(s.p50, 26u);     // of 3, 26, 30
  EXPECT_EQ(s.ownP50, 8u);   // of 0, 8, 10
  EXPECT_EQ(s.ownP99, 10u);
}

// Of a thread's time, what it neither ran nor slept by choice went on waiting for
// others; ready for a CPU after a chosen sleep is waiting for others too.
TEST(WaitsForOthers, CountWhatTheThreadNeitherRanNorSleptByChoice) {
  WaitsForOthers waits;
  const ThreadTimes start{100, 10, 5};
  const double atStart = waits.TotalMs(start);
  waits.Slept(start, {150, 11, 9});  // 50 ms: 1 ran, 45 asleep, 4 ready once woken
  const ThreadTimes end{180, 21, 12};  // 30 ms: 10 ran, 3 ready, 17 blocked on another program
  EXPECT_DOUBLE_EQ(waits.TotalMs(end) - atStart, 4 + 3 + 17);
  waits.Slept(end, {250, 21, 12}, 20);  // meant to sleep 20 ms, woken 50 ms late
  EXPECT_DOUBLE_EQ(waits.TotalMs({250, 21, 12}) - atStart, 4 + 3 + 17 + 50);

  const auto counted = ParseSchedstat("123456789 2000000 42\n");
  ASSERT_TRUE(counted);
  EXPECT_DOUBLE_EQ(counted->ranMs, 123.456789);
  EXPECT_DOUBLE_EQ(counted->readyMs, 2);
  EXPECT_FALSE(ParseSchedstat(""));
}

}  // namespace
}  // namespace lw
