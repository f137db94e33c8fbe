// The picture in pixels, for a terminal with a pixel protocol (sixel, kitty,
// iTerm2, each a PixelRule): 1:1, magnified by a whole factor where the room
// holds two or more of it, or reduced keeping its 4:3 shape where it is
// smaller. The room is the window less the hint's row, and no more than the
// rule's limit. A reduced picture has its captions drawn in the font's own
// size, laid out on its rows of glyphs; where a row of them cannot hold its
// captions, they are text rows of the terminal above and below the picture
// instead, written as `text` renders them.
#pragma once

#include "painting/painter.h"
#include "painting/pixel_rule.h"
#include "platform/code_page_865.h"
#include "plot/picture.h"
#include "terminal/terminal_colors.h"
#include "terminal/terminal_query.h"

namespace polydiv {

// The size in pixels at which the picture is shown in an area of `room`.
PixelSize FitPicture(PixelSize room);

// Pixels in one protocol, as its `rule` says; the captions set as text rows
// in `colors`, as `text` renders them.
class PixelPainter : public Painter {
 public:
  PixelPainter(PixelRule rule, TerminalColors colors, Rendering text)
      : rule_(rule), colors_(colors), text_(text) {}
  Painting Paint(const Picture& picture, const WindowSize& window) const override;

 private:
  PixelRule rule_;
  TerminalColors colors_;
  Rendering text_;
};

}  // namespace polydiv
