#pragma once
// The time a thread has spent waiting for others: ready to run while another task had
// the CPU, or blocked on another program (the window system taking a picture, or not
// reading what is sent to it). That is all its time that it neither ran nor slept by
// choice, waiting for input or for its next frame. Lets the latency report tell the
// program's own part from what a busy machine or display server adds.

#include <optional>

namespace lw {

// Where a thread's time has gone so far, in milliseconds.
struct ThreadTimes {
  double wallMs = 0;
  double ranMs = 0;
  double readyMs = 0;  // ready to run, waiting for a CPU (0 where the system does not count it)
};

// "ran ready timeslices" in nanoseconds, as /proc/<pid>/task/<tid>/schedstat has them;
// fills in ran and ready.
std::optional<ThreadTimes> ParseSchedstat(const char* text);

class WaitsForOthers {
 public:
  // The thread chose to sleep from `before` to `after` for at most `limitMs` (negative:
  // no limit). Time ready for a CPU once woken is still a wait for others, and so is
  // sleeping past the limit: a machine that lost the thread's CPU for a while (a
  // virtual machine's host) wakes it late without counting it as ready.
  void Slept(const ThreadTimes& before, const ThreadTimes& after, double limitMs = -1);
  // The running total at `now`: only differences between two totals mean anything.
  double TotalMs(const ThreadTimes& now) const { return now.wallMs - now.ranMs - chosenSleepMs_; }

 private:
  double chosenSleepMs_ = 0;
};

// Reads the calling thread's times: its CPU clock, and the scheduler's count of its
// time ready to run where Linux keeps one.
class ThreadClock {
 public:
  ThreadClock();
  ~ThreadClock();
  ThreadClock(const ThreadClock&) = delete;
  ThreadClock& operator=(const ThreadClock&) = delete;

  ThreadTimes Now() const;

 private:
  int schedstat_ = -1;
};

}  // namespace lw
