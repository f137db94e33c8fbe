// The sixel encoding (DECSIXEL) of an image of palette indices, written here
// rather than by libchafa, which builds a palette of its own for each image
// and merges or drops the colors it finds rare. Each palette color the image
// uses gets its own color register, so every pixel shows in its color.
#pragma once

#include <string>

#include "painting/indexed_image.h"
#include "painting/pixel_rule.h"
#include "terminal/terminal_query.h"

namespace polydiv {

// The device control string that draws `image` from the cursor on:
// ESC P 0;1;0 q, the raster attributes "1;1;width;height (square pixels, the
// image's size), a register "#i;2;r;g;b" for each color used, then the
// pixels six rows a band: for each color in the band its row of sixels,
// runs of four or more as "!n", "$" back to the band's start, "-" to the
// next band; ESC \ at the end.
std::string SixelImage(const IndexedImage& image);

// The percent of a color register that gives the 8-bit `channel`.
int SixelPercent(int channel);

// The largest sixel picture assumed where the terminal does not say.
inline constexpr PixelSize kDefaultSixelLimit = {1000, 1000};

// Sixels within the largest picture the terminal said it shows (`limit`,
// else kDefaultSixelLimit), in bands of six rows: konsole moves the cursor
// under the last band as a whole, so a part band beyond the cells would
// scroll the screen where the picture ends above the hint, and it takes an
// image of whole cells for one row higher.
PixelRule SixelRule(PixelSize limit);

}  // namespace polydiv
