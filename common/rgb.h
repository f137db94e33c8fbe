// A color by its red, green and blue: the palette's colors, and what a
// terminal is told to show.
#pragma once

#include <cstdint>

namespace polydiv {

struct Rgb {
  std::uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

}  // namespace polydiv
