/*
 * Writes a small 8-bit indexed PNG with WriteIndexedPng, checks its header and palette bytes
 * directly, and reads it back with ReadPng as RGBA pixels. A second test checks that writing and
 * reading report failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/png/PngFile.h"

namespace lw {
namespace {

// Reads the whole file into bytes. A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores its integers big-endian.
std::uint32_t BigEndian32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

TEST(PngFile, WritesAnEightBitIndexedImageWithTheSixteenColourPalette) {
  const std::string path = ::testing::TempDir() + "/png_file_indexed.png";
  // Row 0 holds indices 0 to 15 and row 1 the same in reverse, so every palette entry is used
  // twice.
  std::vector<std::uint8_t> indices(16 * 2);
  for (int i = 0; i < 16; ++i) {
    indices[i] = static_cast<std::uint8_t>(i);
    indices[16 + i] = static_cast<std::uint8_t>(15 - i);
  }
  ASSERT_TRUE(WriteIndexedPng(path, 16, 2, indices));

  auto bytes = FileBytes(path);
  // The 8-byte signature plus IHDR (length, type, 13 data bytes, CRC) ends at byte 33. PLTE then
  // needs 12 bytes of length, type and CRC around its 48 palette bytes.
  ASSERT_GE(bytes.size(), 33u + 12u + 48u);
  // IHDR comes first: width, height, bit depth 8, colour type 3 (palette).
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
  EXPECT_EQ(BigEndian32(bytes, 16), 16u);
  EXPECT_EQ(BigEndian32(bytes, 20), 2u);
  EXPECT_EQ(bytes[24], 8);
  EXPECT_EQ(bytes[25], 3);
  // Then PLTE with exactly the 16 colours, index = colour number.
  EXPECT_EQ(BigEndian32(bytes, 33), 48u);
  EXPECT_EQ(std::string(bytes.begin() + 37, bytes.begin() + 41), "PLTE");
  for (int c = 0; c < 16; ++c) {
    EXPECT_EQ(bytes[41 + 3 * c], kPalette[c].r) << c;
    EXPECT_EQ(bytes[42 + 3 * c], kPalette[c].g) << c;
    EXPECT_EQ(bytes[43 + 3 * c], kPalette[c].b) << c;
  }

  auto image = ReadPng(path);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 16);
  ASSERT_EQ(image->height, 2);
  // ReadPng gives 4 bytes per pixel, RGB from the palette plus alpha 255.
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const Rgb& want = kPalette[indices[i]];
    EXPECT_EQ(std::vector<int>(image->pixels.begin() + 4 * i, image->pixels.begin() + 4 * i + 4),
              (std::vector<int>{want.r, want.g, want.b, 255}))
        << "pixel " << i;
  }
  std::filesystem::remove(path);
}

TEST(PngFile, ReportsWhatCannotBeWrittenOrRead) {
  const std::string dir = ::testing::TempDir();
  const std::vector<std::uint8_t> pixels(4, 1);
  EXPECT_FALSE(WriteIndexedPng(dir + "/no-such-dir/x.png", 2, 2, pixels));
  // A 3 x 2 image needs 6 indices but only 4 are given.
  EXPECT_FALSE(WriteIndexedPng(dir + "/png_file_short.png", 3, 2, pixels));  // too few pixels
  EXPECT_FALSE(std::filesystem::exists(dir + "/png_file_short.png"));

  const std::string notPng = dir + "/png_file_not.png";
  std::ofstream(notPng) << "not a picture";
  EXPECT_FALSE(ReadPng(notPng));
  EXPECT_FALSE(ReadPng(dir + "/png_file_missing.png"));
  std::filesystem::remove(notPng);

  const std::string cut = dir + "/png_file_cut.png";
  ASSERT_TRUE(WriteIndexedPng(cut, 2, 2, pixels));
  // Removing the last 20 bytes drops the 12-byte IEND chunk and part of the chunk before it.
  std::filesystem::resize_file(cut, std::filesystem::file_size(cut) - 20);
  EXPECT_FALSE(ReadPng(cut));
  std::filesystem::remove(cut);
}

}  // namespace
}  // namespace lw
