// The choice of painter for a terminal, the one way in to both renderings:
// in pixels through the rule of the terminal's pixel protocol, else in
// symbols.
#pragma once

#include <memory>

#include "painting/painter.h"
#include "platform/code_page_865.h"
#include "plot/picture.h"
#include "terminal/terminal_capabilities.h"
#include "terminal/terminal_query.h"

namespace polydiv {

// The painter for the terminal `capabilities` describe, in its common
// control sequences; its texts are written as `text` renders them for the
// terminal's character set.
std::unique_ptr<Painter> PainterFor(const TerminalCapabilities& capabilities,
                                    const Rendering& text);

// Paints `picture` with PainterFor's painter.
Painting PaintPicture(const Picture& picture, const TerminalCapabilities& capabilities,
                      const WindowSize& window, const Rendering& text);

}  // namespace polydiv
