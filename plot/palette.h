// The 16 colors of the graphics screen, by their palette index.
#pragma once

#include <cstdint>

namespace polydiv {

enum PaletteColor : std::uint8_t {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGray = 7,
  kDarkGray = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

// A color number above 15 stands for the color of its low four bits.
constexpr std::uint8_t PaletteIndex(std::uint16_t color) {
  return static_cast<std::uint8_t>(color & 0x0F);
}

}  // namespace polydiv
