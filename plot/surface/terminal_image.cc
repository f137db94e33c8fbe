#include "plot/surface/terminal_image.h"

#include <chafa.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

#include "platform/code_page_865.h"
#include "plot/font_8x8.h"

namespace polydiv {
namespace {

// Where the terminal does not tell its cell size: the text cell of the
// screen the picture was made for, which divides it evenly.
constexpr int kDefaultCellWidth = 8;
constexpr int kDefaultCellHeight = 16;
// libchafa matches every cell against symbols of this many pixels.
constexpr int kSymbolWidth = CHAFA_SYMBOL_WIDTH_PIXELS;
constexpr int kSymbolHeight = CHAFA_SYMBOL_HEIGHT_PIXELS;
// A sixel band is six pixels high.
constexpr int kSixelBand = 6;

// The terminal's 16 colours (SGR 30-37, 90-97) in the order of the palette:
// the palette puts blue at 1 and red at 4, the terminal the other way round.
constexpr std::array<int, 16> kTerminalColour = {0, 4,  2,  6,  1, 5,  3,  7,
                                                 8, 12, 10, 14, 9, 13, 11, 15};

using Pixels = std::vector<std::uint8_t>;

void PutRgba(Pixels& pixels, std::size_t at, Rgb colour) {
  pixels[at] = colour.r;
  pixels[at + 1] = colour.g;
  pixels[at + 2] = colour.b;
  pixels[at + 3] = 0xFF;
}

// The colour index that fills most of the picture.
int BackgroundOf(const Picture& picture) {
  std::array<int, 16> count{};
  for (std::uint8_t index : picture.pixels) ++count[index & 0x0F];
  return static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
}

// Of the colours counted in a part of the picture, the one on top: drawn
// last, so a curve over an axis keeps its colour where the two share a cell.
// The background when there is none.
int TopInk(const Picture& picture, std::array<int, 16> count, int background) {
  count[static_cast<std::size_t>(background)] = 0;
  int top = background;
  for (std::size_t i = 0; i < count.size(); ++i) {
    if (count[i] > 0 &&
        (top == background || picture.drawn[i] > picture.drawn[static_cast<std::size_t>(top)])) {
      top = static_cast<int>(i);
    }
  }
  return top;
}

// The picture at width x height in the top-left corner of a stride x lines
// RGBA image whose other pixels are transparent. Each new pixel takes the
// colour on top of those other than the background in its part of the
// picture, so lines, points and text survive a reduction however thin they are, and a
// whole factor repeats each pixel.
Pixels Resampled(const Picture& picture, int background, int width, int height, int stride,
                 int lines) {
  Pixels pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(lines) * 4, 0);
  std::vector<int> x0(static_cast<std::size_t>(width) + 1);
  for (int tx = 0; tx <= width; ++tx)
    x0[static_cast<std::size_t>(tx)] = tx * Picture::kWidth / width;
  for (int ty = 0; ty < height; ++ty) {
    const int y0 = ty * Picture::kHeight / height;
    const int y1 = std::max(y0 + 1, (ty + 1) * Picture::kHeight / height);
    std::size_t at = static_cast<std::size_t>(ty) * static_cast<std::size_t>(stride) * 4;
    for (int tx = 0; tx < width; ++tx, at += 4) {
      const int left = x0[static_cast<std::size_t>(tx)];
      const int right = std::max(left + 1, x0[static_cast<std::size_t>(tx) + 1]);
      int chosen = background;
      if (right - left == 1 && y1 - y0 == 1) {
        chosen = picture.at(left, y0) & 0x0F;
      } else {
        std::array<int, 16> count{};
        for (int y = y0; y < y1; ++y) {
          for (int x = left; x < right; ++x) ++count[picture.at(x, y) & 0x0F];
        }
        chosen = TopInk(picture, count, background);
      }
      PutRgba(pixels, at, kPalette[static_cast<std::size_t>(chosen)]);
    }
  }
  return pixels;
}

ChafaPixelMode PixelModeOf(PixelProtocol protocol) {
  switch (protocol) {
    case PixelProtocol::kSixel:
      return CHAFA_PIXEL_MODE_SIXELS;
    case PixelProtocol::kKitty:
      return CHAFA_PIXEL_MODE_KITTY;
    case PixelProtocol::kIterm2:
      return CHAFA_PIXEL_MODE_ITERM2;
    case PixelProtocol::kNone:
      break;
  }
  return CHAFA_PIXEL_MODE_SYMBOLS;
}

ChafaCanvasMode CanvasModeOf(TerminalColours colours) {
  switch (colours) {
    case TerminalColours::kDirect:
      return CHAFA_CANVAS_MODE_TRUECOLOR;
    case TerminalColours::k256:
      // The first 16 of the 256 are often redefined by a colour theme.
      return CHAFA_CANVAS_MODE_INDEXED_240;
    case TerminalColours::k16:
      break;
  }
  return CHAFA_CANVAS_MODE_INDEXED_16;
}

ChafaCanvas* DrawnCanvas(ChafaCanvasConfig* config, const Pixels& pixels, int width, int height) {
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  chafa_canvas_config_set_work_factor(config, 1.0f);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels.data(), width, height,
                               width * 4);
  return canvas;
}

