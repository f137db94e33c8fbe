// A Painter paints a picture into the bytes that draw it on a terminal, one
// painter for each way of drawing (pixels, symbols). A painting fits the
// window less one text row, for the hint under the picture, never cropped.
#pragma once

#include <string>

#include "plot/picture.h"
#include "terminal/terminal_query.h"

namespace polydiv {

struct Painting {
  std::string bytes;  // draws the picture from the top-left corner on
  int rows = 0;       // the text rows it covers
};

class Painter {
 public:
  virtual ~Painter() = default;
  virtual Painting Paint(const Picture& picture, const WindowSize& window) const = 0;
};

}  // namespace polydiv
