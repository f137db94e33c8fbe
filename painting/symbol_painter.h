// The picture in character cells, for a terminal without pixel graphics:
// lines as line characters where a line runs, a large circle too (a line
// through the cells whose edges it crosses, joined all round), a marked point
// as a dot and a cross as ×, each in a cell of its own, the rest in the
// nearest block symbol, in the picture's own colors as far as the terminal
// has them. The captions at the picture's top and bottom are text in rows of
// their own above and below (caption_layout.h); a label further in stands at
// its place in the picture where its cells are free, else with them. Each
// cell is classified once: libchafa's search of every symbol for every cell
// cost fifty times the rest, for cells that the line art then drew over.
// Where the terminal's character set is not UTF-8 the symbols are ASCII and
// the captions in that set, so that no byte 0x80-0x9F, a control there,
// reaches the terminal.
#pragma once

#include "painting/painter.h"
#include "platform/code_page_865.h"
#include "plot/picture.h"
#include "terminal/terminal_colors.h"
#include "terminal/terminal_query.h"

namespace polydiv {

// The symbols are the common SGR colors, which every terminal of colors takes
// alike: no terminal entry is needed; `rendering` writes them in the
// terminal's character set.
class SymbolPainter : public Painter {
 public:
  SymbolPainter(TerminalColors colors, Rendering rendering)
      : colors_(colors), rendering_(rendering) {}
  Painting Paint(const Picture& picture, const WindowSize& window) const override;

 private:
  TerminalColors colors_;
  Rendering rendering_;
};

}  // namespace polydiv
