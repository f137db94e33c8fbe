// The escape sequences that draw a picture on a terminal, made by libchafa.
// With a pixel protocol the picture goes out pixel for pixel at its own size,
// padded with transparent pixels to whole character cells; without one it is
// drawn in block symbols, as large as fits the window, reduced so that a line
// one pixel wide stays visible.
#pragma once

#include <string>

#include "plot/picture.h"
#include "plot/surface/environment.h"
#include "plot/surface/terminal_graphics.h"

namespace polydiv {

// The terminal window: its size in character cells and, where the terminal
// tells, the size of one cell in pixels (0 when it does not).
struct WindowSize {
  int columns = 80;
  int rows = 24;
  int cell_width = 0;
  int cell_height = 0;
};

// The window size of the terminal on `fd`; 80 x 24 when it has none.
WindowSize WindowSizeOf(int fd);

// Draws `picture` from the cursor position on; `env` gives the terminal's own
// control sequences where they differ from the common ones.
std::string PaintPicture(const Picture& picture, const TerminalGraphics& graphics,
                         const WindowSize& window, Environment& env);

}  // namespace polydiv
