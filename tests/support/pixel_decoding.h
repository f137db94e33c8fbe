// What a terminal shows for the bytes a program sent it: the images of sixel
// device control strings and of kitty PNG transfers, decoded here for the
// tests, each pixel as the palette index whose color it has.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace polydiv {

struct DecodedImage {
  // A pixel no sixel drew, and one whose color is none of the palette's.
  static constexpr int kUndrawn = -1;
  static constexpr int kForeign = -2;

  int at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }

  int width = 0;
  int height = 0;
  std::vector<int> pixels;  // row after row
  // The sixel's raster attributes (its declared size), the kitty
  // transfer's control data ("a=T,f=100,..." of its first chunk), or the
  // iTerm2 image's arguments.
  std::string header;
};

// Every sixel image in `bytes`, in order. A color register is a palette
// color where each of its percents is the whole percent nearest to that
// color's channel (0, 33, 67, 100 for 0x00, 0x55, 0xAA, 0xFF); the image is
// as large as its raster attributes and whatever was drawn beyond them.
std::vector<DecodedImage> DecodeSixels(std::string_view bytes);

// Every kitty image transfer in `bytes` (its chunks joined), in order; a
// transfer that is not a PNG of palette colors has no pixels.
std::vector<DecodedImage> DecodeKittyImages(std::string_view bytes);

// Every iTerm2 inline image (OSC 1337 File=...:BASE64 BEL) in `bytes`, its
// header the arguments before the colon; one that is not a PNG of palette
// colors has no pixels.
std::vector<DecodedImage> DecodeIterm2Images(std::string_view bytes);

}  // namespace polydiv
