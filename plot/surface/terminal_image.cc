/*
 * Sends a picture to one of two painters, by whether the terminal has a pixel protocol; only the
 * symbol painter is given the environment.
 */
#include "plot/surface/terminal_image.h"

#include "plot/surface/pixel_painting.h"
#include "plot/surface/symbol_painting.h"

namespace polydiv {

Painting PaintPicture(const Picture& picture, const TerminalGraphics& graphics,
                      const WindowSize& window, Environment& env) {
  if (graphics.pixels == PixelProtocol::kNone) {
    return PaintSymbols(picture, graphics.colors, window, env);
  }
  return PaintPixels(picture, graphics, window);
}

}  // namespace polydiv
