// Which line character shows the ink of one character cell: a pure function
// of the cell's pixels and the ring of pixels around it. A line has an arm
// towards a side where it crosses that edge, and towards a side where a short
// line leaves a line through the cell and ends in it (a tick); the cell takes
// the color drawn last of those in it, so a curve over an axis shows.
// Ink that is no line (a fill, a blot) is left to the symbols of blocks.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "plot/picture.h"

namespace polydiv {

enum Arm : std::uint8_t { kArmLeft = 1, kArmRight = 2, kArmUp = 4, kArmDown = 8 };

// A cell of `width` x `height` pixels with the ring of one pixel around it:
// palette indices, (width + 2) x (height + 2) of them row after row, the
// ring's first. Outside the picture the ring is background.
struct CellPixels {
  int width = 0;
  int height = 0;
  int background = 0;
  std::array<std::uint32_t, 16> drawn{};  // when each color last drew (Picture::drawn)
  std::vector<std::uint8_t> pixels;

  // x from -1 to width, y from -1 to height.
  int At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(width + 2) +
                  static_cast<std::size_t>(x + 1)];
  }
  bool Ink(int x, int y) const { return At(x, y) != background; }
};

// The cell whose pixels are the picture's from (left, top) up to but not
// including (right, bottom).
CellPixels CellPixelsOf(const Picture& picture, int background, int left, int top, int right,
                        int bottom);

struct CellArt {
  enum class Kind { kBlank, kLine, kOther };
  Kind kind = Kind::kBlank;
  int color = 0;  // the ink on top; the background for a blank cell
  int arms = 0;   // Arm bits, for a line
  friend bool operator==(const CellArt&, const CellArt&) = default;
};

CellArt ClassifyCell(const CellPixels& cell);

// The light box-drawing character with the given arms, one of the VT100's
// line-drawing set, which every terminal can draw; a single arm is a whole
// line across the cell. A blank for none.
char32_t LineCharacter(int arms);
// The same in ASCII, for a terminal whose character set has no line drawing:
// '-', '|', and '+' where the line turns or branches.
char32_t AsciiLineCharacter(int arms);

}  // namespace polydiv