std::string Printed(ChafaCanvas* canvas, Environment& env) {
  std::vector<char*> envp = env.Pointers();
  ChafaTermDb* db = chafa_term_db_get_default();
  ChafaTermInfo* info = chafa_term_db_detect(db, envp.data());
  // Pixels found by asking the terminal have no sequences in its database entry.
  ChafaTermInfo* common = chafa_term_db_get_fallback_info(db);
  chafa_term_info_supplement(info, common);
  GString* printed = chafa_canvas_print(canvas, info);
  std::string bytes(printed->str, printed->len);
  g_string_free(printed, TRUE);
  chafa_term_info_unref(common);
  chafa_term_info_unref(info);
  return bytes;
}

Picture WithoutTexts(const Picture& picture, int background);

// Draws the picture's texts into a reduced image of width x height pixels
// (row length `stride`) in the font's own size, each in its column of a grid
// of glyph cells and at its own height, a glyph row lower or higher where
// a row has too little room: a font shrunk with the picture could not be
// read.
void DrawTextsAtFontSize(const Picture& picture, Pixels& pixels, int width, int height, int stride,
                         int background) {
  const int columns = width / kGlyphSize;
  const int rows = height / kGlyphSize;
  if (columns < 1 || rows < 1) return;
  const std::vector<TextPlace> places = PlaceTexts(picture.texts, columns, rows);
  for (std::size_t i = 0; i < places.size(); ++i) {
    const PictureText& text = picture.texts[i];
    const int row = std::clamp((text.y + kGlyphSize / 2) * rows / Picture::kHeight, 0, rows - 1);
    const int top =
        std::clamp(text.y * height / Picture::kHeight + (places[i].row - row) * kGlyphSize, 0,
                   height - kGlyphSize);
    for (std::size_t k = 0; k < text.text.size(); ++k) {
      const int column = places[i].column + static_cast<int>(k);
      if (column >= columns) break;
      const Glyph& glyph = GlyphFor(static_cast<unsigned char>(text.text[k]));
      for (int y = 0; y < kGlyphSize; ++y) {
        for (int x = 0; x < kGlyphSize; ++x) {
          const bool ink = glyph[static_cast<std::size_t>(y)] & (0x80 >> x);
          const std::size_t at =
              (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(stride) +
               static_cast<std::size_t>(column * kGlyphSize + x)) *
              4;
          PutRgba(pixels, at,
                  kPalette[static_cast<std::size_t>(ink ? text.colour & 0x0F : background)]);
        }
      }
    }
  }
}

