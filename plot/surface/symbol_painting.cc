#include "plot/surface/symbol_painting.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "platform/code_page_865.h"
#include "plot/surface/caption_layout.h"
#include "plot/surface/cell_grid.h"
#include "plot/surface/chafa_canvas.h"
#include "plot/surface/line_art.h"
#include "plot/surface/line_picture.h"
#include "plot/surface/picture_reduction.h"

namespace polydiv {
namespace {

// libchafa matches every cell against symbols of this many pixels.
constexpr int kSymbolWidth = CHAFA_SYMBOL_WIDTH_PIXELS;
constexpr int kSymbolHeight = CHAFA_SYMBOL_HEIGHT_PIXELS;
// Below this many rows for the picture its captions give way.
constexpr int kLeastPictureRows = 3;
// The dot of a marked point: the VT100's diamond, which every terminal can
// draw (a bullet is missing from xterm's own fixed font, and shows blank).
constexpr char32_t kDot = U'\u25C6';

// The terminal's 16 colors (SGR 30-37, 90-97) in the order of the palette:
// The palette puts blue at 1 and red at 4, the terminal the other way round.
constexpr std::array<int, 16> kTerminalColor = {0, 4,  2,  6,  1, 5,  3,  7,
                                                8, 12, 10, 14, 9, 13, 11, 15};

ChafaCanvasMode CanvasModeOf(TerminalColors colors) {
  switch (colors) {
    case TerminalColors::kDirect:
      return CHAFA_CANVAS_MODE_TRUECOLOR;
    case TerminalColors::k256:
      // The first 16 of the 256 are often redefined by a color theme.
      return CHAFA_CANVAS_MODE_INDEXED_240;
    case TerminalColors::k16:
      break;
  }
  return CHAFA_CANVAS_MODE_INDEXED_16;
}

// Gives a cell palette colors: exact in direct color, the terminal's own 16
// on a 16-color terminal, the nearest of the 240 otherwise.
void SetCellColors(ChafaCanvas* canvas, TerminalColors colors, int x, int y, int fg, int bg) {
  if (colors == TerminalColors::k16) {
    chafa_canvas_set_raw_colors_at(canvas, x, y, kTerminalColor[static_cast<std::size_t>(fg)],
                                   kTerminalColor[static_cast<std::size_t>(bg)]);
  } else {
    chafa_canvas_set_colors_at(canvas, x, y, Packed(fg), Packed(bg));
  }
}

gunichar CharacterOf(unsigned char byte) {
  if (byte >= 0x20 && byte < 0x7F) return byte;
  return static_cast<gunichar>(CodePage865Character(byte));
}

int CellOf(const std::vector<int>& edges, int pixel) {
  return static_cast<int>(std::upper_bound(edges.begin(), edges.end(), pixel) - edges.begin()) - 1;
}

// The cells' pixels for libchafa, kSymbolWidth x kSymbolHeight a cell, each
// The ink on top in its part of the cell, at rows from `first_row` on of an
// image `width` cells wide.
void SampleCells(const Picture& lines, int background, const std::vector<int>& columns,
                 const std::vector<int>& rows, int first_row, int width, RgbaPixels& image) {
  const std::size_t stride = static_cast<std::size_t>(width) * kSymbolWidth;
  for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
    for (std::size_t c = 0; c + 1 < columns.size(); ++c) {
      const int left = columns[c];
      const int w = columns[c + 1] - left;
      const int top = rows[r];
      const int h = rows[r + 1] - top;
      if (w <= 0 || h <= 0) continue;
      for (int sy = 0; sy < kSymbolHeight; ++sy) {
        const int y0 = top + sy * h / kSymbolHeight;
        const int y1 = std::max(y0 + 1, top + (sy + 1) * h / kSymbolHeight);
        for (int sx = 0; sx < kSymbolWidth; ++sx) {
          const int x0 = left + sx * w / kSymbolWidth;
          const int x1 = std::max(x0 + 1, left + (sx + 1) * w / kSymbolWidth);
          std::array<int, 16> count{};
          for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) ++count[lines.at(x, y) & 0x0F];
          }
          const std::size_t at = ((static_cast<std::size_t>(first_row) + r) * kSymbolHeight +
                                  static_cast<std::size_t>(sy)) *
                                     stride +
                                 c * kSymbolWidth + static_cast<std::size_t>(sx);
          PutRgba(image, 4 * at,
                  kPalette[static_cast<std::size_t>(TopInk(lines, count, background))]);
        }
      }
    }
  }
}

}  // namespace

