#include "terminal/terminal_colors.h"

#include <array>
#include <cstddef>

namespace polydiv {
namespace {

// The 16 colors of SGR 30-37 and 90-97 in their order, as the VGA showed
// them and most terminals still do by default.
constexpr std::array<Rgb, 16> kSgr16 = {{
    {0x00, 0x00, 0x00},
    {0xAA, 0x00, 0x00},
    {0x00, 0xAA, 0x00},
    {0xAA, 0x55, 0x00},
    {0x00, 0x00, 0xAA},
    {0xAA, 0x00, 0xAA},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0xFF, 0x55, 0x55},
    {0x55, 0xFF, 0x55},
    {0xFF, 0xFF, 0x55},
    {0x55, 0x55, 0xFF},
    {0xFF, 0x55, 0xFF},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

// The levels of each channel in the 6 x 6 x 6 cube of colors 16-231.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int Distance(Rgb a, int r, int g, int b) {
  return (a.r - r) * (a.r - r) + (a.g - g) * (a.g - g) + (a.b - b) * (a.b - b);
}

int Nearest16(Rgb color) {
  int best = 0;
  int best_distance = Distance(color, kSgr16[0].r, kSgr16[0].g, kSgr16[0].b);
  for (std::size_t i = 1; i < kSgr16.size(); ++i) {
    const int distance = Distance(color, kSgr16[i].r, kSgr16[i].g, kSgr16[i].b);
    if (distance < best_distance) {
      best = static_cast<int>(i);
      best_distance = distance;
    }
  }
  return best;
}

// The nearest cube level of one channel, the lower one of two as near.
int CubeStep(int value) {
  int best = 0;
  for (int k = 1; k < 6; ++k) {
    const int d = kCubeLevels[static_cast<std::size_t>(k)] - value;
    const int b = kCubeLevels[static_cast<std::size_t>(best)] - value;
    if (d * d < b * b) best = k;
  }
  return best;
}

// The nearest of colors 16-255, the first of two as near: the cube's nearest
// is each channel's nearest, and a grey of 232-255 (8, 18, ... 238) only
// where it is nearer still.
int Nearest240(Rgb color) {
  const int r = CubeStep(color.r);
  const int g = CubeStep(color.g);
  const int b = CubeStep(color.b);
  const int cube =
      Distance(color, kCubeLevels[static_cast<std::size_t>(r)],
               kCubeLevels[static_cast<std::size_t>(g)], kCubeLevels[static_cast<std::size_t>(b)]);
  int best = 16 + 36 * r + 6 * g + b;
  int best_distance = cube;
  for (int n = 232; n < 256; ++n) {
    const int grey = 8 + 10 * (n - 232);
    const int distance = Distance(color, grey, grey, grey);
    if (distance < best_distance) {
      best = n;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace

std::string SgrColor(Rgb color, SgrLayer layer, TerminalColors colors) {
  const bool background = layer == SgrLayer::kBackground;
  switch (colors) {
    case TerminalColors::kDirect:
      return std::string(background ? "48;2;" : "38;2;") + std::to_string(color.r) + ";" +
             std::to_string(color.g) + ";" + std::to_string(color.b);
    case TerminalColors::k256:
      return std::string(background ? "48;5;" : "38;5;") + std::to_string(Nearest240(color));
    case TerminalColors::k16:
      break;
  }
  const int sgr = Nearest16(color);
  return std::to_string((sgr < 8 ? 30 : 82) + (background ? 10 : 0) + sgr);
}

std::string SgrColors(Rgb foreground, Rgb background, TerminalColors colors) {
  return "\033[0;" + SgrColor(foreground, SgrLayer::kForeground, colors) + ";" +
         SgrColor(background, SgrLayer::kBackground, colors) + "m";
}

}  // namespace polydiv
