#include "painting/sixel_image.h"

#include <string>

#include "gtest/gtest.h"
#include "plot/picture.h"
#include "tests/support/pixel_decoding.h"

namespace polydiv {
namespace {

// Every pixel comes back in its palette color: images of every color, sizes
// that end in a part of a band, runs long and short, rows that end in the
// background and a lone pixel.
TEST(SixelImage, EveryPixelComesBackInItsPaletteColor) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{.width = 1, .height = 1}, Case{.width = 7, .height = 13},
                       Case{.width = 640, .height = 480}, Case{.width = 396, .height = 299},
                       Case{.width = 33, .height = 6}}) {
    IndexedImage image(c.width, c.height, 0);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        // Stripes of every color, runs of 1 to 16 pixels, and a diagonal.
        const int stripe = (x / (1 + y % 16) + y / 3) % 16;
        image.at(x, y) = static_cast<std::uint8_t>(x == y ? 15 : x > c.width / 2 ? 0 : stripe);
      }
    }
    const std::string bytes = SixelImage(image);
    ASSERT_TRUE(bytes.starts_with("\033P0;1;0q\"1;1;" + std::to_string(c.width) + ";" +
                                  std::to_string(c.height) + "#"));
    ASSERT_TRUE(bytes.ends_with("\033\\"));
    const std::vector<DecodedImage> decoded = DecodeSixels(bytes);
    ASSERT_EQ(decoded.size(), 1u);
    const DecodedImage& shown = decoded[0];
    ASSERT_EQ(shown.width, c.width);
    ASSERT_EQ(shown.height, c.height);
    int differing = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        if (shown.at(x, y) != image.at(x, y) && ++differing < 5) {
          ADD_FAILURE() << c.width << "x" << c.height << " at (" << x << ", " << y
                        << "): " << shown.at(x, y) << ", not " << int{image.at(x, y)};
        }
      }
    }
  }
}

TEST(SixelImage, RegistersAreTheNearestWholePercents) {
  EXPECT_EQ(SixelPercent(0x00), 0);
  EXPECT_EQ(SixelPercent(0x55), 33);
  EXPECT_EQ(SixelPercent(0xAA), 67);
  EXPECT_EQ(SixelPercent(0xFF), 100);
}

}  // namespace
}  // namespace polydiv
