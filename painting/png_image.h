// A Picture as a PNG file: 640 x 480 with the 16-color palette. It is
// written as every output file is (platform/file_system.h), so a PNG is
// never seen half-written.
#pragma once

#include <optional>
#include <string>

#include "painting/indexed_image.h"
#include "plot/picture.h"

namespace polydiv {

// The PNG file's bytes; nullopt when libpng fails.
std::optional<std::string> EncodePng(const Picture& picture);
// An image of any size with the same palette, as a terminal is sent it.
std::optional<std::string> EncodePng(const IndexedImage& image);
// Writes the file straight to the disk, outside any run's rules (for the
// golden pictures and the benchmarks); false when it cannot be written.
bool WritePng(const Picture& picture, const std::string& path);

// The picture in a 640 x 480 PNG whose every pixel is a color of the palette;
// nullopt for a file that cannot be read or holds anything else.
std::optional<Picture> ReadPng(const std::string& path);

}  // namespace polydiv
