#pragma once
// Whether the program has seen the last mouse button change a host handed it. The
// program reads the buttons between position queries, redraws and pauses, so a
// click shorter than the time between two of its looks would never be seen. A change
// waits until the program has looked at a button it changed twice and then paused
// (a dialog takes a click on a control without the focus in two looks, one moving
// the focus there and the next pressing it, and pauses to show the pressed button),
// or until it has looked many times without pausing (a menu looks once an icon while
// it runs through its icons; a tool waits busily for the release). Looks at the
// other button do not count: the box tool asks about the right button between its
// looks at the left one. A program that has not looked at the changed button for a
// while is not watching it, and holding its clicks back would only hold up the
// pointer.
#include <array>

namespace lw {

class ButtonWatch {
 public:
  static constexpr int kLooksPerChange = 2;
  static constexpr int kLooksWithoutPause = 24;
  static constexpr double kWatchingMs = 500;

  // A change from `before` to `after` has been handed to the program.
  void Changed(unsigned before, unsigned after) {
    unseen_ = before ^ after;
    looks_ = 0;
  }
  // The program has just looked at `buttons`, at time `now` in milliseconds.
  void Looked(unsigned buttons, double now) {
    for (std::size_t b = 0; b < lastLook_.size(); ++b) {
      if (buttons & (1u << b)) lastLook_[b] = now;
    }
    if ((buttons & unseen_) != 0 && ++looks_ >= kLooksWithoutPause) unseen_ = 0;
  }
  // The program has begun a pause.
  void Paused() {
    if (looks_ >= kLooksPerChange) unseen_ = 0;
  }
  // Whether what comes after the change may go to the program now.
  bool Settled(double now) const { return WatchedUntil() <= now; }
  // When the program stops watching the changed buttons, if no look comes first.
  double WatchedUntil() const {
    double until = kNotWatched;
    for (std::size_t b = 0; b < lastLook_.size(); ++b) {
      if ((unseen_ & (1u << b)) != 0 && lastLook_[b] != kNotWatched && lastLook_[b] + kWatchingMs > until) {
        until = lastLook_[b] + kWatchingMs;
      }
    }
    return until;
  }

 private:
  static constexpr double kNotWatched = -1e300;
  unsigned unseen_ = 0;
  int looks_ = 0;
  std::array<double, 3> lastLook_{kNotWatched, kNotWatched, kNotWatched};
};

}  // namespace lw
