// linework_idle_bench: what the SDL window costs while the user thinks.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/linework_idle_bench [SECONDS]
//
// Starts `linework` in a fresh copy of the data files on the X display of DISPLAY and
// leads it through the places where it waits for the user: the opening picture,
// dialog 10 (OPEN or NEW), the NEW dialog's name box, the main menu, the DRAW menu,
// the LINE tool before its first point, the colour picker and the TEXT tool's
// cursor. In each it keeps the pointer still for SECONDS (default 10) and prints the
// program's CPU time as a share of one core (the time on a CPU of all its threads,
// from /proc/PID/task/*/schedstat) and its wake-ups a second (voluntary context
// switches, from /proc/PID/task/*/status). Exit status 0 when the program ended with
// status 0 once its window was closed.

#include <X11/keysym.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include "XSession.h"

namespace {

namespace fs = std::filesystem;
using lw::bench::Driver;
using lw::bench::Pause;

// Time for a screen to be drawn and its answer to the last input to end.
constexpr int kSettleMs = 1000;

struct Usage {
  double cpuSeconds = 0;
  std::uint64_t wakeups = 0;
};

Usage UsageOf(pid_t pid) {
  Usage usage;
  std::error_code error;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    std::uint64_t onCpuNs = 0;
    if (schedstat >> onCpuNs) usage.cpuSeconds += static_cast<double>(onCpuNs) / 1e9;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("voluntary_ctxt_switches:")) usage.wakeups += std::stoull(line.substr(line.find(':') + 1));
    }
  }
  return usage;
}

double LoadAverage() {
  std::ifstream loadavg("/proc/loadavg");
  double load = 0;
  loadavg >> load;
  return load;
}

struct State {
  const char* name;
  std::function<void(Driver&)> enter;  // from the state before
};

void EndWithShift(Driver& driver) {
  driver.HoldKey(XK_Shift_L, true);
  Pause(200);
  driver.HoldKey(XK_Shift_L, false);
  Pause(500);
}

const State kStates[] = {
    {"opening screen", [](Driver& d) { d.Move(320, 240); }},
    {"dialog 10 (animated icon)", [](Driver& d) { d.Key(XK_space); }},
    {"NEW dialog's name box", [](Driver& d) { d.Click(380, 283); }},
    {"main menu (animated icons)", [](Driver& d) { d.Click(270, 313); }},
    {"DRAW menu", [](Driver& d) { d.Click(499, 414); }},
    {"LINE tool waiting for the first point", [](Driver& d) { d.Click(442, 311); }},
    {"colour picker",
     [](Driver& d) {
       EndWithShift(d);
       d.Click(506, 375);
     }},
    {"TEXT tool's cursor",
     [](Driver& d) {
       EndWithShift(d);  // the picker closes without a change
       d.Click(378, 375);
       Pause(500);
       d.Click(244, 204);  // the standard font
       Pause(500);
       d.Click(321, 45);  // the text's corner
       Pause(300);
       d.Key(XK_a);
     }},
};

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  if (argc > 2 || !(seconds > 0)) {
    std::cerr << "usage: linework_idle_bench [SECONDS]\n";
    return 2;
  }
  lw::bench::Session session;
  if (session.display() == nullptr) return 2;
  const std::optional<Window> window = session.FindProgramWindow();
  if (!window) {
    std::cerr << "linework_idle_bench: no window named Linework appeared\n" << session.ErrorOutput();
    return 1;
  }
  Driver driver(session.display(), *window);
  std::printf("| waiting in | CPU (one core) | wake-ups per second |\n|---|---|---|\n");
  for (const State& state : kStates) {
    state.enter(driver);
    Pause(kSettleMs);
    const Usage before = UsageOf(session.pid());
    const auto start = std::chrono::steady_clock::now();
    Pause(static_cast<int>(seconds * 1000));
    const Usage after = UsageOf(session.pid());
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("| %s | %.2f %% | %.0f |\n", state.name, 100 * (after.cpuSeconds - before.cpuSeconds) / elapsed,
                static_cast<double>(after.wakeups - before.wakeups) / elapsed);
    std::fflush(stdout);
  }
  std::printf("(%.0f s each; load average %.1f at the end)\n", seconds, LoadAverage());
  driver.Close();
  const std::optional<int> status = session.WaitForExit(10);
  std::cout << "exit status " << (status ? std::to_string(*status) : "none (still running)") << "\n"
            << session.ErrorOutput();
  return status == 0 ? 0 : 1;
}
