// linework_latency_bench: how closely the SDL window follows a fast pointer.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/linework_latency_bench [SECONDS] [--destroy]
//
// Starts `linework` in a fresh copy of the data files on the X display of DISPLAY,
// opens a new drawing, starts a LINE so that its rubber band follows the pointer, and
// moves the pointer through XTest 1000 times a second for SECONDS (default 5). It ends
// the line with a click, closes the window (with --destroy: destroys it, as `xdotool
// windowclose` does) and prints the latency that the program measured itself
// (LINEWORK_LATENCY=1), the rate of moves sent, the program's exit status and whether
// the drawing file holds the line: status 0 and the line kept, either way.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kScreenWidth = 640, kScreenHeight = 480;
constexpr int kMovesPerSecond = 1000;

void Pause(int ms) { std::this_thread::sleep_for(milliseconds(ms)); }

// The window named `name` below `under`, at any depth (a window manager reparents).
std::optional<Window> FindWindow(Display* display, Window under, const char* name) {
  char* title = nullptr;
  if (XFetchName(display, under, &title) != 0 && title != nullptr) {
    const bool found = std::strcmp(title, name) == 0;
    XFree(title);
    if (found) return under;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return std::nullopt;
  std::optional<Window> found;
  for (unsigned i = 0; i < count && !found; ++i) found = FindWindow(display, children[i], name);
  if (children != nullptr) XFree(children);
  return found;
}

// Drives the program's window with XTest, in the program's 640 x 480 screen pixels.
class Driver {
 public:
  Driver(Display* display, Window window) : display_(display), window_(window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &originX_, &originY_, &child);
    // The picture's place in the window: the host's letterbox, a whole scale, centred.
    scale_ = std::max(1, std::min(attributes.width / kScreenWidth, attributes.height / kScreenHeight));
    originX_ += (attributes.width - kScreenWidth * scale_) / 2;
    originY_ += (attributes.height - kScreenHeight * scale_) / 2;
  }

  void Move(double x, double y) {
    XTestFakeMotionEvent(display_, -1, originX_ + static_cast<int>(x * scale_) + scale_ / 2,
                         originY_ + static_cast<int>(y * scale_) + scale_ / 2, CurrentTime);
    XFlush(display_);
  }
  void Button(bool down) {
    XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
    XFlush(display_);
  }
  void Click(int x, int y) {
    Move(x, y);
    Pause(30);
    Button(true);
    Pause(60);
    Button(false);
  }
  void Key(KeySym sym) {
    const KeyCode code = XKeysymToKeycode(display_, sym);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
  }
  void Close() {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window_, False, NoEventMask, &event);
    XFlush(display_);
  }
  void Destroy() {
    XDestroyWindow(display_, window_);
    XFlush(display_);
  }

 private:
  Display* display_;
  Window window_;
  int originX_ = 0, originY_ = 0, scale_ = 1;
};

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

// Round and round the drawing area, one turn a second, 1000 moves a second, on time.
double StreamMoves(Driver& driver, double seconds) {
  const auto start = Clock::now();
  const auto moves = static_cast<long>(seconds * kMovesPerSecond);
  for (long i = 0; i < moves; ++i) {
    const double angle = 2 * M_PI * static_cast<double>(i) / kMovesPerSecond;
    driver.Move(320 + 250 * std::cos(angle), 230 + 170 * std::sin(angle));
    std::this_thread::sleep_until(start + std::chrono::microseconds(1'000'000 * (i + 1) / kMovesPerSecond));
  }
  return static_cast<double>(moves) / std::chrono::duration<double>(Clock::now() - start).count();
}

std::optional<int> WaitForExit(pid_t child, int seconds) {
  for (int i = 0; i < seconds * 10; ++i) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    Pause(100);
  }
  return std::nullopt;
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

pid_t StartProgram(const fs::path& dir) {
  const pid_t child = fork();
  if (child != 0) return child;
  const std::string log = (dir / "stderr.txt").string();
  const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || dup2(fd, STDERR_FILENO) < 0 || chdir(dir.c_str()) != 0) _exit(127);
  setenv("LINEWORK_LATENCY", "1", 1);
  execl(LINEWORK_PROGRAM, "linework", static_cast<char*>(nullptr));
  _exit(127);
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
  Display* display = XOpenDisplay(nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  if (display == nullptr || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
    std::cerr << "linework_latency_bench: needs an X display with XTest; run it under "
                 "xvfb-run -a -s \"-screen 0 1280x1024x24\"\n";
    return 2;
  }
  char pattern[] = "/tmp/linework-latency-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  fs::copy(LINEWORK_DATA_DIR, dir, fs::copy_options::recursive);
  const pid_t child = StartProgram(dir);

  std::optional<Window> window;
  for (int i = 0; i < 100 && !window; ++i, Pause(100)) window = FindWindow(display, DefaultRootWindow(display), "Linework");
  int status = -1;
  if (window) {
    Driver driver(display, *window);
    StartRubberBand(driver);
    const double rate = StreamMoves(driver, seconds);
    Pause(100);
    driver.Button(true);  // the line ends here and is written to the drawing
    Pause(60);
    driver.Button(false);
    Pause(300);
    destroy ? driver.Destroy() : driver.Close();
    const auto exited = WaitForExit(child, 10);
    status = exited.value_or(-1);
    std::cout << "moves sent: " << static_cast<long>(seconds * kMovesPerSecond) << " at " << std::lround(rate)
              << " a second; window " << (destroy ? "destroyed" : "closed") << ", exit status "
              << (exited ? std::to_string(*exited) : "none (still running)") << "\n";
  } else {
    std::cerr << "linework_latency_bench: no window named Linework appeared\n";
  }
  if (status == -1) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  const bool kept = HoldsALine(dir / "noname.drw");
  std::cout << "drawing file: " << (kept ? "holds the line" : "LOST the line") << "\n";
  std::ifstream log(dir / "stderr.txt");
  for (std::string line; std::getline(log, line);) std::cout << line << "\n";
  XCloseDisplay(display);
  fs::remove_all(dir);
  return status == 0 && kept ? 0 : 1;
}
