#include "machine/ButtonWatch.h"

#include <gtest/gtest.h>

#include <vector>

#include "machine/Host.h"

namespace lw {
namespace {

// How the program's loops look at the buttons (and pause) after a left press is
// handed over, and at which step the release may follow.
TEST(ButtonWatch, AChangeWaitsForTheProgramToLookAtItAndPauseOrToLookMany) {
  constexpr unsigned kLeft = mousebutton::kLeft, kRight = mousebutton::kRight, kPause = 0;
  struct Case {
    const char* what;
    std::vector<unsigned> steps;  // the buttons looked at, or a pause; one a millisecond
    int settledAfter;             // steps until the release may go; -1: not within them
  };
  const Case cases[] = {
      {"a dialog moving its focus, pressing, pausing", {kLeft | kRight, kLeft | kRight, kPause}, 3},
      {"a pause before the second look", {kLeft, kPause, kLeft, kPause}, 4},
      // The box tool's rubber band asks about the left, then the right button.
      {"a loop asking about both in turn", {kLeft, kRight, kRight, kLeft, kPause}, 5},
      {"a menu running through its icons", std::vector<unsigned>(ButtonWatch::kLooksWithoutPause, kLeft),
       ButtonWatch::kLooksWithoutPause},
      {"only the other button", {kRight, kRight, kPause}, -1},
  };
  for (const Case& c : cases) {
    ButtonWatch watch;
    double now = 100;
    watch.Looked(kLeft, now);  // the program reads the mouse
    watch.Changed(0, kLeft);
    int settledAfter = watch.Settled(now) ? 0 : -1;
    for (std::size_t i = 0; i < c.steps.size() && settledAfter < 0; ++i) {
      ++now;
      if (c.steps[i] == kPause) {
        watch.Paused();
      } else {
        watch.Looked(c.steps[i], now);
      }
      if (watch.Settled(now)) settledAfter = static_cast<int>(i) + 1;
    }
    EXPECT_EQ(settledAfter, c.settledAfter) << c.what;
  }
}

// A program that has not looked at the changed button for a while is not watching it:
// holding the change back would only hold up the pointer.
TEST(ButtonWatch, AChangeNobodyWatchesGoesAtOnceOrWhenTheWatchingEnds) {
  ButtonWatch fresh;
  fresh.Changed(0, mousebutton::kLeft);
  EXPECT_TRUE(fresh.Settled(0));

  ButtonWatch watch;
  watch.Looked(mousebutton::kLeft, 1000);
  watch.Changed(0, mousebutton::kLeft);
  EXPECT_EQ(watch.WatchedUntil(), 1000 + ButtonWatch::kWatchingMs);
  EXPECT_FALSE(watch.Settled(1000 + ButtonWatch::kWatchingMs - 1));
  EXPECT_TRUE(watch.Settled(1000 + ButtonWatch::kWatchingMs));
}

}  // namespace
}  // namespace lw
