// The picture in character cells, for a terminal without pixel graphics:
// lines as line characters where a line runs, a marked point as a dot, the
// rest in block symbols (libchafa's choice), in the picture's own colors as
// far as the terminal has them. The captions are text, in rows of their own
// above and below (caption_layout.h). Where the terminal's character set is
// not UTF-8 the symbols are ASCII and the captions in that set, so that no
// byte 0x80-0x9F, a control there, reaches the terminal.
#pragma once

#include "platform/code_page_865.h"
#include "platform/environment.h"
#include "plot/picture.h"
#include "plot/surface/terminal_graphics.h"
#include "plot/surface/terminal_image.h"

namespace polydiv {

Painting PaintSymbols(const Picture& picture, TerminalColors colors, const WindowSize& window,
                      Environment& env, const Rendering& rendering);

}  // namespace polydiv
