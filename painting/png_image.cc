/*
 * Turns palette indices into PNG bytes with libpng's simplified API, and a PNG file back into
 * indices. Both EncodePng overloads share EncodeIndices, and WritePng touches the disk only once
 * the whole file is encoded in memory. ReadPng goes by color, not by stored index: it asks libpng
 * for RGB and looks each pixel up in kPalette, so the order of a file's own color map does not
 * matter.
 */
#include "painting/png_image.h"

#include <png.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/disk_file_system.h"

namespace polydiv {
namespace {

// The palette as libpng's color map of RGB triples.
std::array<png_byte, 3 * kPalette.size()> ColorMap() {
  std::array<png_byte, 3 * kPalette.size()> map{};
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    // Three bytes an entry, in index order: index 2 fills bytes 6 to 8.
    map[3 * i] = kPalette[i].r;
    map[3 * i + 1] = kPalette[i].g;
    map[3 * i + 2] = kPalette[i].b;
  }
  return map;
}

// The PNG of width x height palette indices; libpng packs them four bits a
// pixel, as the palette has 16 colors.
std::optional<std::string> EncodeIndices(const std::uint8_t* indices, int width, int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = kPalette.size();
  std::array<png_byte, 3 * kPalette.size()> map = ColorMap();
  png_alloc_size_t size = 0;
  std::optional<std::string> bytes;
  // With no buffer, libpng only reports in `size` the bytes needed; the second call fills a buffer
  // of that size. The row stride is `width`, as each index is one byte.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, indices, width, map.data()) != 0) {
    bytes.emplace(size, '\0');
    if (png_image_write_to_memory(&image, bytes->data(), &size, 0, indices, width, map.data()) ==
        0) {
      bytes.reset();
    } else {
      // The second call sets `size` to the bytes it wrote, so any unused tail is cut off.
      bytes->resize(size);
    }
  }
  png_image_free(&image);
  return bytes;
}

}  // namespace

std::optional<std::string> EncodePng(const Picture& picture) {
  return EncodeIndices(picture.pixels.data(), Picture::kWidth, Picture::kHeight);
}

std::optional<std::string> EncodePng(const IndexedImage& image) {
  return EncodeIndices(image.indices.data(), image.width, image.height);
}

bool WritePng(const Picture& picture, const std::string& path) {
  const std::optional<std::string> bytes = EncodePng(picture);
  DiskFileSystem disk;
  return bytes && disk.TryWriteWhole(path, *bytes).written();
}

std::optional<Picture> ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  // Checked from the header alone, before a pixel buffer is allocated. Leaving between begin and
  // finish needs png_image_free, as libpng still holds its read state.
  if (image.width != Picture::kWidth || image.height != Picture::kHeight) {
    png_image_free(&image);
    return std::nullopt;
  }
  // Set after the header is read and before PNG_IMAGE_SIZE, which depends on it: 640 x 480 x 3 =
  // 921600 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  // Only `pixels` is filled from the file; the other fields stay as a new Picture has them.
  std::optional<Picture> picture(std::in_place);
  for (std::size_t i = 0; i < picture->pixels.size(); ++i) {
    Rgb pixel{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    std::size_t index = 0;
    while (index < kPalette.size() && !(kPalette[index] == pixel)) ++index;
    // The search ran off the palette's end: one foreign color rejects the whole file.
    if (index == kPalette.size()) return std::nullopt;
    picture->pixels[i] = static_cast<std::uint8_t>(index);
  }
  return picture;
}

}  // namespace polydiv
