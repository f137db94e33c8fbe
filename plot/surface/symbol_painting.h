// The picture in character cells, for a terminal without pixel graphics:
// lines as line characters where a line runs, a marked point as a dot, the
// rest in the nearest block symbol, in the picture's own colors as far as
// the terminal has them. The captions are text, in rows of their own above
// and below (caption_layout.h). Each cell is classified once: libchafa's
// search of every symbol for every cell cost fifty times the rest, for
// cells that the line art then drew over.
#pragma once

#include "platform/environment.h"
#include "plot/picture.h"
#include "plot/surface/terminal_graphics.h"
#include "plot/surface/terminal_image.h"

namespace polydiv {

Painting PaintSymbols(const Picture& picture, TerminalColors colors, const WindowSize& window,
                      Environment& env);

}  // namespace polydiv
