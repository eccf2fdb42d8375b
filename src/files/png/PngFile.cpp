#include "files/png/PngFile.h"

#include <png.h>

#include <cstdio>
#include <new>
#include <utility>

#include "files/InputFile.h"
#include "files/SafeWrite.h"

namespace lw {

namespace {

// Pictures larger than this are refused on reading, so a damaged header cannot ask
// for gigabytes.
constexpr std::size_t kMaxReadPixels = std::size_t{1} << 24;

// libpng reports errors by jumping back to setjmp; we only want to know it failed.
[[noreturn]] void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void QuietWarning(png_structp, png_const_charp) {}

// The largest PNG file read: far beyond any picture of the permitted size.
constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;

// Where libpng hands the encoded bytes. Running out of memory is noted rather than
// jumped out of, so no exception meets libpng's longjmp.
struct EncodedPng {
  std::vector<std::uint8_t> bytes;
  bool failed = false;
};

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<EncodedPng*>(png_get_io_ptr(png));
  if (out->failed) return;
  try {
    out->bytes.insert(out->bytes.end(), data, data + length);
  } catch (const std::bad_alloc&) {
    out->failed = true;
  }
}
void NoFlush(png_structp) {}

// Only plain data lives in this frame between setjmp and a possible longjmp, so the
// jump skips no destructor.
bool WritePalettePng(EncodedPng* out, png_uint_32 width, png_uint_32 height, png_bytepp rows,
                     const png_color* palette, int paletteSize) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, paletteSize);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodeIndexedPng(int width, int height,
                                                          std::span<const std::uint8_t> indices) {
  if (width <= 0 || height <= 0 ||
      indices.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return std::nullopt;
  }
  std::vector<png_color> palette;
  for (const Rgb& c : kPalette) palette.push_back(png_color{c.r, c.g, c.b});
  // Masked to the palette: an index past it would make the file unreadable.
  std::vector<png_byte> pixels(indices.begin(), indices.end());
  for (png_byte& p : pixels) p &= 0x0F;
  std::vector<png_bytep> rows;
  for (int y = 0; y < height; ++y) rows.push_back(&pixels[static_cast<std::size_t>(y) * width]);
  EncodedPng encoded;
  if (!WritePalettePng(&encoded, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), rows.data(),
                       palette.data(), static_cast<int>(palette.size())) ||
      encoded.failed) {
    return std::nullopt;
  }
  return std::move(encoded.bytes);
}

bool WriteIndexedPng(const std::string& path, int width, int height, std::span<const std::uint8_t> indices) {
  const auto encoded = EncodeIndexedPng(width, height, indices);
  return encoded && WriteFileSafely(path, std::span<const std::uint8_t>(*encoded)).empty();
}

bool WriteIndexedPng(const std::string& path, const Framebuffer& picture) {
  return WriteIndexedPng(path, Framebuffer::kWidth, Framebuffer::kHeight,
                         {picture.Data(), static_cast<std::size_t>(Framebuffer::kWidth) * Framebuffer::kHeight});
}

std::optional<RgbaImage> ReadPng(std::span<const std::uint8_t> bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  if (static_cast<std::size_t>(image.width) * image.height > kMaxReadPixels) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  RgbaImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

std::optional<RgbaImage> ReadPng(const std::string& path) {
  const auto bytes = ReadInputFile(path, kMaxReadBytes);
  if (const auto* read = std::get_if<Bytes>(&bytes)) return ReadPng(*read);
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> EncodeRgbaPng(const RgbaImage& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  // Asked first for the size it needs, then written into that.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(), 0, nullptr)) return std::nullopt;
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.pixels.data(), 0, nullptr)) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

bool WriteRgbaPng(const std::string& path, const RgbaImage& picture) {
  const auto encoded = EncodeRgbaPng(picture);
  return encoded && WriteFileSafely(path, std::span<const std::uint8_t>(*encoded)).empty();
}

}  // namespace lw
