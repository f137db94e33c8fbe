/*
 * Wraps an image's PNG in a single escape sequence sized in cells.
 */
#include "painting/iterm2_image.h"

#include <optional>

#include "painting/base64_text.h"
#include "painting/png_image.h"

namespace polydiv {

std::string Iterm2Image(const IndexedImage& image, int columns, int rows) {
  const std::optional<std::string> png = EncodePng(image);
  if (!png) return {};
  // `size` counts the PNG's bytes before base64: 300 bytes give size=300 ahead of 400 characters.
  return "\033]1337;File=inline=1;size=" + std::to_string(png->size()) +
         ";width=" + std::to_string(columns) + ";height=" + std::to_string(rows) +
         ";preserveAspectRatio=0:" + Base64(*png) + "\a";
}

PixelRule Iterm2Rule() { return {.encode = Iterm2Image}; }

}  // namespace polydiv
