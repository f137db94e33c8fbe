// The escape sequences that draw a picture on a terminal, made by libchafa.
// The picture always fits the window less one text row (for the hint under
// it), never cropped. With a pixel protocol it is shown 1:1, magnified by a
// whole factor where the window holds two or more of it, or reduced keeping
// its 4:3 shape where the window is smaller; without one it is drawn in block
// symbols. Every reduction keeps ink: a line one pixel wide stays a line in
// its own colour. In symbols the picture's texts are real characters.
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
  bool operator==(const WindowSize&) const = default;
};

// The window size of the terminal on `fd`; 80 x 24 when it has none.
WindowSize WindowSizeOf(int fd);

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The size in pixels at which the picture is shown in an area of `room`.
PixelSize FitPicture(PixelSize room);

// Where a text of the picture goes in symbols on a canvas of `columns` x
// `rows` cells: its first column and its row. Each text keeps its side of the
// picture (left, middle or right); texts on one row never overlap.
struct TextPlace {
  int column = 0;
  int row = 0;
  friend bool operator==(const TextPlace&, const TextPlace&) = default;
};
std::vector<TextPlace> PlaceTexts(const std::vector<PictureText>& texts, int columns, int rows);

struct Painting {
  std::string bytes;  // draws the picture from the top-left corner on
  int rows = 0;       // the text rows it covers
};

// Draws `picture` for the terminal; `env` gives the terminal's own control
// sequences where they differ from the common ones.
Painting PaintPicture(const Picture& picture, const TerminalGraphics& graphics,
                      const WindowSize& window, Environment& env);

}  // namespace polydiv
