/*
 * Pauses push owedUntil_ and the program's clock forward, input forgives what is owed and marks
 * the user as acting, and a new picture or input restarts the count of quiet queries.
 */
#include "hosts/pace/ProgramPace.h"

#include <algorithm>

namespace lw {

void ProgramPace::Looked(double now, std::uint64_t pictureVersion) {
  // Only a changed version counts as a drawing, due once what is owed has passed: owed until 120
  // at now 100 sets drawnAt_ to 120.
  if (pictureVersion == version_) return;
  version_ = pictureVersion;
  drawnAt_ = OwedUntil(now);
  News(now);  // a program that is drawing is busy, not waiting
}

void ProgramPace::Answered(double now, bool input) {
  if (!input) {
    ++quietQueries_;
    return;
  }
  News(now);
  Forgive(now, now);  // the answer to input is not held back
}

bool ProgramPace::OnlyAsking(double now) const {
  return quietQueries_ >= kQuietQueries && (now - quietSince_ >= kQuietMs || now - pausedAt_ >= kUnpacedMs);
}

double ProgramPace::QuietUntil(double now) const { return clockRead_ >= quietSince_ ? now + 1 : kNever; }

void ProgramPace::Pause(double now, unsigned ms) {
  pausedAt_ = now;
  owedUntil_ = OwedUntil(now) + ms;
  clock_ = std::max(clock_, now) + ms;
}

bool ProgramPace::PauseKept(double now, bool drawingWaits) const {
  return owedUntil_ - now < kLeadMs && now - inputAt_ >= kActingMs && !drawingWaits;
}

double ProgramPace::PauseUntil(double now, bool drawingWaits) const {
  // The pause wakes early for a waiting drawing only if it is due more than 16 ms before the pause
  // ends: drawn at 10 and owed until 50 sleeps to 10.
  const double until = drawingWaits && drawnAt_ + kShowLateMs < owedUntil_ ? drawnAt_ : owedUntil_;
  return std::max(now, until);
}

void ProgramPace::InputDuringPause(double now, double started, unsigned ms) { Forgive(now, started + ms); }

double ProgramPace::ReadClock(double now) {
  clockRead_ = now;
  return std::max(clock_, now);
}

void ProgramPace::News(double now) {
  quietQueries_ = 0;
  quietSince_ = now;
}

void ProgramPace::Forgive(double now, double until) {
  inputAt_ = now;
  owedUntil_ = std::min(owedUntil_, until);
  drawnAt_ = std::min(drawnAt_, now);
}

}  // namespace lw
