// A Picture as a PNG file: 640 x 480 with the 16-colour palette. It is
// written as every output file is (platform/output_file.h), so a PNG is
// never seen half-written.
#pragma once

#include <optional>
#include <string>

#include "platform/output_file.h"
#include "plot/picture.h"

namespace polydiv {

// How writing the file ended, and why where it was not (output_file.h); the
// target is as it was unless it was written.
OutputFile::Result TryWritePng(const Picture& picture, const std::string& path);
// False when the file cannot be written.
bool WritePng(const Picture& picture, const std::string& path);

// The picture in a 640 x 480 PNG whose every pixel is a colour of the palette;
// nullopt for a file that cannot be read or holds anything else.
std::optional<Picture> ReadPng(const std::string& path);

}  // namespace polydiv
