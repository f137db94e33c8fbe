// iTerm2's inline image of palette indices: a PNG, whose palette keeps every
// color exact, in one OSC 1337 sequence.
#pragma once

#include <string>

#include "painting/indexed_image.h"
#include "painting/pixel_rule.h"

namespace polydiv {

// Shows `image` at the cursor filling `columns` x `rows` cells, which hold it
// exactly, so the terminal does not scale it. Empty where the PNG cannot be
// made.
std::string Iterm2Image(const IndexedImage& image, int columns, int rows);

// iTerm2's protocol: the image over the cells it covers, no framing else.
PixelRule Iterm2Rule();

}  // namespace polydiv
