// The picture in pixels, for a terminal with a pixel protocol (sixel, kitty,
// iTerm2): 1:1, magnified by a whole factor where the room holds two or more
// of it, or reduced keeping its 4:3 shape where it is smaller. The room is the
// window less the hint's row, and for sixels no more than the terminal shows
// (what it said, else the 1000 x 1000 of xterm's default). A reduced picture
// has its captions drawn in the font's own size, laid out on its rows of
// glyphs; where a row of them cannot hold its captions, they are text rows of
// the terminal above and below the picture instead, written as `text`
// renders them.
#pragma once

#include "painting/terminal_image.h"
#include "platform/code_page_865.h"
#include "plot/picture.h"
#include "terminal/terminal_capabilities.h"

namespace polydiv {

// The largest sixel picture assumed where the terminal does not say.
inline constexpr PixelSize kDefaultSixelLimit = {1000, 1000};

// The size in pixels at which the picture is shown in an area of `room`.
PixelSize FitPicture(PixelSize room);

Painting PaintPixels(const Picture& picture, const TerminalCapabilities& graphics,
                     const WindowSize& window, const Rendering& text);

}  // namespace polydiv
