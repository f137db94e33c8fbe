#include "painting/pixel_painter.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "painting/caption_layout.h"
#include "painting/picture_reduction.h"
#include "platform/code_page_865.h"
#include "plot/font_8x8.h"
#include "terminal/terminal_colors.h"

namespace polydiv {
namespace {

// Where the terminal does not tell its cell size: the text cell of the
// screen the picture was made for, which divides it evenly.
constexpr int kDefaultCellWidth = 8;
constexpr int kDefaultCellHeight = 16;
// A reduced picture's height is whole bands of six rows, a sixel band.
constexpr int kSixelBand = 6;
// A reduced picture lower than this has no room for its captions in the
// font's size between its edges and its plot.
constexpr int kLeastCaptionedHeight = 192;

// The cells right of the image and the row under it erased in the colors
// set (the picture's black): konsole counts a sixel image of whole cells one
// cell wider and one row higher than it is and fills those cells with its own
// background, a stripe beside the picture. `top` is the image's first row
// (from 1); the erase stays outside the image in every terminal.
std::string EraseBeside(int top, int columns, int rows, const WindowSize& window) {
  std::string bytes;
  if (columns < window.columns) {
    for (int row = top; row < top + rows; ++row) {
      bytes += "\033[" + std::to_string(row) + ";" + std::to_string(columns + 1) + "H\033[K";
    }
  }
  if (top + rows <= window.rows) bytes += "\033[" + std::to_string(top + rows) + ";1H\033[K";
  return bytes;
}

// Draws the picture's texts into the top-left width x height pixels of a
// reduced image in the font's own size, at the columns of `layout` in glyphs
// and each at its own height: a font shrunk with the picture could not be
// read.
void DrawTexts(const Picture& picture, const CaptionLayout& layout, IndexedImage& image, int width,
               int height, int background) {
  const int columns = width / kGlyphSize;
  for (std::size_t i = 0; i < picture.texts.size(); ++i) {
    if (!layout.places[i].shown) continue;
    const PictureText& text = picture.texts[i];
    const int top = std::clamp(text.y * height / Picture::kHeight, 0, height - kGlyphSize);
    const int length =
        std::min(static_cast<int>(text.text.size()), columns - layout.places[i].column);
    if (length <= 0) continue;
    const std::string_view shown =
        std::string_view(text.text).substr(0, static_cast<std::size_t>(length));
    BlitText(shown, layout.places[i].column * kGlyphSize, top, [&](int x, int y, bool ink) {
      image.at(x, y) = static_cast<std::uint8_t>(ink ? text.color & 0x0F : background);
    });
  }
}

// The captions as the terminal's own text, the band above the picture from
// row `top` on and the one below from row `bottom` on (rows counted from 1).
std::string CaptionText(const Picture& picture, const CaptionLayout& layout, int top, int bottom,
                        int columns, TerminalColors colors, int background,
                        const Rendering& rendering) {
  std::string bytes;
  for (const CaptionPiece& piece : layout.pieces) {
    const CaptionPlace& place = piece.place;
    if (place.column >= columns) continue;
    const PictureText& text = picture.texts[piece.index];
    bytes += "\033[" + std::to_string((place.top ? top : bottom) + place.row) + ";" +
             std::to_string(place.column + 1) + "H";
    bytes += SgrColors(kPalette[static_cast<std::size_t>(text.color & 0x0F)],
                       kPalette[static_cast<std::size_t>(background)], colors);
    const std::size_t length =
        std::min(piece.length, static_cast<std::size_t>(columns - place.column));
    Render(std::string_view(text.text).substr(piece.offset, length), rendering, bytes);
  }
  return bytes;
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

Painting PixelPainter::Paint(const Picture& picture, const WindowSize& window) const {
  const bool known = window.cell_width > 0 && window.cell_height > 0;
  const int cell_width = known ? window.cell_width : kDefaultCellWidth;
  const int cell_height = known ? window.cell_height : kDefaultCellHeight;
  const int window_rows = std::max(window.rows - 1, 1);
  PixelSize room{window.columns * cell_width, window_rows * cell_height};
  if (rule_.limit.width > 0 && rule_.limit.height > 0) {
    // Whole cells within the limit: the picture is padded to whole cells.
    room.width = std::min(room.width, rule_.limit.width / cell_width * cell_width);
    room.height = std::min(room.height, rule_.limit.height / cell_height * cell_height);
  }
  PixelSize size = FitPicture(room);
  const int background = BackgroundOf(picture);

  // A reduced picture: its captions in glyph rows of its own, or in text
  // rows of the terminal where those cannot hold them.
  std::optional<CaptionLayout> inside;
  const CaptionLayout none{0, 0, std::vector<CaptionPlace>(picture.texts.size(), {false}), {}};
  CaptionLayout outside = none;
  if (size.width < Picture::kWidth) {
    const int glyphs = size.width / kGlyphSize;
    if (size.height >= kLeastCaptionedHeight) {
      inside = LayOutCaptions(picture.texts, glyphs, glyphs, /*one_row=*/true);
    }
    if (!inside) {
      outside = *LayOutCaptions(picture.texts, window.columns, window.columns, /*one_row=*/false);
      const int text_rows = outside.top_rows + outside.bottom_rows;
      if (window_rows - text_rows >= 1) {
        room.height = std::min(room.height, (window_rows - text_rows) * cell_height);
        size = FitPicture(room);
        const int span = (size.width + cell_width - 1) / cell_width;
        outside = *LayOutCaptions(picture.texts, window.columns, span, /*one_row=*/false);
      } else {
        outside = none;
      }
    }
  }
  const int columns = (size.width + cell_width - 1) / cell_width;
  const int rows = (size.height + cell_height - 1) / cell_height;
  const int width = columns * cell_width;
  const int top = outside.top_rows;
  // Padded to whole cells with the picture's background, so that no part of
  // a cell it covers shows the terminal's own.
  int height = rows * cell_height;
  if (rule_.band > 1) {
    // The picture itself is whole bands, so cutting the padding to them
    // keeps it; a band less keeps an image of whole cells off the hint's
    // row where the picture holds that.
    height -= height % rule_.band;
    if (height == rows * cell_height && top + rows + 1 >= window.rows &&
        height - rule_.band >= size.height) {
      height -= rule_.band;
    }
  }

  IndexedImage image;
  if (size.width < Picture::kWidth) {
    image = Resampled(WithoutTexts(picture, background), background, size.width, size.height, width,
                      height);
    if (inside) DrawTexts(picture, *inside, image, size.width, size.height, background);
  } else {
    image = Resampled(picture, background, size.width, size.height, width, height);
  }
  Painting painting;
  painting.rows = top + rows + outside.bottom_rows;
  if (top > 0) painting.bytes += "\033[" + std::to_string(top + 1) + ";1H";
  painting.bytes += rule_.encode(image, columns, rows);
  painting.bytes += EraseBeside(top + 1, columns, rows, window);
  painting.bytes +=
      CaptionText(picture, outside, 1, top + rows + 1, window.columns, colors_, background, text_);
  return painting;
}

}  // namespace polydiv
