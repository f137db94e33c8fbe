// The escape sequences that draw a picture on a terminal, the one way in to
// both renderings: in pixels where the terminal has a pixel protocol
// (pixel_painting.h), else in symbols (symbol_painting.h). Either fits the
// window less one text row, for the hint under the picture, never cropped.
#pragma once

#include <string>

#include "platform/code_page_865.h"
#include "plot/picture.h"
#include "terminal/terminal_capabilities.h"
#include "terminal/terminal_query.h"

namespace polydiv {

struct Painting {
  std::string bytes;  // draws the picture from the top-left corner on
  int rows = 0;       // the text rows it covers
};

// Draws `picture` for the terminal in its common control sequences; its
// texts are written as `text` renders them for the terminal's character set.
Painting PaintPicture(const Picture& picture, const TerminalCapabilities& graphics,
                      const WindowSize& window, const Rendering& text);

}  // namespace polydiv
