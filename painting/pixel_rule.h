// What one pixel protocol asks of the pixel painter: how an image is sent,
// and how it must be framed to show as the painter placed it. Each protocol's
// rule stands beside its encoder (sixel_image.h, kitty_image.h, ...).
#pragma once

#include <string>

#include "painting/indexed_image.h"
#include "terminal/terminal_query.h"

namespace polydiv {

struct PixelRule {
  // The image's bytes, drawn from the cursor on over `columns` x `rows`
  // cells, which hold it.
  std::string (*encode)(const IndexedImage& image, int columns, int rows) = nullptr;
  // The largest image the terminal shows, within which the picture takes
  // whole cells; 0 x 0 where the window alone bounds it.
  PixelSize limit{};
  // The image goes out in bands of this many pixel rows (1 where it does
  // not): the padding under the picture is cut to whole bands, and a band
  // less keeps a full last row of cells off the hint's row. A divisor of 6,
  // as FitPicture keeps every picture's height whole bands of six.
  int band = 1;
};

}  // namespace polydiv