Painting PaintPixels(const Picture& picture, PixelProtocol protocol, const WindowSize& window,
                     Environment& env) {
  const bool known = window.cell_width > 0 && window.cell_height > 0;
  const int cell_width = known ? window.cell_width : kDefaultCellWidth;
  const int cell_height = known ? window.cell_height : kDefaultCellHeight;
  const PixelSize size =
      FitPicture({window.columns * cell_width, std::max(window.rows - 1, 1) * cell_height});
  const int columns = (size.width + cell_width - 1) / cell_width;
  const int rows = (size.height + cell_height - 1) / cell_height;
  const int width = columns * cell_width;
  int height = rows * cell_height;
  // libchafa sends sixels in whole bands; the picture's height is whole
  // bands, so cutting the padding to them keeps it and stays in its rows.
  if (protocol == PixelProtocol::kSixel) height -= height % kSixelBand;

  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_pixel_mode(config, PixelModeOf(protocol));
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_geometry(config, columns, rows);
  chafa_canvas_config_set_cell_geometry(config, cell_width, cell_height);
  const int background = BackgroundOf(picture);
  Pixels pixels;
  if (size.width < Picture::kWidth) {
    pixels = Resampled(WithoutTexts(picture, background), background, size.width, size.height,
                       width, height);
    DrawTextsAtFontSize(picture, pixels, size.width, size.height, width, background);
  } else {
    pixels = Resampled(picture, background, size.width, size.height, width, height);
  }
  ChafaCanvas* canvas = DrawnCanvas(config, pixels, width, height);
  Painting painting{Printed(canvas, env), rows};
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  return painting;
}

