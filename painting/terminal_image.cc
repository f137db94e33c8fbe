/*
 * Maps the terminal's pixel protocol to an optional rule, whose presence alone decides between
 * PixelPainter and SymbolPainter; both get the same colors and text rendering.
 */
#include "painting/terminal_image.h"

#include <optional>

#include "painting/iterm2_image.h"
#include "painting/kitty_image.h"
#include "painting/pixel_painter.h"
#include "painting/sixel_image.h"
#include "painting/symbol_painter.h"

namespace polydiv {
namespace {

// The rule of each pixel protocol, none where the terminal has none.
std::optional<PixelRule> RuleFor(const TerminalCapabilities& capabilities) {
  switch (capabilities.pixels) {
    case PixelProtocol::kSixel:
      // A limit with either side zero or less becomes kDefaultSixelLimit inside SixelRule, so it
      // passes unchecked here.
      return SixelRule(capabilities.sixel_limit);
    case PixelProtocol::kKitty:
      return KittyRule();
    case PixelProtocol::kIterm2:
      return Iterm2Rule();
    case PixelProtocol::kNone:
      break;
  }
  // Reached by kNone and by a value that matches no case; either way PainterFor falls back to
  // symbols.
  return std::nullopt;
}

}  // namespace

std::unique_ptr<Painter> PainterFor(const TerminalCapabilities& capabilities,
                                    const Rendering& text) {
  if (const std::optional<PixelRule> rule = RuleFor(capabilities)) {
    return std::make_unique<PixelPainter>(*rule, capabilities.colors, text);
  }
  return std::make_unique<SymbolPainter>(capabilities.colors, text);
}

Painting PaintPicture(const Picture& picture, const TerminalCapabilities& capabilities,
                      const WindowSize& window, const Rendering& text) {
  // The painter is a temporary, destroyed when this statement ends, so no painter state carries
  // over between calls.
  return PainterFor(capabilities, text)->Paint(picture, window);
}

}  // namespace polydiv
