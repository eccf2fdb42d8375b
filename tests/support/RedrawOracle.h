#pragma once
// The redraw oracle: whatever a command leaves over the drawing must be exactly what a
// fresh machine shows once it has opened the file and redrawn it, with no trace of a
// rubber band, a marker or a window.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string_view>

#include "document/WorldWindow.h"
#include "graphics/Framebuffer.h"
#include "support/DrawingFixture.h"

namespace lw::test {

// The screen of a fresh machine that opened the drawing `name` in `dir` as OPEN does,
// or, with `map`, redrew it through that mapping window instead.
inline Framebuffer FreshRedraw(const std::filesystem::path& dir, std::string_view name = "test.drw",
                               std::optional<Rect> map = std::nullopt) {
  DrawingFixture fresh(dir);
  fresh.name = name;
  if (map) {
    fresh.drawing.Attach(DrawingFile::Open(fresh.machine.files, fresh.name));
    EXPECT_TRUE(fresh.drawing.HasFile() && fresh.drawing.Window().SetMapWindow(map->left, map->top, map->right, map->bottom) &&
                fresh.drawing.Redraw())
        << "cannot redraw " << name << " through the window " << map->left << "," << map->top << " " << map->right << ","
        << map->bottom;
  } else {
    EXPECT_TRUE(fresh.OpenAndRedraw()) << "cannot open " << name;
  }
  fresh.drawing.Detach();
  return fresh.machine.screen;
}

}  // namespace lw::test
