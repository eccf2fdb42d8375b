/*
 * Splits a thread's wall-clock time into what it ran, what it spent ready for a CPU, and what it
 * chose to sleep, so that the rest counts as waiting for others. ThreadClock::Now reads the
 * thread's CPU clock, the monotonic clock and the scheduler's ready time. WaitsForOthers::Slept
 * takes two such readings around a chosen sleep and adds its length to a running total.
 */
#include "hosts/sdl/WaitsForOthers.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace lw {

namespace {

double ClockMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

std::optional<ThreadTimes> ParseSchedstat(const char* text) {
  unsigned long long ran = 0, ready = 0;
  // Both fields are nanoseconds; text without two leading numbers gives nullopt.
  if (std::sscanf(text, "%llu %llu", &ran, &ready) != 2) return std::nullopt;
  ThreadTimes times;
  times.ranMs = static_cast<double>(ran) / 1e6;
  times.readyMs = static_cast<double>(ready) / 1e6;
  return times;
}

void WaitsForOthers::Slept(const ThreadTimes& before, const ThreadTimes& after, double limitMs) {
  // For example, with 20 ms of wall time, 1 ms run and 3 ms ready, 16 ms were slept. With a 10 ms
  // limit only 10 ms count as chosen, so 6 ms are left as waiting. The max(0) below keeps clock
  // rounding from lowering the total.
  double asleep = (after.wallMs - before.wallMs) - (after.ranMs - before.ranMs) - (after.readyMs - before.readyMs);
  if (limitMs >= 0) asleep = std::min(asleep, limitMs);
  chosenSleepMs_ += std::max(0.0, asleep);
}

// A failed open leaves -1, and Now then reports readyMs as 0.
ThreadClock::ThreadClock() : schedstat_(open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC)) {}

ThreadClock::~ThreadClock() {
  if (schedstat_ >= 0) close(schedstat_);
}

ThreadTimes ThreadClock::Now() const {
  ThreadTimes times;
  if (schedstat_ >= 0) {
    char text[128];
    // pread at offset 0 rereads the file from its start on every call, without seeking. One byte
    // is kept free for the terminator.
    const ssize_t got = pread(schedstat_, text, sizeof text - 1, 0);
    if (got > 0) {
      text[got] = '\0';
      if (const auto counted = ParseSchedstat(text)) times.readyMs = counted->readyMs;
    }
  }
  // The scheduler's count of the time run lags while the thread runs; its CPU clock
  // does not.
  times.ranMs = ClockMs(CLOCK_THREAD_CPUTIME_ID);
  times.wallMs = ClockMs(CLOCK_MONOTONIC);
  return times;
}

}  // namespace lw
