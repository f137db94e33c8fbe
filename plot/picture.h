// Picture: the 640 x 480 pixels of the graphics screen, each a palette index
// 0..15, and the standard 16-color palette that turns an index into RGB.
// The framebuffer device draws into a Picture; every surface shows one. The
// texts drawn into it are also kept as characters, for a surface that shows
// them as text where its pixels are too coarse to read them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/rgb.h"

namespace polydiv {

// A text drawn in the 8 x 8 font: its first character's top-left pixel, its
// palette color and its bytes.
struct PictureText {
  int x = 0;
  int y = 0;
  std::uint8_t color = 15;
  std::string text;
  friend bool operator==(const PictureText&, const PictureText&) = default;
};

// A circle drawn: its middle, its radius and its palette color, for a
// surface whose cells are too coarse for its pixels to show a round line.
struct PictureCircle {
  int x = 0;
  int y = 0;
  int radius = 0;
  std::uint8_t color = 15;
  friend bool operator==(const PictureCircle&, const PictureCircle&) = default;
};

// Visits the pixels of the circle of `radius` around (cx, cy) as the
// graphics layer draws it: the midpoint circle, one octant computed and the
// other seven mirrored. Pixels off the screen are visited too.
template <typename Visit>
void ForEachCirclePixel(int cx, int cy, int radius, Visit&& visit) {
  int x = 0;
  int y = radius;
  int decision = 1 - y;
  while (x <= y) {
    visit(cx + x, cy + y);
    visit(cx - x, cy + y);
    visit(cx + x, cy - y);
    visit(cx - x, cy - y);
    visit(cx + y, cy + x);
    visit(cx - y, cy + x);
    visit(cx + y, cy - x);
    visit(cx - y, cy - x);
    if (decision < 0) {
      decision += 2 * x + 3;
    } else {
      decision += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
}

struct Picture {
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  std::uint8_t& at(int x, int y) { return pixels[Index(x, y)]; }
  std::uint8_t at(int x, int y) const { return pixels[Index(x, y)]; }

  std::array<std::uint8_t, kWidth * kHeight> pixels{};
  // In the order drawn; a text a later Bar covered is gone.
  std::vector<PictureText> texts;
  // In the order drawn; a circle a later Bar touched is gone.
  std::vector<PictureCircle> circles;
  // When each color last drew (a count of drawing operations, 0 for never):
  // where colors meet in a coarser rendering, the one drawn last is on top.
  std::array<std::uint32_t, 16> drawn{};

 private:
  static std::size_t Index(int x, int y) {
    return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
  }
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
