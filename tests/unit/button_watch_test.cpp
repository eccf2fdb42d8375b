#include "machine/ButtonWatch.h"

#include <gtest/gtest.h>

#include <vector>

#include "machine/Host.h"

namespace lw {
namespace {

// How the program's loops look at the buttons after a left press is handed over, and
// at which look the release may follow.
TEST(ButtonWatch, AChangeWaitsForTwoLooksAtAButtonItChanged) {
  constexpr unsigned kLeft = mousebutton::kLeft, kRight = mousebutton::kRight;
  struct Case {
    const char* what;
    std::vector<unsigned> looks;  // one a millisecond
    int settledAfter;             // looks until the release may go; -1: not within them
  };
  const Case cases[] = {
      {"a menu asking about the left button", {kLeft, kLeft, kLeft}, 2},
      // The box tool's rubber band asks about the left, then the right button.
      {"a loop asking about both in turn", {kLeft, kRight, kRight, kLeft}, 4},
      {"a dialog asking about both at once", {kLeft | kRight, kLeft | kRight}, 2},
      {"only the other button", {kRight, kRight, kRight}, -1},
  };
  for (const Case& c : cases) {
    ButtonWatch watch;
    double now = 100;
    watch.Looked(kLeft, now);  // the program reads the mouse
    watch.Changed(0, kLeft);
    int settledAfter = watch.Settled(now) ? 0 : -1;
    for (std::size_t i = 0; i < c.looks.size() && settledAfter < 0; ++i) {
      watch.Looked(c.looks[i], ++now);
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
