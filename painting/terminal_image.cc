#include "painting/terminal_image.h"

#include "painting/pixel_painting.h"
#include "painting/symbol_painting.h"

namespace polydiv {

Painting PaintPicture(const Picture& picture, const TerminalCapabilities& graphics,
                      const WindowSize& window, const Rendering& text) {
  if (graphics.pixels == PixelProtocol::kNone) {
    return PaintSymbols(picture, graphics.colors, window, text);
  }
  return PaintPixels(picture, graphics, window, text);
}

}  // namespace polydiv
