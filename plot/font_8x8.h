// The 8 x 8 font of the graphics screen: one glyph for each of the 256 bytes
// of code page 865. Printable ASCII and the Danish letters have their own
// glyphs; every other byte shows a box, so no byte of a title is invisible.
#pragma once

#include <array>
#include <cstdint>

namespace polydiv {

inline constexpr int kGlyphSize = 8;

// Row 0 at the top; bit 7 of a row is its leftmost pixel.
using Glyph = std::array<std::uint8_t, kGlyphSize>;

const Glyph& GlyphFor(unsigned char code);

}  // namespace polydiv