// The palette index nearest to a packed 0xRRGGBB colour.
int NearestPaletteIndex(int packed) {
  const int r = (packed >> 16) & 0xFF;
  const int g = (packed >> 8) & 0xFF;
  const int b = packed & 0xFF;
  int best = 0;
  int best_distance = 1 << 30;
  for (int i = 0; i < 16; ++i) {
    const Rgb& p = kPalette[static_cast<std::size_t>(i)];
    const int distance = (r - p.r) * (r - p.r) + (g - p.g) * (g - p.g) + (b - p.b) * (b - p.b);
    if (distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

int Packed(int index) {
  const Rgb& p = kPalette[static_cast<std::size_t>(index)];
  return (p.r << 16) | (p.g << 8) | p.b;
}

// Gives a cell palette colours: exact in direct colour, the terminal's own 16
// on a 16-colour terminal, the nearest of the 240 otherwise.
void SetCellColours(ChafaCanvas* canvas, TerminalColours colours, int x, int y, int fg, int bg) {
  if (colours == TerminalColours::k16) {
    chafa_canvas_set_raw_colors_at(canvas, x, y, kTerminalColour[static_cast<std::size_t>(fg)],
                                   kTerminalColour[static_cast<std::size_t>(bg)]);
  } else {
    chafa_canvas_set_colors_at(canvas, x, y, Packed(fg), Packed(bg));
  }
}

// The palette index of every pixel of a reduced image of width x height.
class InkMap {
 public:
  InkMap(const Pixels& reduced, int width, int height, int background)
      : width_(width), height_(height), background_(background) {
    index_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < index_.size(); ++i) {
      index_[i] = static_cast<std::uint8_t>(NearestPaletteIndex(
          (reduced[4 * i] << 16) | (reduced[4 * i + 1] << 8) | reduced[4 * i + 2]));
    }
  }
  int width() const { return width_; }
  int height() const { return height_; }
  int IndexAt(int x, int y) const {
    return index_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                  static_cast<std::size_t>(x)];
  }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Ink: a colour other than the background; there is none outside the image.
  bool Ink(int x, int y) const { return Inside(x, y) && IndexAt(x, y) != background_; }

 private:
  int width_;
  int height_;
  int background_;
  std::vector<std::uint8_t> index_;
};

// The ink of one symbol cell of a reduced image: its colour on top other
// than the background (the background when there is none) and the line
// symbol of its shape, with an arm towards each side where the ink leaves
// the cell or branches off a line through it (none where the ink is only
// the edge of a line shown in the cell beside); `line` is false where it has
// no arm, a point or a blot inside the cell.
struct CellInk {
  int colour = 0;
  gunichar symbol = ' ';
  bool line = false;
};

// Whether a line crosses from pixel (x, y) to the next one in the direction
// (hx, hy), lines lying across that direction being `width` pixels wide: ink
// on both sides that runs on for more than such a line's width and does not
// end in the far half of a line it meets there. Both cells beside the
// boundary see the same.
bool CrossesBetween(const InkMap& map, int x, int y, int hx, int hy, int width) {
  if (!map.Ink(x, y) || !map.Ink(x + hx, y + hy)) return false;
  int before = 1;
  while (before <= width && map.Ink(x - before * hx, y - before * hy)) ++before;
  int after = 1;
  while (after <= width && map.Ink(x + (after + 1) * hx, y + (after + 1) * hy)) ++after;
  if (before + after <= width) return false;
  const int bx = x + hx;
  const int by = y + hy;
  return after >= width || !(map.Ink(bx + hy, by + hx) || map.Ink(bx - hy, by - hx));
}

// Where ink crosses one edge of a cell: the pixels along the edge where a line
// crosses it (where there is no cell beyond, runs into it). A line lying
// along the edge crosses it over more than half of it and does not count; a
// line two or more pixels wide on the boundary of two cells counts in the left
// or upper one, where its first pixel is.
struct Crossing {
  bool arm = false;
  int first = 0;  // the crossing's extent along the edge
  int last = -1;
};

// Steps along an edge from (x, y) by (dx, dy); (ox, oy) points out of the
// cell. A line crossing the edge is `along` pixels wide along it, a line
// lying along it `across` pixels wide across it.
Crossing CrossingOf(const InkMap& map, int x, int y, int dx, int dy, int ox, int oy, int length,
                    int along, int across) {
  auto crosses = [&](int px, int py) {
    if (!map.Inside(px + ox, py + oy)) {
      int run = 0;
      while (run <= across && map.Ink(px - run * ox, py - run * oy)) ++run;
      return run > across;
    }
    // Between the pixel before the boundary and the one after it.
    const bool out = ox + oy > 0;
    return out ? CrossesBetween(map, px, py, ox, oy, across)
               : CrossesBetween(map, px + ox, py + oy, -ox, -oy, across);
  };
  Crossing crossing;
  int count = 0;
  for (int i = 0; i < length; ++i, x += dx, y += dy) {
    if (!crosses(x, y)) continue;
    bool owned = true;
    for (int s = 1; s < along && s <= i + 1; ++s) {
      if (!crosses(x - s * dx, y - s * dy)) break;
      if (s == i + 1) owned = false;
    }
    if (!owned) continue;
    if (count++ == 0) crossing.first = i;
    crossing.last = i;
  }
  crossing.arm = count > 0 && count <= length / 2;
  return crossing;
}

// Whether the ink pixel (x, y), `steps` pixels from the edge of its cell in
// the direction (dx, dy), is part of a line `width` pixels wide whose first
// pixel is in the cell beyond that edge.
bool FromBefore(const InkMap& map, int x, int y, int dx, int dy, int steps, int width) {
  if (steps >= width) return false;
  for (int s = 1; s <= steps; ++s) {
    if (!map.Ink(x + s * dx, y + s * dy)) return false;
  }
  return true;
}

CellInk InkOf(const Picture& picture, const InkMap& map, int column, int row, int background) {
  const int x0 = column * kSymbolWidth;
  const int y0 = row * kSymbolHeight;
  std::array<int, 16> count{};
  for (int y = y0; y < y0 + kSymbolHeight; ++y) {
    for (int x = x0; x < x0 + kSymbolWidth; ++x)
      ++count[static_cast<std::size_t>(map.IndexAt(x, y))];
  }
  CellInk ink;
  ink.colour = TopInk(picture, count, background);
  if (ink.colour == background) return ink;
  const int x1 = x0 + kSymbolWidth - 1;
  const int y1 = y0 + kSymbolHeight - 1;
  // The widest a picture's pixel became in the reduced image.
  const int wide = (map.width() + Picture::kWidth - 1) / Picture::kWidth;
  const int high = (map.height() + Picture::kHeight - 1) / Picture::kHeight;
  const Crossing left = CrossingOf(map, x0, y0, 0, 1, -1, 0, kSymbolHeight, high, wide);
  const Crossing right = CrossingOf(map, x1, y0, 0, 1, 1, 0, kSymbolHeight, high, wide);
  const Crossing up = CrossingOf(map, x0, y0, 1, 0, 0, -1, kSymbolWidth, wide, high);
  const Crossing down = CrossingOf(map, x0, y1, 1, 0, 0, 1, kSymbolWidth, wide, high);
  bool arm_left = left.arm, arm_right = right.arm, arm_up = up.arm, arm_down = down.arm;
  // A short line that ends in the cell, as a tick under an axis, branches off
  // the line through it: ink above or below where a line crosses the cell
  // sideways, or beside where one crosses it upright.
  int top = kSymbolHeight, bottom = -1, first = kSymbolWidth, last = -1;
  for (const Crossing& side : {left, right}) {
    if (!side.arm) continue;
    top = std::min(top, side.first);
    bottom = std::max(bottom, side.last);
  }
  for (const Crossing& side : {up, down}) {
    if (!side.arm) continue;
    first = std::min(first, side.first);
    last = std::max(last, side.last);
  }
  // Whether all the ink is the edge of a line in the cell to the left or above.
  bool borrowed = true;
  for (int y = 0; y < kSymbolHeight; ++y) {
    for (int x = 0; x < kSymbolWidth; ++x) {
      if (!map.Ink(x0 + x, y0 + y)) continue;
      const bool from_left = FromBefore(map, x0 + x, y0 + y, -1, 0, x + 1, wide);
      const bool from_above = FromBefore(map, x0 + x, y0 + y, 0, -1, y + 1, high);
      borrowed = borrowed && (from_left || from_above);
      // A short line on the edge of two cells branches off in the left or
      // upper one only, so that one tick shows as one.
      if (bottom >= 0 && !from_left) {
        arm_up = arm_up || y < top;
        arm_down = arm_down || y > bottom;
      }
      if (last >= 0 && !from_above) {
        arm_left = arm_left || x < first;
        arm_right = arm_right || x > last;
      }
    }
  }
  const int arms = (arm_left ? 1 : 0) | (arm_right ? 2 : 0) | (arm_up ? 4 : 0) | (arm_down ? 8 : 0);
  // Indexed by arms: left 1, right 2, up 4, down 8.
  static constexpr std::array<gunichar, 16> kLines = {
      0x2022, 0x2574, 0x2576, 0x2500, 0x2575, 0x2518, 0x2514, 0x2534,
      0x2577, 0x2510, 0x250C, 0x252C, 0x2502, 0x2524, 0x251C, 0x253C};
  ink.symbol = arms == 0 && borrowed ? ' ' : kLines[static_cast<std::size_t>(arms)];
  ink.line = arms != 0 || borrowed;
  return ink;
}

// A cell shows one ink on the background, as a line drawn over another hides
// it: every ink pixel of a symbol cell takes the cell's colour on top, so
// libchafa chooses the symbol for that ink's shape and not a block of two
// inks.
void OneInkPerCell(const Picture& picture, Pixels& reduced, int columns, int rows, int background) {
  const std::size_t width = static_cast<std::size_t>(columns) * kSymbolWidth;
  auto index_at = [&](std::size_t at) {
    return NearestPaletteIndex((reduced[at] << 16) | (reduced[at + 1] << 8) | reduced[at + 2]);
  };
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::size_t first = (static_cast<std::size_t>(row) * kSymbolHeight * width +
                                 static_cast<std::size_t>(column) * kSymbolWidth) *
                                4;
      std::array<int, 16> count{};
      for (std::size_t y = 0; y < kSymbolHeight; ++y) {
        for (std::size_t x = 0; x < kSymbolWidth; ++x) {
          ++count[static_cast<std::size_t>(index_at(first + (y * width + x) * 4))];
        }
      }
      const int top = TopInk(picture, count, background);
      if (top == background) continue;
      for (std::size_t y = 0; y < kSymbolHeight; ++y) {
        for (std::size_t x = 0; x < kSymbolWidth; ++x) {
          const std::size_t at = first + (y * width + x) * 4;
          if (index_at(at) != background) {
            PutRgba(reduced, at, kPalette[static_cast<std::size_t>(top)]);
          }
        }
      }
    }
  }
}

