#pragma once
// Small data files for tests of the loaders and the menus: icon files whose frames are
// plain colours, so a test can tell from one pixel which frame is on the screen.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/png/PngFile.h"
#include "graphics/Framebuffer.h"

namespace lw::test {

// A w x h image block of one colour.
inline std::vector<std::uint8_t> SolidBlock(int width, int height, int colour) {
  const int rowBytes = (width + 7) / 8;
  std::vector<std::uint8_t> block = {static_cast<std::uint8_t>((width - 1) & 0xFF),
                                     static_cast<std::uint8_t>((width - 1) >> 8),
                                     static_cast<std::uint8_t>((height - 1) & 0xFF),
                                     static_cast<std::uint8_t>((height - 1) >> 8)};
  for (int y = 0; y < height; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int b = 0; b < rowBytes; ++b) block.push_back((colour >> plane) & 1 ? 0xFF : 0x00);
    }
  }
  block.push_back(0);
  block.push_back(0);
  return block;
}

// An icon file whose frames 1.. are solid in the given colours (fewer than four
// colours make a short file).
inline std::vector<std::uint8_t> IconFile(const std::vector<int>& frameColours) {
  std::vector<std::uint8_t> bytes;
  for (int colour : frameColours) {
    auto block = SolidBlock(40, 40, colour);
    bytes.insert(bytes.end(), block.begin(), block.end());
  }
  return bytes;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A fresh, empty directory below the test temp directory, of its own for the running
// test: tests run in parallel processes.
inline std::filesystem::path FreshDirectory(const std::string& name) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string unique = "lw_" + name;
  if (test) unique += std::string("_") + test->test_suite_name() + "_" + test->name();
  auto dir = std::filesystem::path(::testing::TempDir()) / unique;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A snap written by a tape, back as colour numbers.
inline Framebuffer ReadSnap(const std::filesystem::path& path) {
  Framebuffer screen;
  auto image = ReadPng(path.string());
  if (!image || image->width != Framebuffer::kWidth || image->height != Framebuffer::kHeight) {
    ADD_FAILURE() << "cannot read snap " << path;
    return screen;
  }
  for (int i = 0; i < Framebuffer::kWidth * Framebuffer::kHeight; ++i) {
    const std::uint8_t* p = &image->pixels[static_cast<std::size_t>(i) * 4];
    for (int c = 0; c < 16; ++c) {
      if (kPalette[c].r == p[0] && kPalette[c].g == p[1] && kPalette[c].b == p[2]) screen.Data()[i] = static_cast<std::uint8_t>(c);
    }
  }
  return screen;
}

// The tape with the file of every snap put in `dir`.
inline std::string SnapsIn(const std::filesystem::path& dir, const std::string& tape) {
  std::string text;
  for (std::size_t at = 0; at < tape.size();) {
    std::size_t end = tape.find('\n', at);
    if (end == std::string::npos) end = tape.size();
    std::string line = tape.substr(at, end - at);
    if (line.starts_with("snap ")) line = "snap " + (dir / line.substr(5)).string();
    text += line + "\n";
    at = end + 1;
  }
  return text;
}

}  // namespace lw::test
