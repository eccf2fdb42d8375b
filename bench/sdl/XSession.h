#pragma once
// What the window benchmarks share: `linework` started in a fresh copy of the data
// files on the X display of DISPLAY, its window found, and XTest input sent to it in
// the program's 640 x 480 screen pixels.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lw::bench {

void Pause(int ms);

// Drives the program's window with XTest, in the program's screen pixels; the
// picture's place in the window is worked out as the program works it out.
class Driver {
 public:
  Driver(Display* display, Window window);

  void Move(double x, double y);
  void Button(bool down, unsigned button = 1);
  // Pointer to (x, y), the button held `holdMs`, let go.
  void Click(int x, int y, int holdMs = 60);
  void Key(unsigned long keysym);
  void HoldKey(unsigned long keysym, bool down);
  void Close();    // as the window manager's close button does
  void Destroy();  // as `xdotool windowclose` does

 private:
  Display* display_;
  Window window_;
  int originX_ = 0, originY_ = 0;
  int width_ = 0, height_ = 0;
};

// `linework` running in a temporary folder holding a copy of the data files; the
// folder goes when the session ends.
class Session {
 public:
  // `environment`: NAME=VALUE pairs set for the program only. `arguments` follow the
  // program's name.
  explicit Session(const std::vector<std::string>& environment = {}, const std::vector<std::string>& arguments = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Null when there is no X display with XTest; says so on standard error.
  Display* display() const { return display_; }
  // Waits up to 10 s for the window named Linework.
  std::optional<Window> FindProgramWindow() const;
  pid_t pid() const { return child_; }
  const std::filesystem::path& folder() const { return dir_; }
  // The program's exit status once it ended within `seconds`; it is killed otherwise.
  std::optional<int> WaitForExit(int seconds);
  // What the program wrote on standard error.
  std::string ErrorOutput() const;

 private:
  Display* display_ = nullptr;
  std::filesystem::path dir_;
  pid_t child_ = -1;
  bool ended_ = false;
};

}  // namespace lw::bench
