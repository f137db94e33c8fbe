// The picture at another size for a terminal: fewer pixels for a small
// window, a whole factor more for a large one. A reduction keeps ink: where
// several pixels become one, it takes the color on top of those other than
// the background, so a line one pixel wide stays a line in its own color.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "painting/indexed_image.h"
#include "plot/picture.h"

namespace polydiv {

// The color index that fills most of the picture.
int BackgroundOf(const Picture& picture);

// Of the colors counted in a part of the picture (`count` per index), the
// one on top: drawn last, so a curve over an axis keeps its color where the
// two share a place. The background when there is no other.
int TopInk(const Picture& picture, std::array<int, 16> count, int background);

// The picture without its texts' pixels, which a terminal shows otherwise.
Picture WithoutTexts(const Picture& picture, int background);

// The picture at width x height in the top-left corner of an image of
// padded_width x padded_height whose other pixels are the background: each
// pixel one of the picture's own, never a blend.
IndexedImage Resampled(const Picture& picture, int background, int width, int height,
                       int padded_width, int padded_height);

}  // namespace polydiv
