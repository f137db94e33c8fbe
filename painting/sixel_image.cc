#include "painting/sixel_image.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "plot/picture.h"

namespace polydiv {
namespace {

constexpr int kBand = 6;
// A sixel character is 63 plus its six bits, the top row the lowest bit.
constexpr char kNoBits = 63;

void AppendNumber(std::string& bytes, int number) { bytes += std::to_string(number); }

// `count` copies of `sixel`: "!count" and the sixel where that is shorter.
void AppendRun(std::string& bytes, char sixel, int count) {
  if (count >= 4) {
    bytes += '!';
    AppendNumber(bytes, count);
    bytes += sixel;
  } else {
    bytes.append(static_cast<std::size_t>(count), sixel);
  }
}

// One color's row of sixels in a band, without the run of empty ones at its
// end, which leave the pixels as they are.
void AppendRow(std::string& bytes, const std::uint8_t* bits, int width) {
  int end = width;
  while (end > 0 && bits[end - 1] == 0) --end;
  for (int x = 0; x < end;) {
    int run = x + 1;
    while (run < end && bits[run] == bits[x]) ++run;
    AppendRun(bytes, static_cast<char>(kNoBits + bits[x]), run - x);
    x = run;
  }
}

}  // namespace

PixelRule SixelRule(PixelSize limit) {
  return {.encode = [](const IndexedImage& image, int, int) { return SixelImage(image); },
          .limit = limit.width > 0 && limit.height > 0 ? limit : kDefaultSixelLimit,
          .band = kBand};
}

int SixelPercent(int channel) {
  // A register holds whole percents, which the terminal scales to 255: 0 and
  // 0xFF come back exact, 0xAA as 67% comes back as 170 or 171 (by how the
  // terminal rounds) and 0x55 as 33% as 84: no whole percent gives 85.
  // Either stays one step from its palette color, far from every other.
  return (channel * 100 + 127) / 255;
}

std::string SixelImage(const IndexedImage& image) {
  const int width = image.width;
  const int height = image.height;
  std::string bytes = "\033P0;1;0q\"1;1;";
  AppendNumber(bytes, width);
  bytes += ';';
  AppendNumber(bytes, height);
  std::array<bool, 16> used{};
  for (std::uint8_t index : image.indices) used[index & 0x0F] = true;
  for (std::size_t i = 0; i < used.size(); ++i) {
    if (!used[i]) continue;
    bytes += '#';
    AppendNumber(bytes, static_cast<int>(i));
    bytes += ";2";
    for (int channel : {kPalette[i].r, kPalette[i].g, kPalette[i].b}) {
      bytes += ';';
      AppendNumber(bytes, SixelPercent(channel));
    }
  }
  // Each color's sixels in the band now, and which colors it holds.
  std::vector<std::uint8_t> bits(16 * static_cast<std::size_t>(width));
  for (int top = 0; top < height; top += kBand) {
    std::fill(bits.begin(), bits.end(), 0);
    std::array<bool, 16> in_band{};
    for (int row = 0; row < kBand && top + row < height; ++row) {
      for (int x = 0; x < width; ++x) {
        const int index = image.at(x, top + row) & 0x0F;
        in_band[static_cast<std::size_t>(index)] = true;
        bits[static_cast<std::size_t>(index) * static_cast<std::size_t>(width) +
             static_cast<std::size_t>(x)] |= static_cast<std::uint8_t>(1 << row);
      }
    }
    if (top > 0) bytes += '-';
    bool first = true;
    for (std::size_t i = 0; i < in_band.size(); ++i) {
      if (!in_band[i]) continue;
      if (!first) bytes += '$';
      first = false;
      bytes += '#';
      AppendNumber(bytes, static_cast<int>(i));
      AppendRow(bytes, &bits[i * static_cast<std::size_t>(width)], width);
    }
  }
  bytes += "\033\\";
  return bytes;
}

}  // namespace polydiv