// The painting's passes (cells, markers, captions) follow the screen row by row.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
Painting PaintSymbols(const Picture& picture, TerminalColors colors, const WindowSize& window,
                      Environment& env) {
  const int background = BackgroundOf(picture);
  const int window_rows = std::max(window.rows - 1, 1);
  const int window_columns = std::max(window.columns, 1);
  // The captions' rows first: they depend on the window's width alone.
  CaptionLayout layout =
      *LayOutCaptions(picture.texts, window_columns, window_columns, /*one_row=*/false);
  if (window_rows - layout.top_rows - layout.bottom_rows < kLeastPictureRows) {
    layout = CaptionLayout{0, 0, std::vector<CaptionPlace>(picture.texts.size(), {false}), {}};
  }
  const bool known = window.cell_width > 0 && window.cell_height > 0;
  const float font_ratio =
      known ? static_cast<float>(window.cell_width) / static_cast<float>(window.cell_height) : 0.5f;
  int span = window_columns;
  int picture_rows = std::max(window_rows - layout.top_rows - layout.bottom_rows, 1);
  chafa_calc_canvas_geometry(Picture::kWidth, Picture::kHeight, &span, &picture_rows, font_ratio,
                             TRUE, FALSE);
  span = std::max(span, 1);
  picture_rows = std::max(picture_rows, 1);
  if (layout.top_rows + layout.bottom_rows > 0) {
    layout = *LayOutCaptions(picture.texts, window_columns, span, /*one_row=*/false);
  }

  Picture lines = WithoutTexts(picture, background);
  const std::vector<Marker> markers = TakeMarkers(lines, background);
  const Axes axes = FindAxes(lines, background);
  const std::vector<int> column_edges = CellEdges(Picture::kWidth, span, axes.column);
  const std::vector<int> row_edges = CellEdges(Picture::kHeight, picture_rows, axes.row);
  CutTicks(lines, background, column_edges, row_edges);

  int width = span;
  for (const CaptionPiece& piece : layout.pieces) {
    width = std::max(width, piece.place.column + static_cast<int>(piece.length));
  }
  width = std::min(width, std::max(window_columns, span));
  const int top = layout.top_rows;
  const int height = top + picture_rows + layout.bottom_rows;

  RgbaPixels image(static_cast<std::size_t>(width) * kSymbolWidth *
                       static_cast<std::size_t>(height) * kSymbolHeight * 4,
                   0);
  for (std::size_t at = 0; at < image.size(); at += 4) {
    PutRgba(image, at, kPalette[static_cast<std::size_t>(background)]);
  }
  SampleCells(lines, background, column_edges, row_edges, top, width, image);

  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(
      symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER |
                                            CHAFA_SYMBOL_TAG_SPACE));
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SYMBOLS);
  chafa_canvas_config_set_canvas_mode(config, CanvasModeOf(colors));
  // The median takes colors the cell has; an average would fade a thin line.
  chafa_canvas_config_set_color_extractor(config, CHAFA_COLOR_EXTRACTOR_MEDIAN);
  chafa_canvas_config_set_geometry(config, width, height);
  chafa_canvas_config_set_symbol_map(config, symbols);
  CanvasHandle canvas = DrawnCanvas(config, image, width * kSymbolWidth, height * kSymbolHeight);
  ChafaCanvas* out = canvas.get();

  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool in_picture = y >= top && y < top + picture_rows && x < span;
      CellArt art;
      art.color = background;
      if (in_picture) {
        const auto r = static_cast<std::size_t>(y - top);
        const auto c = static_cast<std::size_t>(x);
        art = ClassifyCell(CellPixelsOf(lines, background, column_edges[c], row_edges[r],
                                        column_edges[c + 1], row_edges[r + 1]));
      }
      int fg = background;
      int bg = background;
      if (art.kind == CellArt::Kind::kOther) {
        // libchafa's block symbol, in the palette's colors.
        chafa_canvas_get_colors_at(out, x, y, &fg, &bg);
        fg = NearestPaletteIndex(fg);
        bg = NearestPaletteIndex(bg);
      } else {
        chafa_canvas_set_char_at(out, x, y,
                                 art.kind == CellArt::Kind::kLine ? LineCharacter(art.arms) : ' ');
        fg = art.color;
      }
      SetCellColors(out, colors, x, y, fg, bg);
    }
  }
  for (const Marker& marker : markers) {
    const int x = CellOf(column_edges, marker.x);
    const int y = top + CellOf(row_edges, marker.y);
    chafa_canvas_set_char_at(out, x, y, kDot);
    SetCellColors(out, colors, x, y, marker.color, background);
  }
  for (const CaptionPiece& piece : layout.pieces) {
    const CaptionPlace& place = piece.place;
    const PictureText& text = picture.texts[piece.index];
    const int y = place.top ? place.row : top + picture_rows + place.row;
    for (std::size_t k = 0; k < piece.length; ++k) {
      const int x = place.column + static_cast<int>(k);
      if (x >= width) break;
      chafa_canvas_set_char_at(
          out, x, y, CharacterOf(static_cast<unsigned char>(text.text[piece.offset + k])));
      SetCellColors(out, colors, x, y, text.color & 0x0F, background);
    }
  }
  Painting painting{Printed(out, env), height};
  chafa_canvas_config_unref(config);
  chafa_symbol_map_unref(symbols);
  return painting;
}

}  // namespace polydiv
