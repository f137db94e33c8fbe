/*
 * Walks a terminal byte stream with a cursor, `at`, and turns each image found there into palette
 * indices. DecodeSixels finds the start of a sixel string and hands the same cursor to
 * DecodeSixel, which draws on a growing canvas and leaves `at` where the next search begins. The
 * kitty and iTerm2 decoders cut out the base64 text, and FromBase64 and DecodePng do the rest. A
 * PNG that cannot be read still yields an image with its header, but without pixels.
 */
#include "tests/support/pixel_decoding.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "plot/picture.h"

namespace polydiv {
namespace {

constexpr int kBand = 6;

// The palette index of a register's percents, or kForeign.
int PaletteOfPercents(int r, int g, int b) {
  // Adding 127 before the division rounds to the nearest percent: 0xAA gives (17000 + 127) / 255 =
  // 67, where plain truncation would give 66.
  auto percent = [](int channel) { return (channel * 100 + 127) / 255; };
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    if (percent(kPalette[i].r) == r && percent(kPalette[i].g) == g && percent(kPalette[i].b) == b) {
      return static_cast<int>(i);
    }
  }
  return DecodedImage::kForeign;
}

// Reads the numbers of "1;2;3" from `at` on; stops at any other byte.
std::vector<int> Numbers(std::string_view bytes, std::size_t& at) {
  // Starting with one 0 means the result is never empty, so callers may read element 0 unchecked.
  // An omitted number counts as 0: "1;;3" gives 1, 0, 3.
  std::vector<int> numbers(1, 0);
  while (at < bytes.size() && ((bytes[at] >= '0' && bytes[at] <= '9') || bytes[at] == ';')) {
    if (bytes[at] == ';') {
      numbers.push_back(0);
    } else {
      numbers.back() = numbers.back() * 10 + (bytes[at] - '0');
    }
    ++at;
  }
  return numbers;
}

// A sixel image as it is drawn, growing where a sixel falls outside it.
class SixelCanvas {
 public:
  // Grows the canvas and never shrinks it: each side keeps the larger of its old and new size. On
  // a 4 by 6 image, Put(4, 0) asks for 5 by 1 and gets 5 by 6.
  void Resize(int width, int height) {
    if (width <= image_.width && height <= image_.height) return;
    DecodedImage grown;
    grown.width = std::max(width, image_.width);
    grown.height = std::max(height, image_.height);
    grown.pixels.assign(
        static_cast<std::size_t>(grown.width) * static_cast<std::size_t>(grown.height),
        DecodedImage::kUndrawn);
    // The width is the row stride, so a wider image moves every row after the first; the rows are
    // therefore copied one by one.
    for (int y = 0; y < image_.height; ++y) {
      std::copy_n(&image_.pixels[Offset(0, y, image_.width)], image_.width,
                  &grown.pixels[Offset(0, y, grown.width)]);
    }
    // The header was set before the drawing began and would be lost with the old image.
    grown.header = image_.header;
    image_ = std::move(grown);
  }
  // A later color replaces an earlier one at the same place.
  void Put(int x, int y, int color) {
    Resize(x + 1, y + 1);
    image_.pixels[Offset(x, y, image_.width)] = color;
  }
  DecodedImage& image() { return image_; }

 private:
  static std::size_t Offset(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }

