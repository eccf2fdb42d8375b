#pragma once
// The whole old PC: screen and graphics library, mouse driver, keyboard, clock,
// console and disk, run by a host. A test builds a fresh one for every case.

#include "files/FileSystem.h"
#include "files/ProgramFiles.h"
#include "graphics/Framebuffer.h"
#include "graphics/Graphics.h"
#include "machine/Clock.h"
#include "machine/Host.h"
#include "machine/Keyboard.h"
#include "machine/Memory.h"
#include "machine/MouseDriver.h"

namespace lw {

class Machine final : private HostPorts {
 public:
  // Everything in one folder, as on the old PC.
  Machine(Host& host, FileSystem& files);
  Machine(Host& host, FileSystem& files, ProgramFiles programFiles);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Framebuffer screen;
  Graphics graphics;
  MouseDriver mouse;
  Keyboard keyboard;
  Clock clock;
  Console console;
  Memory memory;
  FileSystem& files;  // the current directory: drawings and the backup file
  ProgramFiles programFiles;

 private:
  void MouseMovedTo(int x, int y) override { mouse.HardwareMovedTo(x, y); }
  void MouseButtons(unsigned bits) override { mouse.HardwareButtons(bits); }
  void KeyTyped(std::uint8_t code, bool extended) override { keyboard.Push(code, extended); }
  void ShiftFlags(std::uint8_t flags) override { keyboard.SetShiftFlags(flags); }
  const Framebuffer& Picture() const override { return screen; }
  MouseCursor Pointer() const override { return mouse.Cursor(); }
  bool InGraphicsMode() const override { return graphics.InGraphicsMode(); }
};

}  // namespace lw