// The picture without its texts, which are drawn as characters instead.
Picture WithoutTexts(const Picture& picture, int background) {
  Picture cleared;
  cleared.pixels = picture.pixels;
  cleared.drawn = picture.drawn;
  for (const PictureText& text : picture.texts) {
    int left = text.x;
    for (char c : text.text) {
      const Glyph& glyph = GlyphFor(static_cast<unsigned char>(c));
      for (int row = 0; row < kGlyphSize; ++row) {
        for (int column = 0; column < kGlyphSize; ++column) {
          const int x = left + column;
          const int y = text.y + row;
          if ((glyph[static_cast<std::size_t>(row)] & (0x80 >> column)) && x >= 0 &&
              x < Picture::kWidth && y >= 0 && y < Picture::kHeight) {
            cleared.at(x, y) = static_cast<std::uint8_t>(background);
          }
        }
      }
      left += kGlyphSize;
    }
  }
  return cleared;
}

gunichar CharacterOf(unsigned char byte) {
  if (byte >= 0x20 && byte < 0x7F) return byte;
  return static_cast<gunichar>(CodePage865Character(byte));
}

Painting PaintSymbols(const Picture& picture, TerminalColours colours, const WindowSize& window,
                      Environment& env) {
  const bool known = window.cell_width > 0 && window.cell_height > 0;
  const float font_ratio =
      known ? static_cast<float>(window.cell_width) / static_cast<float>(window.cell_height) : 0.5f;
  int columns = window.columns;
  int rows = std::max(window.rows - 1, 1);
  chafa_calc_canvas_geometry(Picture::kWidth, Picture::kHeight, &columns, &rows, font_ratio, TRUE,
                             FALSE);
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  const int width = columns * kSymbolWidth;
  const int height = rows * kSymbolHeight;
  const int background = BackgroundOf(picture);

  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(
      symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER |
                                            CHAFA_SYMBOL_TAG_SPACE));
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SYMBOLS);
  chafa_canvas_config_set_canvas_mode(config, CanvasModeOf(colours));
  // The median takes colours the cell has; an average would fade a thin line.
  chafa_canvas_config_set_color_extractor(config, CHAFA_COLOR_EXTRACTOR_MEDIAN);
  chafa_canvas_config_set_geometry(config, columns, rows);
  chafa_canvas_config_set_symbol_map(config, symbols);
  Pixels reduced =
      Resampled(WithoutTexts(picture, background), background, width, height, width, height);
  OneInkPerCell(picture, reduced, columns, rows, background);
  ChafaCanvas* canvas = DrawnCanvas(config, reduced, width, height);
  const InkMap map(reduced, width, height, background);
  // libchafa chose the symbols; the colours go back to the picture's own.
  // A cell of lines gets the line symbol of where they go, which shows a
  // short tick or a corner that a block would miss, and so does a cell
  // libchafa left without the ink it has.
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      int fg = 0;
      int bg = 0;
      chafa_canvas_get_colors_at(canvas, x, y, &fg, &bg);
      fg = NearestPaletteIndex(fg);
      bg = NearestPaletteIndex(bg);
      const gunichar shown = chafa_canvas_get_char_at(canvas, x, y);
      const bool blank = bg == background && (fg == background || shown == ' ');
      const CellInk ink = InkOf(picture, map, x, y, background);
      if (ink.colour != background && (ink.line || blank)) {
        chafa_canvas_set_char_at(canvas, x, y, ink.symbol);
        fg = ink.colour;
        bg = background;
      }
      SetCellColours(canvas, colours, x, y, fg, bg);
    }
  }
  const std::vector<TextPlace> places = PlaceTexts(picture.texts, columns, rows);
  for (std::size_t i = 0; i < places.size(); ++i) {
    const PictureText& text = picture.texts[i];
    for (std::size_t k = 0; k < text.text.size(); ++k) {
      const int x = places[i].column + static_cast<int>(k);
      if (x >= columns) break;
      chafa_canvas_set_char_at(canvas, x, places[i].row,
                               CharacterOf(static_cast<unsigned char>(text.text[k])));
      SetCellColours(canvas, colours, x, places[i].row, text.colour & 0x0F, background);
    }
  }
  Painting painting{Printed(canvas, env), rows};
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  chafa_symbol_map_unref(symbols);
  return painting;
}

}  // namespace

