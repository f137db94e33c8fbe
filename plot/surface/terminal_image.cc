#include "plot/surface/terminal_image.h"

#include <chafa.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace polydiv {
namespace {

// Where the terminal does not tell its cell size: the text cell of the
// screen the picture was made for, which divides it evenly.
constexpr int kDefaultCellWidth = 8;
constexpr int kDefaultCellHeight = 16;
// libchafa matches every cell against symbols of this many pixels.
constexpr int kSymbolWidth = CHAFA_SYMBOL_WIDTH_PIXELS;
constexpr int kSymbolHeight = CHAFA_SYMBOL_HEIGHT_PIXELS;

using Pixels = std::vector<std::uint8_t>;

void PutRgba(Pixels& pixels, std::size_t at, Rgb colour) {
  pixels[at] = colour.r;
  pixels[at + 1] = colour.g;
  pixels[at + 2] = colour.b;
  pixels[at + 3] = 0xFF;
}

// The picture in the top-left corner of a width x height RGBA image whose
// other pixels are transparent.
Pixels Padded(const Picture& picture, int width, int height) {
  Pixels pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  for (int y = 0; y < Picture::kHeight; ++y) {
    for (int x = 0; x < Picture::kWidth; ++x) {
      std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) *
                       4;
      PutRgba(pixels, at, kPalette[picture.at(x, y) & 0x0F]);
    }
  }
  return pixels;
}

// The colour index that fills most of the picture.
int BackgroundOf(const Picture& picture) {
  std::array<int, 16> count{};
  for (std::uint8_t index : picture.pixels) ++count[index & 0x0F];
  return static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
}

// The picture shrunk to width x height: each new pixel takes the commonest
// colour other than the background in its part of the picture, so lines,
// points and text survive however thin they are.
Pixels Reduced(const Picture& picture, int width, int height) {
  const int background = BackgroundOf(picture);
  Pixels pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  std::size_t at = 0;
  for (int ty = 0; ty < height; ++ty) {
    const int y0 = ty * Picture::kHeight / height;
    const int y1 = std::max(y0 + 1, (ty + 1) * Picture::kHeight / height);
    for (int tx = 0; tx < width; ++tx, at += 4) {
      const int x0 = tx * Picture::kWidth / width;
      const int x1 = std::max(x0 + 1, (tx + 1) * Picture::kWidth / width);
      std::array<int, 16> count{};
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) ++count[picture.at(x, y) & 0x0F];
      }
      int chosen = background;
      count[static_cast<std::size_t>(background)] = 0;
      auto most = std::max_element(count.begin(), count.end());
      if (*most > 0) chosen = static_cast<int>(most - count.begin());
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

// Renders an RGBA image onto a canvas of columns x rows cells.
std::string Print(ChafaCanvasConfig* config, const Pixels& pixels, int width, int height,
                  Environment& env) {
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  chafa_canvas_config_set_work_factor(config, 1.0f);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels.data(), width, height,
                               width * 4);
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
  chafa_canvas_unref(canvas);
  return bytes;
}

std::string PaintPixels(const Picture& picture, PixelProtocol protocol, const WindowSize& window,
                        Environment& env) {
  const bool known = window.cell_width > 0 && window.cell_height > 0;
  const int cell_width = known ? window.cell_width : kDefaultCellWidth;
  const int cell_height = known ? window.cell_height : kDefaultCellHeight;
  const int columns = (Picture::kWidth + cell_width - 1) / cell_width;
  const int rows = (Picture::kHeight + cell_height - 1) / cell_height;
  const int width = columns * cell_width;
  int height = rows * cell_height;
  // A sixel band is six pixels high; libchafa scales to whole bands. The
  // picture's own height is whole bands, so cutting the padding keeps it.
  if (protocol == PixelProtocol::kSixel) height -= height % 6;

  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_pixel_mode(config, PixelModeOf(protocol));
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_geometry(config, columns, rows);
  chafa_canvas_config_set_cell_geometry(config, cell_width, cell_height);
  std::string bytes = Print(config, Padded(picture, width, height), width, height, env);
  chafa_canvas_config_unref(config);
  return bytes;
}

std::string PaintSymbols(const Picture& picture, TerminalColours colours, const WindowSize& window,
                         Environment& env) {
  const bool known = window.cell_width > 0 && window.cell_height > 0;
  const float font_ratio =
      known ? static_cast<float>(window.cell_width) / static_cast<float>(window.cell_height) : 0.5f;
  int columns = window.columns;
  int rows = window.rows;
  chafa_calc_canvas_geometry(Picture::kWidth, Picture::kHeight, &columns, &rows, font_ratio, TRUE,
                             FALSE);
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  const int width = std::min(columns * kSymbolWidth, Picture::kWidth);
  const int height = std::min(rows * kSymbolHeight, Picture::kHeight);

  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(
      symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE));
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SYMBOLS);
  chafa_canvas_config_set_canvas_mode(config, CanvasModeOf(colours));
  chafa_canvas_config_set_geometry(config, columns, rows);
  chafa_canvas_config_set_symbol_map(config, symbols);
  std::string bytes = Print(config, Reduced(picture, width, height), width, height, env);
  chafa_canvas_config_unref(config);
  chafa_symbol_map_unref(symbols);
  return bytes;
}

}  // namespace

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

std::string PaintPicture(const Picture& picture, const TerminalGraphics& graphics,
                         const WindowSize& window, Environment& env) {
  if (graphics.pixels == PixelProtocol::kNone) {
    return PaintSymbols(picture, graphics.colours, window, env);
  }
  return PaintPixels(picture, graphics.pixels, window, env);
}

}  // namespace polydiv
