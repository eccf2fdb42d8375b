/*
 * Runs `linework` as a child process in a temporary copy of the data files, finds its window by
 * title on the X display and sends it XTest input. Session owns the display connection, the folder
 * and the child. A caller checks display(), then calls FindProgramWindow, and builds a Driver on
 * that display and window. The caller ends with Close or Destroy followed by WaitForExit. The
 * child's standard error goes to stderr.txt in the folder, where ErrorOutput reads it back. The
 * destructor kills a child that was not reaped and deletes the folder.
 */
#include "XSession.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "hosts/sdl/Letterbox.h"

namespace lw::bench {

namespace fs = std::filesystem;

namespace {

// The window named `name` below `under`, at any depth (a window manager reparents).
std::optional<Window> FindWindow(Display* display, Window under, const char* name) {
  // The window's own name is checked first, then its children depth first, stopping at the first
  // match. A failed tree query ends this branch with no result.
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

}  // namespace

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The window's position on the root and its size are captured once, so later moves or resizes of
// the window are not seen by Move.
Driver::Driver(Display* display, Window window) : display_(display), window_(window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &originX_, &originY_, &child);
  width_ = attributes.width;
  height_ = attributes.height;
}

void Driver::Move(double x, double y) {
  // Fractions of a pixel move the real pointer too, as a fast hand does.
  const Letterbox box = FitPicture(width_, height_, FitMode::kSharp);
  // Screen pixel coordinates are placed at pixel centres inside the letterbox, in root
  // coordinates. For example, x = 100 in a box 1280 wide gives 100.5 * 1280 / 640 = 201. Screen -1
  // means the current screen.
  XTestFakeMotionEvent(display_, -1, originX_ + box.x + static_cast<int>((x + 0.5) * box.width / 640),
                       originY_ + box.y + static_cast<int>((y + 0.5) * box.height / 480), CurrentTime);
  XFlush(display_);
}

void Driver::Button(bool down, unsigned button) {
  XTestFakeButtonEvent(display_, button, down ? True : False, CurrentTime);
  XFlush(display_);
}

void Driver::Click(int x, int y, int holdMs) {
  Move(x, y);
  // The pause lets the program take the move before the press, so the press lands at the new
  // place.
  Pause(30);
  Button(true);
  Pause(holdMs);
  Button(false);
}

void Driver::Key(unsigned long keysym) {
  HoldKey(keysym, true);
  HoldKey(keysym, false);
}

void Driver::HoldKey(unsigned long keysym, bool down) {
  XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), down ? True : False, CurrentTime);
  XFlush(display_);
}

void Driver::Close() {
  // Sends WM_DELETE_WINDOW as a client message, so the program can end in its own way. Destroy
  // instead removes the window at once.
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

void Driver::Destroy() {
  XDestroyWindow(display_, window_);
  XFlush(display_);
}

Session::Session(const std::vector<std::string>& environment, const std::vector<std::string>& arguments) {
  // When there is no display or no XTest, the constructor returns with display_ null and makes no
  // folder and no child.
  display_ = XOpenDisplay(nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  if (display_ == nullptr || !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    std::cerr << "needs an X display with XTest; run it under xvfb-run -a -s \"-screen 0 1280x1024x24\"\n";
    if (display_ != nullptr) XCloseDisplay(display_);
    display_ = nullptr;
    return;
  }
  char pattern[] = "/tmp/linework-bench-XXXXXX";
  dir_ = mkdtemp(pattern);
  fs::copy(LINEWORK_DATA_DIR, dir_, fs::copy_options::recursive);
  child_ = fork();
  // Only the child, for which fork returned 0, goes past this line.
  if (child_ != 0) return;
  const std::string log = (dir_ / "stderr.txt").string();
  const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Any failure to set up the log or the working folder, and a failed execv, ends the child with
  // status 127. _exit skips the exit handlers and destructors copied from the parent.
  if (fd < 0 || dup2(fd, STDERR_FILENO) < 0 || chdir(dir_.c_str()) != 0) _exit(127);
  for (const std::string& pair : environment) putenv(const_cast<char*>(pair.c_str()));
  std::vector<char*> argv{const_cast<char*>("linework")};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(LINEWORK_PROGRAM, argv.data());
  _exit(127);
}

Session::~Session() {
  // A child already reaped by WaitForExit is not killed again.
  if (child_ > 0 && !ended_) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (display_ != nullptr) XCloseDisplay(display_);
  if (!dir_.empty()) fs::remove_all(dir_);
}

std::optional<Window> Session::FindProgramWindow() const {
  std::optional<Window> window;
  // 100 tries, 100 ms apart, give about 10 seconds.
  for (int i = 0; i < 100 && !window; ++i, Pause(100)) {
    window = FindWindow(display_, DefaultRootWindow(display_), "Linework");
  }
  return window;
}

std::optional<int> Session::WaitForExit(int seconds) {
  // Polls every 100 ms. A program that ends normally reports its exit code, and one ended by a
  // signal reports 128 plus the signal: SIGKILL gives 137. On a timeout the child keeps running
  // until the destructor.
  for (int i = 0; i < seconds * 10; ++i) {
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) == child_) {
      ended_ = true;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    Pause(100);
  }
  return std::nullopt;
}

std::string Session::ErrorOutput() const {
  std::ifstream log(dir_ / "stderr.txt");
  std::stringstream text;
  text << log.rdbuf();
  return text.str();
}

}  // namespace lw::bench
