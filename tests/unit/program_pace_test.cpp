#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "hosts/pace/ProgramPace.h"

namespace lw {
namespace {

// A loop of nothing but queries (a tool waiting for a point) sleeps until input once
// it has asked for a while and found nothing new; input, a drawing or a pause wakes
// it up; one that reads the clock sleeps to its next millisecond only.
TEST(ProgramPace, ALoopThatOnlyAsksSleepsUntilInput) {
  auto quiet = [](ProgramPace& pace, double& now) {
    pace.Looked(now, 7);  // it drew, then asks every 50 microseconds
    unsigned queries = 0;
    while (!pace.OnlyAsking(now) && queries < 1000) {
      now += 0.05;
      pace.Looked(now, 7);
      pace.Answered(now, false);
      ++queries;
    }
    return queries;
  };
  ProgramPace pace;
  double now = 100;
  const unsigned queries = quiet(pace, now);
  EXPECT_GE(queries, ProgramPace::kQuietQueries);
  EXPECT_GE(now, 100 + ProgramPace::kQuietMs);
  EXPECT_LT(queries, 1000u);
  EXPECT_EQ(pace.QuietUntil(now), ProgramPace::kNever);

  const std::function<void(ProgramPace&, double)> news[] = {
      [](ProgramPace& p, double t) { p.Answered(t, true); },
      [](ProgramPace& p, double t) { p.Looked(t, 8); },
      [](ProgramPace& p, double t) {
        p.Pause(t, 5);
        p.PauseEnded(t);
      },
  };
  for (const auto& event : news) {
    ProgramPace woken;
    double t = 100;
    quiet(woken, t);
    event(woken, t);
    EXPECT_FALSE(woken.OnlyAsking(t));
  }

  pace.ReadClock(now);
  EXPECT_EQ(pace.QuietUntil(now), now + 1);
  ProgramPace readBefore;  // a clock read before the loop began does not count
  double t = 100;
  readBefore.ReadClock(t);
  t += 1;
  quiet(readBefore, t);
  EXPECT_EQ(readBefore.QuietUntil(t), ProgramPace::kNever);
}

// A pointer moving every millisecond never leaves a loop quiet for kQuietMs: one that
// has not paused for a while (a rubber band following a fast pointer) sleeps between
// the moves all the same once its queries find nothing new; one that paused lately (a
// menu between its pauses) asks on.
TEST(ProgramPace, ALoopThatNeverPausesSleepsBetweenFastMoves) {
  for (const bool pausedLately : {false, true}) {
    SCOPED_TRACE(pausedLately ? "paused lately" : "never paused");
    ProgramPace pace;
    double now = 1000;
    if (pausedLately) {
      pace.Pause(now - 10, 5);
      pace.PauseEnded(now - 5);
    }
    unsigned queries = 0;
    for (int move = 0; move < 3; ++move) {
      pace.Answered(now, true);
      pace.Looked(now, 2 + static_cast<unsigned>(move));  // the band drawn where the pointer went
      for (queries = 0; !pace.OnlyAsking(now) && queries < 1000; ++queries) {
        now += 0.0005;
        pace.Looked(now, 2 + static_cast<unsigned>(move));
        pace.Answered(now, false);
      }
      now += 1;  // the next move comes
    }
    EXPECT_EQ(queries, pausedLately ? 1000u : ProgramPace::kQuietQueries);
  }
}

// A menu's loop from `run.now`: pauses of 5 ms with a new icon frame drawn before
// every 80th, for `frames` frames; the pointer moves every `moveEveryMs` (0: never)
// and wakes a sleep. Counts the sleeps and how late a frame was shown at worst.
struct MenuRun {
  double now = 1000;
  int sleeps = 0;
  double worstLate = 0;
};

void PlayMenu(ProgramPace& pace, MenuRun& run, int frames, double moveEveryMs) {
  double nextMove = moveEveryMs > 0 ? run.now + moveEveryMs : ProgramPace::kNever;
  std::uint64_t version = 1;
  for (int frame = 0; frame < frames; ++frame) {
    pace.Looked(run.now, ++version);
    const double drawn = pace.DrawnAt();
    bool waits = true;  // the frame is still to be shown
    auto showIfDue = [&] {
      if (!waits || pace.DrawnAt() > run.now) return;
      run.worstLate = std::max(run.worstLate, run.now - drawn);
      waits = false;
    };
    for (int tick = 0; tick < 80; ++tick) {
      pace.Looked(run.now, version);
      const double started = run.now;
      pace.Pause(run.now, 5);
      if (!pace.PauseKept(run.now, waits)) {
        while (!pace.PauseOver(run.now)) {
          showIfDue();
          ++run.sleeps;
          const double until = pace.PauseUntil(run.now, waits);
          if (nextMove < until) {
            run.now = nextMove;
            nextMove += moveEveryMs;
            pace.InputDuringPause(run.now, started, 5);
          } else {
            run.now = until;
          }
        }
        showIfDue();
      }
      pace.PauseEnded(run.now);
    }
  }
}

// Left alone, an animated menu sleeps its pauses together, a lead at a time, and
// shows each frame when its pauses have passed; with the pointer moving over it, it
// keeps its pace too (the pauses input cuts short would hurry the animation). Either
// way the clock the program reads moves on by every pause and stays near the real one.
TEST(ProgramPace, AnAnimatedMenuKeepsItsPaceAndWakesSeldomWhileLeftAlone) {
  struct Case {
    const char* what;
    double moveEveryMs;
    int mostSleepsAFrame;
  };
  const Case cases[] = {
      {"left alone", 0, static_cast<int>(400 / ProgramPace::kLeadMs) + 1},
      {"the pointer moving", 16, 2 * 80},  // a sleep a pause, a wake-up a move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    constexpr int kFrames = 25;
    ProgramPace pace;
    MenuRun run;
    const double clockBefore = pace.ReadClock(run.now);
    PlayMenu(pace, run, kFrames, c.moveEveryMs);
    EXPECT_GE(run.now - 1000, kFrames * 400.0 - ProgramPace::kLeadMs);
    EXPECT_LE(run.now - 1000, kFrames * 400.0);
    EXPECT_LE(run.sleeps, kFrames * c.mostSleepsAFrame);
    EXPECT_LE(run.worstLate, ProgramPace::kShowLateMs);
    const double clockAfter = pace.ReadClock(run.now);
    EXPECT_GE(clockAfter - clockBefore, kFrames * 400.0);
    EXPECT_LE(clockAfter - run.now, ProgramPace::kLeadMs);
  }
}

// A pause that follows a drawing (a button shown pressed) or that is long is slept
// for its own length, input or not; input during a pause or to a query forgives what
// was owed, and what was drawn ahead is shown at once; the clock the program read
// does not go back for it.
TEST(ProgramPace, PausesThatShowSomethingAreSleptAndInputEndsTheLead) {
  ProgramPace pace;
  for (int i = 0; i < 19; ++i) {
    pace.Pause(0, 5);
    ASSERT_TRUE(pace.PauseKept(0, false));  // 95 ms owed
  }
  pace.Looked(0, 2);
  EXPECT_EQ(pace.DrawnAt(), 95);
  pace.Pause(0, 5);
  EXPECT_FALSE(pace.PauseKept(0, true));
  EXPECT_EQ(pace.PauseUntil(0, true), 100);  // shown with the pause's end, 5 ms late
  EXPECT_EQ(pace.ReadClock(0), 100);
  pace.InputDuringPause(20, 0, 5);  // a key at 20 ms
  EXPECT_EQ(pace.DrawnAt(), 20);
  EXPECT_TRUE(pace.PauseOver(20));
  EXPECT_EQ(pace.OwedUntil(20), 20);
  EXPECT_EQ(pace.ReadClock(20), 100);
  pace.Pause(20, 5);
  EXPECT_FALSE(pace.PauseKept(20, false));  // the user acts: slept as it comes
  EXPECT_EQ(pace.PauseUntil(20, false), 25);
  EXPECT_EQ(pace.ReadClock(25), 105);

  pace.Looked(130, 3);  // the button, pressed, for 300 ms
  EXPECT_EQ(pace.DrawnAt(), 130);
  pace.Pause(130, 300);
  EXPECT_FALSE(pace.PauseKept(130, true));
  EXPECT_EQ(pace.PauseUntil(130, false), 430);
  pace.InputDuringPause(200, 130, 300);  // the release
  EXPECT_EQ(pace.PauseUntil(200, false), 430);
  EXPECT_FALSE(pace.PauseOver(429));
  EXPECT_TRUE(pace.PauseOver(430));

  pace.Pause(730, 600);  // the user left it alone: owed again, but not that long
  EXPECT_FALSE(pace.PauseKept(730, false));
  EXPECT_EQ(pace.PauseUntil(730, false), 1330);
  pace.Pause(1330, 5);
  ASSERT_TRUE(pace.PauseKept(1330, false));
  pace.Looked(1330, 5);  // drawn at 1335, once the pause has passed
  EXPECT_EQ(pace.DrawnAt(), 1335);
  pace.Answered(1331, true);
  EXPECT_EQ(pace.OwedUntil(1331), 1331);
  EXPECT_EQ(pace.DrawnAt(), 1331);
  EXPECT_EQ(pace.ReadClock(1331), 1335);
}

}  // namespace
}  // namespace lw
