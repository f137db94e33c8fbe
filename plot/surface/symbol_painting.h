// The picture in character cells, for a terminal without pixel graphics:
// lines as line characters where a line runs, a marked point as a dot, the
// rest in block symbols (libchafa's choice), in the picture's own colors as
// far as the terminal has them. The captions are text, in rows of their own
// above and below (caption_layout.h).
#pragma once

#include "platform/environment.h"
#include "plot/picture.h"
#include "plot/surface/terminal_graphics.h"
#include "plot/surface/terminal_image.h"

namespace polydiv {

Painting PaintSymbols(const Picture& picture, TerminalColors colors, const WindowSize& window,
                      Environment& env);

}  // namespace polydiv
