#pragma once
// Pictures held against each other in tests. A mismatch reports how many pixels differ
// and the first of them, and keeps both whole pictures as PNGs in the test's temporary
// folder, named in the failure, so that one can look at what went wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

#include "files/png/PngFile.h"
#include "graphics/Framebuffer.h"

namespace lw::test {

// `text` with every character that does not belong in a file name made '_'.
inline std::string FileNamePart(std::string_view text) {
  std::string part(text);
  for (char& c : part) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!plain) c = '_';
  }
  return part;
}

// Writes `expected` and `actual` beside each other; the message naming them.
inline std::string KeepPictures(const Framebuffer& actual, const Framebuffer& expected, std::string_view what) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string stem = FileNamePart(what);
  if (test) stem = FileNamePart(std::string(test->test_suite_name()) + "." + test->name()) + "." + stem;
  const std::filesystem::path base = std::filesystem::path(::testing::TempDir()) / stem;
  const std::string expectedPng = base.string() + ".expected.png", actualPng = base.string() + ".actual.png";
  std::error_code ignored;
  std::filesystem::create_directories(base.parent_path(), ignored);
  if (!WriteIndexedPng(expectedPng, expected) || !WriteIndexedPng(actualPng, actual)) {
    return "(the pictures could not be written to " + base.parent_path().string() + ")";
  }
  return "expected " + expectedPng + ", actual " + actualPng;
}

// The pixels of `actual` in (x1, y1)-(x2, y2) are those of `expected`.
inline void ExpectSameArea(const Framebuffer& actual, const Framebuffer& expected, int x1, int y1, int x2, int y2,
                           std::string_view what) {
  int differing = 0, firstX = 0, firstY = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (actual.At(x, y) == expected.At(x, y)) continue;
      if (differing++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  }
  if (differing == 0) return;
  ADD_FAILURE() << what << ": " << differing << " pixels of (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2
                << ") differ, the first at " << firstX << "," << firstY << " (" << int{actual.At(firstX, firstY)}
                << " instead of " << int{expected.At(firstX, firstY)} << "); " << KeepPictures(actual, expected, what);
}

// The whole screen.
inline void ExpectSamePicture(const Framebuffer& actual, const Framebuffer& expected, std::string_view what) {
  ExpectSameArea(actual, expected, 0, 0, Framebuffer::kWidth - 1, Framebuffer::kHeight - 1, what);
}

// A rectangle of the screen, corners included.
struct Area {
  int x1, y1, x2, y2;
  bool Holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// The whole screen but `leftOut` (an animated icon, a window that differs on purpose).
inline void ExpectSameOutside(const Framebuffer& actual, const Framebuffer& expected, std::initializer_list<Area> leftOut,
                              std::string_view what) {
  // The areas left out are taken from `actual`, so only the rest can differ.
  Framebuffer outside = expected;
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    for (int x = 0; x < Framebuffer::kWidth; ++x) {
      if (std::any_of(leftOut.begin(), leftOut.end(), [&](const Area& a) { return a.Holds(x, y); })) {
        outside.Row(y)[x] = actual.At(x, y);
      }
    }
  }
  ExpectSamePicture(actual, outside, what);
}

}  // namespace lw::test
