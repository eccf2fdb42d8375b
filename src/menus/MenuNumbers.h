#pragma once
// The menus of menus. by their numbers.

#include <cstdint>

namespace lw::menu {

inline constexpr std::uint8_t kMain = 0;
inline constexpr std::uint8_t kFile = 1;
inline constexpr std::uint8_t kEdit = 2;
inline constexpr std::uint8_t kDraw = 3;
inline constexpr std::uint8_t kView = 4;

}  // namespace lw::menu
