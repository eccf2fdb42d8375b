// linework_latency_bench: how closely the SDL window follows a fast pointer.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/linework_latency_bench [SECONDS] [--destroy]
//
// Starts `linework` in a fresh copy of the data files on the X display of DISPLAY,
// opens a new drawing, starts a LINE so that its rubber band follows the pointer, and
// moves the pointer through XTest 1000 times a second for SECONDS (default 5). It ends
// the line with a click, closes the window (with --destroy: destroys it, as `xdotool
// windowclose` does) and prints the latency that the program measured itself
// (LINEWORK_LATENCY=1), with its own part of it, the rate of moves sent and how late
// they went, how much of the time the program ran and waited for a CPU while they
// came, the program's exit status and whether the drawing file holds the line: status
// 0 and the line kept, either way. On a busy machine the program, the X server and
// the sender all wait for a CPU: the waits and the own part tell that from a slow
// program.

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "XSession.h"
#include "hosts/sdl/WaitsForOthers.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using lw::bench::Driver;
using lw::bench::Pause;

constexpr int kMovesPerSecond = 1000;

// A new drawing, the DRAW menu, LINE, and the line's first point: from here on the
// rubber band follows the pointer.
void StartRubberBand(Driver& driver) {
  driver.Move(320, 240);
  Pause(300);
  driver.Key(XK_space);  // past the opening picture
  Pause(1500);
  driver.Click(380, 283);  // NEW
  Pause(800);
  driver.Click(270, 313);  // OK to its name
  Pause(800);
  driver.Click(499, 414);  // DRAW
  Pause(800);
  driver.Click(442, 311);  // LINE
  Pause(500);
  driver.Click(121, 115);  // the first point
  Pause(300);
}

struct Stream {
  double rate = 0;                   // moves a second
  double lateP99Ms = 0, lateMaxMs = 0;  // behind the schedule when sent
};

// Round and round the drawing area, one turn a second, 1000 moves a second, on time.
Stream StreamMoves(Driver& driver, double seconds) {
  const auto start = Clock::now();
  const auto moves = static_cast<long>(seconds * kMovesPerSecond);
  std::vector<double> lateMs;
  lateMs.reserve(static_cast<std::size_t>(moves));
  for (long i = 0; i < moves; ++i) {
    const double angle = 2 * M_PI * static_cast<double>(i) / kMovesPerSecond;
    const auto due = start + std::chrono::microseconds(1'000'000 * i / kMovesPerSecond);
    lateMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
    driver.Move(320 + 250 * std::cos(angle), 230 + 170 * std::sin(angle));
    std::this_thread::sleep_until(start + std::chrono::microseconds(1'000'000 * (i + 1) / kMovesPerSecond));
  }
  Stream stream;
  stream.rate = static_cast<double>(moves) / std::chrono::duration<double>(Clock::now() - start).count();
  if (!lateMs.empty()) {
    std::sort(lateMs.begin(), lateMs.end());
    stream.lateP99Ms = lateMs[lateMs.size() * 99 / 100];
    stream.lateMaxMs = lateMs.back();
  }
  return stream;
}

// How long the program's main thread has run, and been ready to run without a CPU.
lw::ThreadTimes ScheduleOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  std::string text;
  std::getline(in, text);
  return lw::ParseSchedstat(text.c_str()).value_or(lw::ThreadTimes{});
}

// Whether the drawing file holds a line: a 15-byte record with the code "LI".
bool HoldsALine(const fs::path& drawing) {
  std::ifstream in(drawing, std::ios::binary);
  char record[15];
  while (in.read(record, sizeof record)) {
    if (record[0] == 'L' && record[1] == 'I') return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 5;
  bool destroy = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--destroy") == 0) {
      destroy = true;
    } else {
      seconds = std::atof(argv[i]);
    }
  }
  if (!(seconds > 0)) {
    std::cerr << "usage: linework_latency_bench [SECONDS] [--destroy]\n";
    return 2;
  }
  lw::bench::Session session({"LINEWORK_LATENCY=1"});
  if (session.display() == nullptr) return 2;
  const std::optional<Window> window = session.FindProgramWindow();
  int status = -1;
  if (window) {
    Driver driver(session.display(), *window);
    StartRubberBand(driver);
    const lw::ThreadTimes before = ScheduleOf(session.pid());
    const auto started = Clock::now();
    const Stream stream = StreamMoves(driver, seconds);
    const lw::ThreadTimes after = ScheduleOf(session.pid());
    const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    Pause(100);
    driver.Button(true);  // the line ends here and is written to the drawing
    Pause(60);
    driver.Button(false);
    Pause(300);
    destroy ? driver.Destroy() : driver.Close();
    const auto exited = session.WaitForExit(10);
    status = exited.value_or(-1);
    std::cout << "moves sent: " << static_cast<long>(seconds * kMovesPerSecond) << " at " << std::lround(stream.rate)
              << " a second, late by p99 " << std::lround(stream.lateP99Ms) << " ms, max "
              << std::lround(stream.lateMaxMs) << " ms\n"
              << "while they came the program ran " << std::lround(100 * (after.ranMs - before.ranMs) / wallMs)
              << " % of the time and waited for a CPU " << std::lround(100 * (after.readyMs - before.readyMs) / wallMs)
              << " %\nwindow " << (destroy ? "destroyed" : "closed") << ", exit status "
              << (exited ? std::to_string(*exited) : "none (still running)") << "\n";
  } else {
    std::cerr << "linework_latency_bench: no window named Linework appeared\n";
  }
  const bool kept = HoldsALine(session.folder() / "noname.drw");
  std::cout << "drawing file: " << (kept ? "holds the line" : "LOST the line") << "\n" << session.ErrorOutput();
  return status == 0 && kept ? 0 : 1;
}