  DecodedImage image_;
};

// One sixel image's data from after its "q" to its end.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): one switch of the format's commands
DecodedImage DecodeSixel(std::string_view bytes, std::size_t& at) {
  SixelCanvas canvas;
  std::array<int, 256> registers{};
  // A pixel drawn with a register that was never defined comes out as kForeign, which keeps it
  // apart from one never drawn. Registers start afresh for each image.
  registers.fill(DecodedImage::kForeign);
  int color = 0;
  int x = 0;
  int y = 0;
  while (at < bytes.size()) {
    const char c = bytes[at];
    // The escape byte is not consumed, so DecodeSixels can find a new image that starts right
    // here.
    if (c == '\033') break;
    ++at;
    if (c == '"') {
      const std::size_t from = at;
      const std::vector<int> n = Numbers(bytes, at);
      std::string& header = canvas.image().header;
      header = '"';
      header += bytes.substr(from, at - from);
      // The third and fourth numbers are the width and height: "1;1;20;12 makes 20 by 12 undrawn
      // pixels before any sixel falls.
      if (n.size() == 4) canvas.Resize(n[2], n[3]);
    } else if (c == '#') {
      const std::vector<int> n = Numbers(bytes, at);
      // Both forms select the register: "#3" does only that, while "#3;2;33;67;100" also defines
      // its color. The clamp keeps the index inside the 256 registers.
      color = std::clamp(n[0], 0, 255);
      if (n.size() == 5 && n[1] == 2) {
        registers[static_cast<std::size_t>(color)] = PaletteOfPercents(n[2], n[3], n[4]);
      }
    } else if (c == '!' || (c >= '?' && c <= '~')) {
      int count = 1;
      char sixel = c;
      if (c == '!') {
        // A repeat such as "!5~" draws the sixel after the number five times.
        count = Numbers(bytes, at)[0];
        if (at >= bytes.size()) break;
        sixel = bytes[at++];
      }
      // The lowest bit is the top pixel: '@' gives 1, the top pixel alone, and '~' gives 63, all
      // six. '?' gives 0, which moves x on but draws nothing and does not enlarge the canvas.
      const int bits = sixel - '?';
      for (int k = 0; k < count; ++k, ++x) {
        for (int bit = 0; bit < kBand; ++bit) {
          if ((bits >> bit) & 1) canvas.Put(x, y + bit, registers[static_cast<std::size_t>(color)]);
        }
      }
    } else if (c == '$') {
      // Back to the start of the same band, so that another color can be laid over it.
      x = 0;
    } else if (c == '-') {
      x = 0;
      y += kBand;
    }
  }
  return std::move(canvas.image());
}

// Bytes outside the alphabet, such as '=' and line breaks, are skipped, and fewer than 8 bits left
// at the end are dropped: "TWE=" holds 18 bits and gives the two bytes "Ma".
std::string FromBase64(std::string_view text) {
  auto value = [](char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string bytes;
  int bits = 0;
  int held = 0;
  for (char c : text) {
    const int v = value(c);
    if (v < 0) continue;
    held = (held << 6) | v;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // Bits already used stay in `held` above the new ones; the mask cuts them off.
      bytes += static_cast<char>((held >> bits) & 0xFF);
    }
  }
  return bytes;
}

// The PNG's pixels as palette indices; no pixels where it cannot be read.
void DecodePng(const std::string& png, DecodedImage& decoded) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) return;
  // Asks libpng for three bytes per pixel whatever the file holds. It must be set before
  // PNG_IMAGE_SIZE, which computes the buffer from it.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return;
  }
  // The size is filled in only after the whole read has worked, so a PNG broken halfway leaves
  // `decoded` empty.
  decoded.width = static_cast<int>(image.width);
  decoded.height = static_cast<int>(image.height);
  decoded.pixels.assign(rgb.size() / 3, DecodedImage::kForeign);
  for (std::size_t i = 0; i < decoded.pixels.size(); ++i) {
    const Rgb pixel{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    for (std::size_t k = 0; k < kPalette.size(); ++k) {
      // Only an exactly equal color counts here, unlike the rounded percents of a sixel register.
      if (kPalette[k] == pixel) decoded.pixels[i] = static_cast<int>(k);
    }
  }
}

}  // namespace

std::vector<DecodedImage> DecodeSixels(std::string_view bytes) {
  std::vector<DecodedImage> images;
  for (std::size_t at = bytes.find("\033P"); at != std::string_view::npos;
       at = bytes.find("\033P", at)) {
    at += 2;
    while (at < bytes.size() && bytes[at] != 'q' && bytes[at] != '\033') ++at;
    // Another escape came before any 'q', so this is no sixel image; the search goes on from that
    // byte.
    if (at >= bytes.size() || bytes[at] != 'q') continue;
    ++at;
    images.push_back(DecodeSixel(bytes, at));
  }
  return images;
}

std::vector<DecodedImage> DecodeKittyImages(std::string_view bytes) {
  constexpr std::size_t kNone = std::string_view::npos;
  std::vector<DecodedImage> images;
  std::string payload;
  std::string header;
  for (std::size_t at = bytes.find("\033_G"); at != kNone; at = bytes.find("\033_G", at)) {
    at += 3;
    const std::size_t end = bytes.find("\033\\", at);
    // Without its terminator a chunk is incomplete; it is dropped, along with the chunks gathered
    // for the same transfer.
    if (end == std::string_view::npos) break;
    const std::string_view chunk = bytes.substr(at, end - at);
    at = end + 2;
    const std::size_t semicolon = chunk.find(';');
    const std::string_view control = chunk.substr(0, semicolon);
    if (payload.empty() && header.empty()) header = control;
    if (semicolon != std::string_view::npos) payload += chunk.substr(semicolon + 1);
    // m=1 announces more chunks. It is matched as a whole entry, alone, first, last or in the
    // middle, so that "m=10" does not count.
    if (control == "m=1" || control.ends_with(",m=1") || control.find(",m=1,") != kNone ||
        control.starts_with("m=1,")) {
      continue;
    }
    DecodedImage image;
    image.header = header;
    // Decoded only now, when the payloads of all chunks are joined.
    if (header.find("f=100") != std::string::npos) DecodePng(FromBase64(payload), image);
    images.push_back(std::move(image));
    // Both must be empty for the next chunk to be taken as the start of a new transfer.
    payload.clear();
    header.clear();
  }
  return images;
}

std::vector<DecodedImage> DecodeIterm2Images(std::string_view bytes) {
  constexpr std::string_view kStart = "\033]1337;File=";
  std::vector<DecodedImage> images;
  for (std::size_t at = bytes.find(kStart); at != std::string_view::npos;
       at = bytes.find(kStart, at)) {
    at += kStart.size();
    const std::size_t colon = bytes.find(':', at);
    const std::size_t end = bytes.find('\a', at);
    // A colon after the BEL belongs to later output, not to this image's arguments.
    if (colon == std::string_view::npos || end == std::string_view::npos || colon > end) break;
    DecodedImage image;
    image.header = bytes.substr(at, colon - at);
    DecodePng(FromBase64(bytes.substr(colon + 1, end - colon - 1)), image);
    images.push_back(std::move(image));
    at = end + 1;
  }
  return images;
}

}  // namespace polydiv
