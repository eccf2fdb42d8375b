#pragma once
// The DRAW commands run directly on a new drawing, their input from a tape: for the
// tests of the tools and the attribute pickers.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "hosts/headless/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "support/DataFixtures.h"
#include "support/DrawingFixture.h"
#include "support/PictureCheck.h"
#include "support/RedrawOracle.h"
#include "tools/DrawTools.h"

namespace lw::test {

// The new drawing's window (0, 0)-(639, 464) has the viewport (21, 15)-(616, 447).
constexpr int kViewX1 = 21, kViewY1 = 15, kViewX2 = 616, kViewY2 = 447;

// A drawing of the new drawing's records on a machine whose input is `tape`.
class ToolRun {
 public:
  ToolRun(const std::filesystem::path& dir, const std::string& tape, FileSystem* files = nullptr)
      : host_(std::get<Tape>(ParseTape(tape)), {.console = &console_}), fixture_(dir, files, &host_) {
    fixture_.LoadDialogs();
    EXPECT_TRUE(fixture_.OpenAndRedraw());
  }

  // Runs a tool until it returns or the tape ends.
  void Run(const std::function<void(DrawTools&)>& tool) {
    try {
      tool(fixture_.drawTools);
    } catch (const ProgramEnd&) {
      ADD_FAILURE() << "the tape ended inside the tool";
    }
    fixture_.drawing.Detach();
  }

  DrawingFixture& fixture() { return fixture_; }

 private:
  std::ostringstream console_;
  HeadlessHost host_;
  DrawingFixture fixture_;
};

// A fresh directory with the data files and a new drawing "test.drw".
inline std::filesystem::path NewDrawingDirectory(const std::string& name) {
  const std::filesystem::path dir = FreshDirectory("tools_" + name);
  std::filesystem::copy(LINEWORK_BUILD_DIR "/data", dir);
  WriteFile(dir / "test.drw", RecordBytes(NewDrawingRecords()));
  return dir;
}

// The tape with the cursor first put on viewport pixel (100, 100) and SHIFT at the end.
inline std::string ToolTape(const std::string& body) {
  return "move 121 115\nwait 10\n" + body + "shift down\nwait 100\n";
}

// The drawing viewport shows exactly what a fresh redraw of the file shows.
inline void ExpectRedrawnScreen(const std::filesystem::path& dir, const Framebuffer& screen) {
  ExpectSameArea(screen, FreshRedraw(dir), kViewX1, kViewY1, kViewX2, kViewY2, "the drawing viewport after a fresh redraw");
}

}  // namespace lw::test
