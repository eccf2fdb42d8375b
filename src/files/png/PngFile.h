#pragma once
// PNG files: screens written as 8-bit indexed images with the 16-colour palette
// (index = colour number), and any PNG read back as RGBA pixels.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "graphics/Framebuffer.h"

namespace lw {

// `indices` holds width * height colour numbers (0-15), row by row from the top.
// The bytes of the PNG file; nullopt when the sizes do not fit the pixels.
std::optional<std::vector<std::uint8_t>> EncodeIndexedPng(int width, int height,
                                                          std::span<const std::uint8_t> indices);
// The same written to a file as WriteFileSafely writes; false when it could not be.
bool WriteIndexedPng(const std::string& path, int width, int height, std::span<const std::uint8_t> indices);
bool WriteIndexedPng(const std::string& path, const Framebuffer& picture);

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // 4 bytes a pixel (r, g, b, a), row by row from the top
};

// An RGBA picture (straight alpha) as the bytes of a PNG file; nullopt when it cannot be encoded.
std::optional<std::vector<std::uint8_t>> EncodeRgbaPng(const RgbaImage& image);
// The same written to a file as WriteFileSafely writes; false when it could not be.
bool WriteRgbaPng(const std::string& path, const RgbaImage& image);

// Any PNG the library can read, converted to RGBA; nullopt when it cannot be read.
std::optional<RgbaImage> ReadPng(std::span<const std::uint8_t> bytes);
// The same from a file (read as ReadInputFile reads it).
std::optional<RgbaImage> ReadPng(const std::string& path);

}  // namespace lw
