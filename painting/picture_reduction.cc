/*
 * Scales a picture by giving each target pixel a box of source pixels and choosing one index for
 * the box. BackgroundOf comes first, as its result is the `background` the other functions take.
 * Resampled counts the indices in each box and leaves the choice to TopInk, which goes by the
 * picture's `drawn` values.
 */
#include "painting/picture_reduction.h"

#include <algorithm>

#include "plot/font_8x8.h"

namespace polydiv {

int BackgroundOf(const Picture& picture) {
  std::array<int, 16> count{};
  for (std::uint8_t index : picture.pixels) ++count[index & 0x0F];
  // On a tie the lowest index wins, since max_element returns the first of equals.
  return static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
}

int TopInk(const Picture& picture, std::array<int, 16> count, int background) {
  // `count` is a copy, so clearing the background's entry leaves the caller's counts alone.
  count[static_cast<std::size_t>(background)] = 0;
  int top = background;
  for (std::size_t i = 0; i < count.size(); ++i) {
    // The first ink found replaces the background whatever its `drawn` value; after that only a
    // strictly higher one does, so equals keep the lower index.
    if (count[i] > 0 &&
        (top == background || picture.drawn[i] > picture.drawn[static_cast<std::size_t>(top)])) {
      top = static_cast<int>(i);
    }
  }
  return top;
}

Picture WithoutTexts(const Picture& picture, int background) {
  Picture cleared;
  cleared.pixels = picture.pixels;
  cleared.drawn = picture.drawn;
  for (const PictureText& text : picture.texts) {
    BlitText(text.text, text.x, text.y, [&](int x, int y, bool ink) {
      // Only ink is cleared, so a line between a glyph's strokes stays; glyph pixels beyond the
      // picture's edge are skipped.
      if (ink && x >= 0 && x < Picture::kWidth && y >= 0 && y < Picture::kHeight) {
        cleared.at(x, y) = static_cast<std::uint8_t>(background);
      }
    });
  }
  return cleared;
}

IndexedImage Resampled(const Picture& picture, int background, int width, int height,
                       int padded_width, int padded_height) {
  // The padding is the background too: a terminal may show pixels left out
  // in a color of its own.
  IndexedImage image(padded_width, padded_height, static_cast<std::uint8_t>(background));
  std::vector<int> x0(static_cast<std::size_t>(width) + 1);
  // Neighbors share an edge, so a reduction skips no source column: at width 400, target column 0
  // takes source column 0 and target column 1 takes 1 and 2.
  for (int tx = 0; tx <= width; ++tx)
    x0[static_cast<std::size_t>(tx)] = tx * Picture::kWidth / width;
  for (int ty = 0; ty < height; ++ty) {
    const int y0 = ty * Picture::kHeight / height;
    // Enlarging can round both edges to the same row: at height 960, row 0 runs from 0 to 480 /
    // 960 = 0. The max keeps one source row in the box.
    const int y1 = std::max(y0 + 1, (ty + 1) * Picture::kHeight / height);
    for (int tx = 0; tx < width; ++tx) {
      const int left = x0[static_cast<std::size_t>(tx)];
      const int right = std::max(left + 1, x0[static_cast<std::size_t>(tx) + 1]);
      int chosen = background;
      if (right - left == 1 && y1 - y0 == 1) {
        chosen = picture.at(left, y0) & 0x0F;
      } else {
        std::array<int, 16> count{};
        for (int y = y0; y < y1; ++y) {
          for (int x = left; x < right; ++x) ++count[picture.at(x, y) & 0x0F];
        }
        chosen = TopInk(picture, count, background);
      }
      image.at(tx, ty) = static_cast<std::uint8_t>(chosen);
    }
  }
  return image;
}

}  // namespace polydiv
