#pragma once
// When a host may let the program's thread sleep, and until when. The program polls
// and pauses as it did on the PC: a tool waits for a point by asking the mouse over
// and over, a menu looks at the button between 5 ms pauses. A host that woke for each
// question or each pause would keep a core busy while the user thinks. So a loop that
// only asks sleeps until input, and short pauses with nothing new to show are owed,
// up to a lead, and slept together; a pause that follows a drawing (an icon's next
// frame, a button shown pressed) is slept, so what was drawn is shown once the pauses
// before it have passed, and for as long as the program means.
// Input cancels what is owed, so the program answers it at once. Pauses the program
// made are not made again, so while the user acts (moves the pointer over a menu) the
// pauses are slept as they come, or the menu's animation would hurry; and the clock
// the program reads never goes back, and moves on by each pause's length at least.
// Arithmetic only, on the real time the caller passes in (milliseconds), so it can
// be checked without a window or a browser.

#include <cstdint>
#include <limits>

namespace lw {

class ProgramPace {
 public:
  static constexpr double kNever = std::numeric_limits<double>::infinity();
  // A loop that has asked this many times, for this long, and neither drawn, paused
  // nor seen input, asks only what the next input can change. A menu of 15 icons asks
  // some 150 times between two of its pauses, and the time alone says little: the
  // host may lose the thread for a while.
  static constexpr unsigned kQuietQueries = 256;
  static constexpr double kQuietMs = 2;
  // A loop that has not paused for this long does not pace itself with pauses (a
  // tool's rubber band, a picker): its quiet queries alone tell that it only asks. It
  // need not stay quiet for kQuietMs too, which a pointer moving faster than that
  // would never let it, so that it asked without a break while the pointer moved.
  static constexpr double kUnpacedMs = 500;
  // A loop that has asked this many times in a row and found nothing new has finished
  // drawing its answer to the last input (its wait loops ask a few questions a turn).
  static constexpr unsigned kAnsweredQueries = 8;
  // Short pauses are owed up to this long: a menu that looks at the button every 5 ms
  // wakes 10 times a second, not 200.
  static constexpr double kLeadMs = 100;
  // For this long after input no pause is owed: the user is acting, and the program
  // answers at its own pace.
  static constexpr double kActingMs = 500;
  // How late a drawing may be shown to save a wake-up: less than a display's frame.
  static constexpr double kShowLateMs = 16;

  // Every query, key read and pause starts here, with the picture's version: a new one
  // is a drawing, to be shown once the pauses owed before it have passed.
  void Looked(double now, std::uint64_t pictureVersion);
  // A query (or key read) handed the program input, or found nothing new.
  void Answered(double now, bool input);
  // Whether the queries since the last news ask only what cannot change before input.
  bool OnlyAsking(double now) const;
  // Whether the query just answered makes kAnsweredQueries quiet ones in a row.
  bool AnswerDrawn() const { return quietQueries_ == kAnsweredQueries; }
  // Until when such a loop may sleep if no input comes: for ever, or to the next
  // millisecond for a loop that reads the clock.
  double QuietUntil(double now) const;

  // A pause of `ms` starts at `now`.
  void Pause(double now, unsigned ms);
  // Whether the pause just started ends at once, its length owed: it does while less
  // than the lead is owed, the user is not acting and nothing drawn waits to be shown.
  // Otherwise it is slept until PauseOver.
  bool PauseKept(double now, bool drawingWaits) const;
  bool PauseOver(double now) const { return now >= owedUntil_; }
  // Until when a pause that is slept sleeps from `now`, once what was due has been
  // shown: its end, or the time of a drawing that waits if that comes more than a
  // display frame before the end (one wake-up, not two, for a drawing shown that
  // little late).
  double PauseUntil(double now, bool drawingWaits) const;
  // Input arrived during the pause that started at `started` and lasts `ms`: what was
  // owed before it is forgiven, the pause still lasts its own length, and what is
  // drawn is due.
  void InputDuringPause(double now, double started, unsigned ms);
  // The pause is over (kept or slept): a program that paces itself is working.
  void PauseEnded(double now) { News(now); }

  // When the pauses owed so far will have passed: now, or later by what is owed.
  double OwedUntil(double now) const { return owedUntil_ > now ? owedUntil_ : now; }
  // The program reads its clock: the real one, or ahead of it by what is owed and by
  // what input forgave.
  double ReadClock(double now);
  // When the last drawing is to be shown.
  double DrawnAt() const { return drawnAt_; }

 private:
  void News(double now);
  void Forgive(double now, double until);

  double owedUntil_ = 0;
  double clock_ = 0;  // the program's clock, as it stood after its last pause
  double drawnAt_ = 0;
  double inputAt_ = -kActingMs;
  double pausedAt_ = 0;  // when the last pause started
  std::uint64_t version_ = 0;
  unsigned quietQueries_ = 0;
  double quietSince_ = 0;
  double clockRead_ = -1;
};

}  // namespace lw
