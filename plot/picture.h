// Picture: the 640 x 480 pixels of the graphics screen, each a palette index
// 0..15, and the standard 16-colour palette that turns an index into RGB.
// The framebuffer device draws into a Picture; every surface shows one.
#pragma once

#include <array>
#include <cstdint>

namespace polydiv {

struct Rgb {
  std::uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Picture {
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * kWidth + x)]; }
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * kWidth + x)]; }

  std::array<std::uint8_t, kWidth * kHeight> pixels{};
};

// 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey,
// 8 dark grey, 9 light blue, 10 light green, 11 light cyan, 12 light red,
// 13 light magenta, 14 yellow, 15 white.
inline constexpr std::array<Rgb, 16> kPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

}  // namespace polydiv