PixelSize FitPicture(PixelSize room) {
  const PixelSize picture{Picture::kWidth, Picture::kHeight};
  const int factor = std::min(room.width / picture.width, room.height / picture.height);
  if (factor >= 1) return {picture.width * factor, picture.height * factor};
  // Smaller: the largest 4:3 that fits, its height whole sixel bands.
  int height = std::min(room.height, room.width * 3 / 4);
  height -= height % kSixelBand;
  height = std::max(height, kSixelBand);
  return {height * 4 / 3, height};
}

std::vector<TextPlace> PlaceTexts(const std::vector<PictureText>& texts, int columns, int rows) {
  std::vector<TextPlace> places(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const PictureText& text = texts[i];
    const int length = static_cast<int>(text.text.size());
    const int right = text.x + kGlyphSize * length;
    int column = 0;
    if (text.x <= 2 * kGlyphSize) {
      column = text.x * columns / Picture::kWidth;
    } else if (right >= Picture::kWidth - 2 * kGlyphSize) {
      column = (right * columns + Picture::kWidth / 2) / Picture::kWidth - length;
    } else {
      column = ((2 * text.x + kGlyphSize * length) * columns / Picture::kWidth - length) / 2;
    }
    places[i].column = std::clamp(column, 0, std::max(columns - length, 0));
    places[i].row = std::clamp((text.y + kGlyphSize / 2) * rows / Picture::kHeight, 0, rows - 1);
  }
  // Texts that meet on one row move apart, to the right first; one that then
  // runs past the right edge moves a row towards the middle of the picture,
  // and the row's texts are placed again. Last, texts go back from the right
  // edge.
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), 0);
  auto length = [&](std::size_t i) { return static_cast<int>(texts[i].text.size()); };
  for (std::size_t round = 0; round <= texts.size(); ++round) {
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return places[a].row != places[b].row ? places[a].row < places[b].row
                                            : places[a].column < places[b].column;
    });
    bool moved = false;
    for (std::size_t k = 1; k < order.size() && !moved; ++k) {
      const TextPlace& before = places[order[k - 1]];
      TextPlace& place = places[order[k]];
      if (place.row != before.row) continue;
      place.column = std::max(place.column, before.column + length(order[k - 1]) + 1);
      const int row = place.row + (place.row < rows / 2 ? 1 : -1);
      if (place.column + length(order[k]) > columns && row >= 0 && row < rows &&
          round < texts.size()) {
        place.row = row;
        place.column = std::clamp(place.column, 0, std::max(columns - length(order[k]), 0));
        moved = true;
      }
    }
    if (!moved) break;
  }
  int limit = columns;
  int row = -1;
  for (std::size_t k = order.size(); k-- > 0;) {
    TextPlace& place = places[order[k]];
    if (place.row != row) limit = columns;
    row = place.row;
    place.column = std::max(std::min(place.column, limit - length(order[k])), 0);
    limit = place.column - 1;
  }
  return places;
}

WindowSize WindowSizeOf(int fd) {
  WindowSize window;
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return window;
  window.columns = size.ws_col;
  window.rows = size.ws_row;
  if (size.ws_xpixel >= size.ws_col && size.ws_ypixel >= size.ws_row) {
    window.cell_width = size.ws_xpixel / size.ws_col;
    window.cell_height = size.ws_ypixel / size.ws_row;
  }
  return window;
}

Painting PaintPicture(const Picture& picture, const TerminalGraphics& graphics,
                      const WindowSize& window, Environment& env) {
  if (graphics.pixels == PixelProtocol::kNone) {
    return PaintSymbols(picture, graphics.colours, window, env);
  }
  return PaintPixels(picture, graphics.pixels, window, env);
}

}  // namespace polydiv
