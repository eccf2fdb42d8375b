#pragma once
// Input latency as a person feels it: from an input event's timestamp to the present
// that first shows the picture after it; and the program's own part of it, less the
// time the program waited for others (for a CPU, for the window system to take the
// picture), which a busy machine or display server adds. Kept apart from SDL so it can
// be checked without a display; the SDL host feeds it when asked to (LINEWORK_LATENCY).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lw {

class LatencyMeter {
 public:
  // An input event was handed to the PC; `eventMs` is its timestamp (SDL's 32-bit
  // millisecond clock, so differences are taken modulo 2^32). `elsewhereMs`, here and
  // below: the host's running total of time spent waiting for others.
  void Taken(std::uint32_t eventMs, double elsewhereMs = 0);
  // A picture was presented at `nowMs` with `backlog` input events still queued:
  // every event taken since the last present is now shown.
  void Presented(std::uint32_t nowMs, std::size_t backlog, double elsewhereMs = 0);
  // The picture already shows everything: the events taken since the last present
  // changed nothing on the screen, and no present will ever show them.
  void NothingToShow() { pending_.clear(); }

  struct Summary {
    std::uint64_t events = 0, presents = 0;
    std::uint32_t p50 = 0, p99 = 0, max = 0;  // latency, milliseconds
    std::uint32_t ownP50 = 0, ownP99 = 0;     // the program's own part of it
    std::size_t backlogP50 = 0, backlogMax = 0;
  };
  Summary Summarize() const;

 private:
  // Latencies in whole milliseconds, one bucket each up to a second; longer ones
  // share the last bucket and `max_` keeps the longest.
  static constexpr std::size_t kBuckets = 1001;

  struct Pending {
    std::uint32_t at;
    double elsewhereMs;
  };
  std::vector<Pending> pending_;
  std::array<std::uint64_t, kBuckets> histogram_{};
  std::array<std::uint64_t, kBuckets> ownHistogram_{};
  std::uint64_t events_ = 0;
  std::uint32_t max_ = 0;
  std::vector<std::size_t> backlogs_;  // one per present
};

// One line for people: "input latency p50 … ms, p99 … ms, …", and its own part.
std::string LatencyReport(const LatencyMeter::Summary& summary);

}  // namespace lw
