#pragma once
// The video memory of the 640 x 480, 16-colour screen: one colour index (0-15) per
// pixel. A change counter tells a host whether there is anything new to present.

#include <array>
#include <cstdint>

namespace lw {

class Framebuffer {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  Framebuffer() { pixels_.fill(0); }

  std::uint8_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * kWidth + x]; }
  std::uint8_t* Row(int y) { return &pixels_[static_cast<std::size_t>(y) * kWidth]; }
  const std::uint8_t* Row(int y) const { return &pixels_[static_cast<std::size_t>(y) * kWidth]; }
  std::uint8_t* Data() { return pixels_.data(); }
  const std::uint8_t* Data() const { return pixels_.data(); }

  // Every writer calls Touch once per operation that may have changed pixels.
  void Touch() { ++version_; }
  std::uint64_t Version() const { return version_; }

  // The same picture, whatever wrote it.
  friend bool operator==(const Framebuffer& a, const Framebuffer& b) { return a.pixels_ == b.pixels_; }

 private:
  std::array<std::uint8_t, static_cast<std::size_t>(kWidth) * kHeight> pixels_;
  std::uint64_t version_ = 0;
};

// The 16 colours of the standard palette as 8-bit RGB, index = colour number.
struct Rgb {
  std::uint8_t r, g, b;
};
inline constexpr std::array<Rgb, 16> kPalette{{
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
}};

}  // namespace lw
