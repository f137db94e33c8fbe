// The 8 x 8 font of the graphics screen: one glyph for each of the 256 bytes
// of code page 865. Printable ASCII and the Danish letters have their own
// glyphs; every other byte shows a box, so no byte of a title is invisible.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace polydiv {

inline constexpr int kGlyphSize = 8;

// Row 0 at the top; bit 7 of a row is its leftmost pixel.
using Glyph = std::array<std::uint8_t, kGlyphSize>;

const Glyph& GlyphFor(unsigned char code);

// Visits every pixel of the glyphs of `text` set from (x, y) on, the first
// glyph's top-left corner there and each next one kGlyphSize further right:
// pixel(px, py, ink), `ink` true where the glyph sets the pixel.
template <typename PixelVisitor>
void BlitText(std::string_view text, int x, int y, PixelVisitor&& pixel) {
  for (char c : text) {
    const Glyph& glyph = GlyphFor(static_cast<unsigned char>(c));
    for (int row = 0; row < kGlyphSize; ++row) {
      for (int column = 0; column < kGlyphSize; ++column) {
        pixel(x + column, y + row, (glyph[static_cast<std::size_t>(row)] & (0x80 >> column)) != 0);
      }
    }
    x += kGlyphSize;
  }
}

}  // namespace polydiv
