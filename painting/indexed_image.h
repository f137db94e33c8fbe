// A picture at the size a terminal shows it: one palette index a pixel, row
// after row. Every pixel protocol sends it as it is, so each pixel reaches
// the terminal in its palette color and never as a blend.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace polydiv {

struct IndexedImage {
  IndexedImage() = default;
  IndexedImage(int w, int h, std::uint8_t fill)
      : width(w),
        height(h),
        indices(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

  std::uint8_t& at(int x, int y) { return indices[Index(x, y)]; }
  std::uint8_t at(int x, int y) const { return indices[Index(x, y)]; }

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }
};

}  // namespace polydiv
