/*
 * Encodes an image as PNG, then base64, and splits the text over kitty escape sequences.
 */
#include "painting/kitty_image.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "painting/base64_text.h"
#include "painting/png_image.h"

namespace polydiv {
namespace {

constexpr std::size_t kChunk = 4096;

}  // namespace

std::string KittyImage(const IndexedImage& image) {
  const std::optional<std::string> png = EncodePng(image);
  if (!png) return {};
  const std::string text = Base64(*png);
  std::string bytes;
  bytes.reserve(text.size() + (text.size() / kChunk + 1) * 24);
  for (std::size_t at = 0; at < text.size() || at == 0; at += kChunk) {
    // 10000 characters go as 4096, 4096 and 1808 with m=1, 1, 0; 8192 end at the second chunk,
    // with no empty third.
    const bool last = at + kChunk >= text.size();
    // Only the first chunk carries the image's keys; the rest continue it.
    bytes += at == 0 ? "\033_Ga=T,f=100,q=2,C=1," : "\033_Gq=2,";
    bytes += last ? "m=0;" : "m=1;";
    bytes += std::string_view(text).substr(at, std::min(kChunk, text.size() - at));
    bytes += "\033\\";
  }
  return bytes;
}

PixelRule KittyRule() {
  return {.encode = [](const IndexedImage& image, int, int) { return KittyImage(image); }};
}

}  // namespace polydiv
