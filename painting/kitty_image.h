// The kitty graphics protocol's transfer of an image of palette indices: a
// PNG (f=100), whose palette keeps every color exact and whose compression
// makes it a few hundredths of the RGBA pixels it replaces.
#pragma once

#include <string>

#include "painting/indexed_image.h"
#include "painting/pixel_rule.h"

namespace polydiv {

// Shows `image` at the cursor at its own size in pixels, so the terminal
// never scales it, and leaves the cursor where it was (C=1). The PNG goes in
// chunks of 4096 base64 characters, as the protocol asks; q=2 keeps the
// terminal from answering, since an answer would arrive as typed keys.
// Empty where the PNG cannot be made.
std::string KittyImage(const IndexedImage& image);

// The kitty protocol: the image as it is, no framing of its own.
PixelRule KittyRule();

}  // namespace polydiv
