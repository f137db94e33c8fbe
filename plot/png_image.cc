/*
 * Saves a Picture as a color-mapped PNG and loads one back through libpng's simplified API.
 * WritePng fills a temporary file beside the target and renames it into place only once everything
 * succeeded, so a failure leaves an existing file at the path as it was. ReadPng accepts only
 * images of the screen's size whose every pixel is exactly a palette color; it restores pixels,
 * not the texts or circles.
 */
#include "plot/png_image.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace polydiv {
namespace {

// The palette as libpng's colour map of RGB triples.
std::array<png_byte, 3 * kPalette.size()> ColorMap() {
  std::array<png_byte, 3 * kPalette.size()> map{};
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    map[3 * i] = kPalette[i].r;
    map[3 * i + 1] = kPalette[i].g;
    map[3 * i + 2] = kPalette[i].b;
  }
  return map;
}

// Writes the PNG to an open stream; false when libpng or the stream fails.
bool WriteTo(std::FILE* file, const Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = Picture::kWidth;
  image.height = Picture::kHeight;
  // With this format each pixel is one byte indexing the map, so the picture's pixels are passed
  // unconverted.
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = kPalette.size();
  std::array<png_byte, 3 * kPalette.size()> map = ColorMap();
  int ok =
      png_image_write_to_stdio(&image, file, 0, picture.pixels.data(), Picture::kWidth, map.data());
  png_image_free(&image);
  return ok != 0 && std::fflush(file) == 0 && std::ferror(file) == 0;
}

}  // namespace

bool WritePng(const Picture& picture, const std::string& path) {
  // The temporary file gets the permissions a newly created file would get.
  std::string temporary = path + ".XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  // The mask can be read only by setting it, so it is put back at once.
  mode_t mask = umask(0);
  umask(mask);
  bool ok = fchmod(fd, 0666 & ~mask) == 0;
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    close(fd);
    unlink(temporary.c_str());
    return false;
  }
  // The earlier result stands on the right of && so that the write and the close run even after a
  // failed fchmod.
  ok = WriteTo(file, picture) && ok;
  ok = std::fclose(file) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

std::optional<Picture> ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  if (image.width != Picture::kWidth || image.height != Picture::kHeight) {
    png_image_free(&image);
    return std::nullopt;
  }
  // Must precede PNG_IMAGE_SIZE, which depends on the format: 640 * 480 * 3 = 921600 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  std::optional<Picture> picture(std::in_place);
  for (std::size_t i = 0; i < picture->pixels.size(); ++i) {
    Rgb pixel{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    std::size_t index = 0;
    while (index < kPalette.size() && !(kPalette[index] == pixel)) ++index;
    if (index == kPalette.size()) return std::nullopt;
    picture->pixels[i] = static_cast<std::uint8_t>(index);
  }
  return picture;
}

}  // namespace polydiv
