/*
 * Taken queues each event's timestamp and waiting total, Presented turns every queued event into a
 * latency against the present's time, and Summarize reads percentiles from the histograms and the
 * median and peak backlog seen at the presents.
 */
#include "hosts/sdl/LatencyMeter.h"

#include <algorithm>
#include <cmath>

namespace lw {

void LatencyMeter::Taken(std::uint32_t eventMs, double elsewhereMs) { pending_.push_back({eventMs, elsewhereMs}); }

void LatencyMeter::Presented(std::uint32_t nowMs, std::size_t backlog, double elsewhereMs) {
  for (const Pending& event : pending_) {
    // An event at 4294967290 shown at 4 gives 10 ms.
    const std::uint32_t latency = nowMs - event.at;  // modulo 2^32: the clock may wrap
    ++histogram_[std::min<std::size_t>(latency, kBuckets - 1)];
    // The own part takes off the waiting done between take and present, kept within 0 and the
    // latency: latency 40 with 15 ms waited elsewhere counts 25.
    const double own = std::clamp(static_cast<double>(latency) - (elsewhereMs - event.elsewhereMs), 0.0,
                                  static_cast<double>(latency));
    ++ownHistogram_[std::min<std::size_t>(static_cast<std::size_t>(std::lround(own)), kBuckets - 1)];
    max_ = std::max(max_, latency);
    ++events_;
  }
  pending_.clear();
  backlogs_.push_back(backlog);
}

namespace {

// The smallest latency that at least `fraction` of the events stay within.
template <typename Histogram>
std::uint32_t Percentile(const Histogram& histogram, std::uint64_t total, double fraction, std::uint32_t max) {
  // rank is how many events the answer must cover: 99% of 250 events needs 248 (247.5 rounded up),
  // and the first bucket whose running sum reaches it is the answer.
  const auto rank = static_cast<std::uint64_t>(std::ceil(fraction * static_cast<double>(total)));
  std::uint64_t seen = 0;
  for (std::size_t ms = 0; ms + 1 < histogram.size(); ++ms) {
    seen += histogram[ms];
    if (seen >= rank) return static_cast<std::uint32_t>(ms);
  }
  return max;  // in the last, open bucket
}

}  // namespace

LatencyMeter::Summary LatencyMeter::Summarize() const {
  Summary s;
  s.events = events_;
  s.presents = backlogs_.size();
  if (events_ > 0) {
    s.p50 = Percentile(histogram_, events_, 0.50, max_);
    s.p99 = Percentile(histogram_, events_, 0.99, max_);
    s.ownP50 = Percentile(ownHistogram_, events_, 0.50, max_);
    s.ownP99 = Percentile(ownHistogram_, events_, 0.99, max_);
  }
  s.max = max_;
  if (!backlogs_.empty()) {
    std::vector<std::size_t> sorted = backlogs_;
    // nth_element on a copy finds the upper median without reordering backlogs_: with 4 presents
    // it is the third smallest.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    s.backlogP50 = sorted[sorted.size() / 2];
    s.backlogMax = *std::max_element(backlogs_.begin(), backlogs_.end());
  }
  return s;
}

std::string LatencyReport(const LatencyMeter::Summary& s) {
  return "input latency p50 " + std::to_string(s.p50) + " ms, p99 " + std::to_string(s.p99) + " ms, max " +
         std::to_string(s.max) + " ms over " + std::to_string(s.events) + " events and " +
         std::to_string(s.presents) + " presents; backlog at a present p50 " + std::to_string(s.backlogP50) +
         ", max " + std::to_string(s.backlogMax) + " events; less the waits for a CPU and the window system: p50 " +
         std::to_string(s.ownP50) + " ms, p99 " + std::to_string(s.ownP99) + " ms";
}

}  // namespace lw
