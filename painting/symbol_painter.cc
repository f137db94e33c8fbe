#include "painting/symbol_painter.h"

#include <chafa.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "common/utf8.h"
#include "painting/caption_layout.h"
#include "painting/line_art.h"
#include "painting/line_picture.h"
#include "painting/picture_axes.h"
#include "painting/picture_reduction.h"
#include "platform/code_page_865.h"
#include "plot/font_8x8.h"
#include "terminal/terminal_colors.h"

namespace polydiv {
namespace {

// A cell's ink is matched against block symbols on a grid of this many
// samples each way.
constexpr int kSamples = 8;
// Below this many rows for the picture its captions give way.
constexpr int kLeastPictureRows = 3;
// The dot of a marked point: the VT100's diamond, which every terminal can
// draw (a bullet is missing from xterm's own fixed font, and shows blank).
constexpr char32_t kDot = U'\u25C6';
constexpr char32_t kAsciiDot = U'*';
// Ink that is no line, where the terminal's set has no block symbols.
constexpr char32_t kAsciiInk = U'#';

// One character cell of the painting.
struct Cell {
  char32_t character = U' ';
  int fg = 0;
  int bg = 0;
};

// A block symbol and the samples it covers, row 0 in the top byte, the
// leftmost sample in each byte's top bit.
struct BlockSymbol {
  char32_t character;
  std::uint64_t mask;
};

template <typename Covers>
constexpr std::uint64_t MaskOf(Covers covers) {
  std::uint64_t mask = 0;
  for (int y = 0; y < kSamples; ++y) {
    for (int x = 0; x < kSamples; ++x) {
      if (covers(x, y)) mask |= std::uint64_t{1} << (63 - (y * kSamples + x));
    }
  }
  return mask;
}

// The block symbols: halves, quadrants and eighths, in the fonts of every
// terminal that has block elements.
std::vector<BlockSymbol> MakeBlockSymbols() {
  std::vector<BlockSymbol> symbols = {
      {U'█', MaskOf([](int, int) { return true; })},
      {U'▀', MaskOf([](int, int y) { return y < 4; })},
      {U'▄', MaskOf([](int, int y) { return y >= 4; })},
      {U'▌', MaskOf([](int x, int) { return x < 4; })},
      {U'▐', MaskOf([](int x, int) { return x >= 4; })},
      {U'▔', MaskOf([](int, int y) { return y < 1; })},
      {U'▕', MaskOf([](int x, int) { return x >= 7; })},
  };
  // ▘▝▀▖▌▞▛▗▚▐▜▄▙▟█ by their quadrants: top left 1, top right 2, bottom left 4, bottom right 8.
  constexpr std::array<char32_t, 16> kQuadrants = {U' ', U'▘', U'▝', U'▀', U'▖', U'▌', U'▞', U'▛',
                                                   U'▗', U'▚', U'▐', U'▜', U'▄', U'▙', U'▟', U'█'};
  for (int q = 1; q < 15; ++q) {
    symbols.push_back({kQuadrants[static_cast<std::size_t>(q)], MaskOf([q](int x, int y) {
                         return (q & (1 << ((x >= 4 ? 1 : 0) + (y >= 4 ? 2 : 0)))) != 0;
                       })});
  }
  constexpr std::array<char32_t, 7> kLower = {U'▁', U'▂', U'▃', U'▄', U'▅', U'▆', U'▇'};
  constexpr std::array<char32_t, 7> kLeft = {U'▏', U'▎', U'▍', U'▌', U'▋', U'▊', U'▉'};
  for (int k = 1; k <= 7; ++k) {
    symbols.push_back({kLower[static_cast<std::size_t>(k - 1)],
                       MaskOf([k](int, int y) { return y >= kSamples - k; })});
    symbols.push_back(
        {kLeft[static_cast<std::size_t>(k - 1)], MaskOf([k](int x, int) { return x < k; })});
  }
  return symbols;
}

// The block symbol nearest to the ink of a cell from (left, top) up to
// (right, bottom), in the color on top there: its samples hold ink where any
// pixel of theirs does, so a thin line stays.
Cell BlockCell(const Picture& lines, int background, int left, int top, int right, int bottom) {
  static const std::vector<BlockSymbol> kSymbols = MakeBlockSymbols();
  const int w = right - left;
  const int h = bottom - top;
  std::uint64_t mask = 0;
  std::array<int, 16> count{};
  for (int sy = 0; sy < kSamples; ++sy) {
    const int y0 = top + sy * h / kSamples;
    const int y1 = std::max(y0 + 1, top + (sy + 1) * h / kSamples);
    for (int sx = 0; sx < kSamples; ++sx) {
      const int x0 = left + sx * w / kSamples;
      const int x1 = std::max(x0 + 1, left + (sx + 1) * w / kSamples);
      bool ink = false;
      for (int y = y0; y < y1 && y < Picture::kHeight; ++y) {
        for (int x = x0; x < x1 && x < Picture::kWidth; ++x) {
          const int color = lines.at(x, y) & 0x0F;
          if (color == background) continue;
          ink = true;
          ++count[static_cast<std::size_t>(color)];
        }
      }
      if (ink) mask |= std::uint64_t{1} << (63 - (sy * kSamples + sx));
    }
  }
  Cell cell{U' ', background, background};
  int best = std::popcount(mask);
  for (const BlockSymbol& symbol : kSymbols) {
    const int distance = std::popcount(mask ^ symbol.mask);
    if (distance < best) {
      best = distance;
      cell.character = symbol.character;
    }
  }
  if (cell.character != U' ') cell.fg = TopInk(lines, count, background);
  return cell;
}

// The block cell, or one ASCII character for its ink where the terminal's
// set has no block symbols.
Cell InkCell(const Picture& lines, int background, int left, int top, int right, int bottom,
             bool unicode) {
  Cell cell = BlockCell(lines, background, left, top, right, bottom);
  if (!unicode && cell.character != U' ') cell.character = kAsciiInk;
  return cell;
}

gunichar CharacterOf(unsigned char byte) {
  if (byte >= 0x20 && byte < 0x7F) return byte;
  return static_cast<gunichar>(CodePage865Character(byte));
}

int CellOf(const std::vector<int>& edges, int pixel) {
  return static_cast<int>(std::upper_bound(edges.begin(), edges.end(), pixel) - edges.begin()) - 1;
}

// The cells as the terminal's bytes: each row from its first column, in the
// colors set where they change, the rows apart by line ends.
std::string Printed(const std::vector<Cell>& cells, int width, int height, TerminalColors colors) {
  std::string bytes;
  bytes.reserve(cells.size() * 8);
  for (int y = 0; y < height; ++y) {
    if (y > 0) bytes += '\n';
    int fg = -1;
    int bg = -1;
    for (int x = 0; x < width; ++x) {
      const Cell& cell = cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)];
      // Each layer's color set where it changes.
      for (auto [now, wanted, layer] : {std::tuple{&fg, cell.fg, SgrLayer::kForeground},
                                        std::tuple{&bg, cell.bg, SgrLayer::kBackground}}) {
        if (*now == wanted) continue;
        bytes +=
            "\033[" + SgrColor(kPalette[static_cast<std::size_t>(wanted)], layer, colors) + "m";
        *now = wanted;
      }
      AppendUtf8Character(cell.character, bytes);
    }
    bytes += "\033[0m";
  }
  return bytes;
}

// A text this near the top or bottom of the picture is a caption of its
// band; one further in stands at its place in the picture, as a label.
constexpr int kEdgeBand = 3 * kGlyphSize;
// A circle larger than a marker's is a line of its own.
constexpr int kLeastLineCircle = 8;
// A root's cross as one character.
constexpr char32_t kCross = U'\u00D7';  // ×
constexpr char32_t kAsciiCross = U'x';

bool IsLabel(const PictureText& text) {
  return text.y >= kEdgeBand && text.y + kGlyphSize <= Picture::kHeight - kEdgeBand;
}

// The pixels of the picture's large circles, each the circle's index + 1
// (0 for none).
std::vector<std::uint8_t> CirclePixels(const Picture& picture) {
  std::vector<std::uint8_t> on(picture.pixels.size(), 0);
  for (std::size_t i = 0; i < picture.circles.size() && i < 255; ++i) {
    const PictureCircle& c = picture.circles[i];
    if (c.radius < kLeastLineCircle) continue;
    ForEachCirclePixel(c.x, c.y, c.radius, [&](int x, int y) {
      if (x < 0 || y < 0 || x >= Picture::kWidth || y >= Picture::kHeight) return;
      on[static_cast<std::size_t>(y) * Picture::kWidth + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(i + 1);
    });
  }
  return on;
}

// Where the circles larger than a marker cross the edges of a cell from
// (left, top) up to (right, bottom), as the arms of a line character: the
// circles as round lines through the pixels' middles, so that two cells that
// share an edge agree on it. An edge that one circle crosses twice (it
// bulges into the cell and back) makes a line along it. The circle's color
// with it; 0 arms where no circle passes.
struct CircleArms {
  int arms = 0;
  int color = 0;
};

// How often a circle of radius squared `r2` crosses the line at `at`, its
// middle at `centre` along the axis `at` is measured on and at `across`
// beside it, between `from` and `to`.
int Crossings(double r2, double at, double centre, double across, double from, double to) {
  const double d = r2 - (at - centre) * (at - centre);
  if (d < 0) return 0;
  const double s = std::sqrt(d);
  int n = 0;
  for (const double p : {across - s, across + s}) n += p >= from && p < to ? 1 : 0;
  return s == 0 ? std::min(n, 1) : n;
}

int ArmsOf(const PictureCircle& c, int left, int top, int right, int bottom) {
  const double r2 = static_cast<double>(c.radius) * c.radius;
  const double x0 = left - 0.5;
  const double x1 = right - 0.5;
  const double y0 = top - 0.5;
  const double y1 = bottom - 0.5;
  const int l = Crossings(r2, x0, c.x, c.y, y0, y1);
  const int r = Crossings(r2, x1, c.x, c.y, y0, y1);
  const int u = Crossings(r2, y0, c.y, c.x, x0, x1);
  const int d = Crossings(r2, y1, c.y, c.x, x0, x1);
  int arms = (l > 0 ? kArmLeft : 0) | (r > 0 ? kArmRight : 0) | (u > 0 ? kArmUp : 0) |
             (d > 0 ? kArmDown : 0);
  if ((u == 2 || d == 2) && l + r == 0) arms |= kArmLeft | kArmRight;
  if ((l == 2 || r == 2) && u + d == 0) arms |= kArmUp | kArmDown;
  return arms;
}

CircleArms CircleArmsOf(const std::vector<PictureCircle>& circles, int left, int top, int right,
                        int bottom) {
  CircleArms result;
  for (const PictureCircle& c : circles) {
    if (c.radius < kLeastLineCircle) continue;
    const int arms = ArmsOf(c, left, top, right, bottom);
    if (arms != 0) {
      result.arms |= arms;
      result.color = c.color;
    }
  }
  return result;
}

}  // namespace

// The painting's passes (cells, markers, captions) follow the screen row by row.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): passes follow the screen rows
Painting SymbolPainter::Paint(const Picture& picture, const WindowSize& window) const {
  const TerminalColors colors = colors_;
  const Rendering& rendering = rendering_;
  // A terminal whose set is not UTF-8 has no line or block symbols: ASCII
  // there, and the captions in its own set.
  const bool unicode = rendering.kind() == Rendering::Kind::kUtf8;
  const auto line = [unicode](int arms) {
    return unicode ? LineCharacter(arms) : AsciiLineCharacter(arms);
  };
  const int background = BackgroundOf(picture);
  const int window_rows = std::max(window.rows - 1, 1);
  const int window_columns = std::max(window.columns, 1);

  Picture lines = WithoutTexts(picture, background);
  const std::vector<Marker> crosses = TakeCrosses(lines, background);
  const std::vector<Marker> markers = TakeMarkers(lines, background);
  const std::vector<std::uint8_t> on_circle = CirclePixels(picture);
  const PictureAxes axes = FindAxes(lines, background);

  // The labels stand in the picture where their cells are free; those that
  // find no room there go to the bands in a second pass.
  std::vector<bool> in_band(picture.texts.size());
  for (std::size_t i = 0; i < picture.texts.size(); ++i) in_band[i] = !IsLabel(picture.texts[i]);
  for (int pass = 0;; ++pass) {
    std::vector<PictureText> captions = picture.texts;
    for (std::size_t i = 0; i < captions.size(); ++i) {
      if (!in_band[i]) captions[i].text.clear();
    }
    // The captions' rows first: they depend on the window's width alone.
    CaptionLayout layout =
        *LayOutCaptions(captions, window_columns, window_columns, /*one_row=*/false);
    if (window_rows - layout.top_rows - layout.bottom_rows < kLeastPictureRows) {
      layout = CaptionLayout{0, 0, std::vector<CaptionPlace>(captions.size(), {false}), {}};
    }
    const bool known = window.cell_width > 0 && window.cell_height > 0;
    const float font_ratio =
        known ? static_cast<float>(window.cell_width) / static_cast<float>(window.cell_height)
              : 0.5f;
    int span = window_columns;
    int picture_rows = std::max(window_rows - layout.top_rows - layout.bottom_rows, 1);
    chafa_calc_canvas_geometry(Picture::kWidth, Picture::kHeight, &span, &picture_rows, font_ratio,
                               TRUE, FALSE);
    span = std::max(span, 1);
    picture_rows = std::max(picture_rows, 1);
    if (layout.top_rows + layout.bottom_rows > 0) {
      layout = *LayOutCaptions(captions, window_columns, span, /*one_row=*/false);
    }

    Picture cut = lines;
    const std::vector<int> column_edges = CellEdges(Picture::kWidth, span, axes.column);
    const std::vector<int> row_edges = CellEdges(Picture::kHeight, picture_rows, axes.row);
    CutTicks(cut, background, column_edges, row_edges);
    // The cells' ink but for the large circles, which are drawn as lines of
    // their own; a line a circle crossed runs on there.
    Picture bare = cut;
    for (int y = 0; y < Picture::kHeight; ++y) {
      for (int x = 0; x < Picture::kWidth; ++x) {
        if (on_circle[static_cast<std::size_t>(y) * Picture::kWidth +
                      static_cast<std::size_t>(x)] == 0) {
          continue;
        }
        const auto ink = [&](int px, int py) -> int {
          return px < 0 || py < 0 || px >= Picture::kWidth || py >= Picture::kHeight
                     ? background
                     : cut.at(px, py);
        };
        int kept = background;
        if (ink(x - 1, y) == ink(x + 1, y)) kept = ink(x - 1, y);
        if (kept == background && ink(x, y - 1) == ink(x, y + 1)) kept = ink(x, y - 1);
        const auto circle =
            on_circle[static_cast<std::size_t>(y) * Picture::kWidth + static_cast<std::size_t>(x)];
        if (kept == picture.circles[circle - 1U].color) kept = background;
        bare.at(x, y) = static_cast<std::uint8_t>(kept);
      }
    }

    int width = span;
    for (const CaptionPiece& piece : layout.pieces) {
      width = std::max(width, piece.place.column + static_cast<int>(piece.length));
    }
    width = std::min(width, std::max(window_columns, span));
    const int top = layout.top_rows;
    const int height = top + picture_rows + layout.bottom_rows;

    std::vector<Cell> cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                            Cell{U' ', background, background});
    // Cells a mark or a label took.
    std::vector<bool> taken(cells.size(), false);
    auto index = [&](int x, int y) {
      return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
             static_cast<std::size_t>(x);
    };
    auto at = [&](int x, int y) -> Cell& { return cells[index(x, y)]; };
    for (int r = 0; r < picture_rows; ++r) {
      for (int c = 0; c < span && c < width; ++c) {
        const auto rr = static_cast<std::size_t>(r);
        const auto cc = static_cast<std::size_t>(c);
        const int left = column_edges[cc];
        const int right = column_edges[cc + 1];
        const int upper = row_edges[rr];
        const int lower = row_edges[rr + 1];
        const CircleArms circle = CircleArmsOf(picture.circles, left, upper, right, lower);
        if (circle.arms != 0) {
          // The circle's own line, with what else the cell holds.
          const CellArt art =
              ClassifyCell(CellPixelsOf(bare, background, left, upper, right, lower));
          if (art.kind == CellArt::Kind::kLine) {
            at(c, top + r) = {line(art.arms | circle.arms), art.color, background};
          } else {
            at(c, top + r) = {line(circle.arms), circle.color, background};
          }
          continue;
        }
        const CellArt art = ClassifyCell(CellPixelsOf(cut, background, left, upper, right, lower));
        if (art.kind == CellArt::Kind::kLine) {
          at(c, top + r) = {line(art.arms), art.color, background};
        } else if (art.kind == CellArt::Kind::kOther) {
          // Ink that is no line: the nearest block symbol.
          at(c, top + r) = InkCell(cut, background, left, upper, right, lower, unicode);
        }
      }
    }
    for (const Marker& marker : markers) {
      at(CellOf(column_edges, marker.x), top + CellOf(row_edges, marker.y)) = {
          unicode ? kDot : kAsciiDot, marker.color, background};
    }
    // Each root's cross in a cell of its own: the next free one where two
    // share a cell.
    for (const Marker& cross : crosses) {
      const int cx = CellOf(column_edges, cross.x);
      const int cy = top + CellOf(row_edges, cross.y);
      for (const auto& [dx, dy] : {std::pair{0, 0},
                                   {1, 0},
                                   {-1, 0},
                                   {0, -1},
                                   {0, 1},
                                   {1, -1},
                                   {-1, -1},
                                   {1, 1},
                                   {-1, 1}}) {
        const int x = cx + dx;
        const int y = cy + dy;
        if (x < 0 || x >= span || y < top || y >= top + picture_rows || taken[index(x, y)]) {
          continue;
        }
        at(x, y) = {unicode ? kCross : kAsciiCross, cross.color, background};
        taken[index(x, y)] = true;
        break;
      }
    }
    // The labels, each in free cells at its place or as near it as a few
    // cells.
    bool moved = false;
    for (std::size_t i = 0; i < picture.texts.size(); ++i) {
      if (in_band[i]) continue;
      const PictureText& text = picture.texts[i];
      const int length = static_cast<int>(text.text.size());
      const int cx = CellOf(column_edges, std::clamp(text.x, 0, Picture::kWidth - 1));
      const int cy =
          top + CellOf(row_edges, std::clamp(text.y + kGlyphSize / 2, 0, Picture::kHeight - 1));
      const auto free = [&](int x, int y) {
        if (x < 0 || x + length > span || y < top || y >= top + picture_rows) return false;
        for (int k = 0; k < length; ++k) {
          if (taken[index(x + k, y)] || at(x + k, y).character != U' ') return false;
        }
        return true;
      };
      bool placed = false;
      for (int d = 0; d <= 3 && !placed; ++d) {
        for (const auto& [x, y] :
             {std::pair{cx + d, cy}, {cx + d, cy - 1}, {cx + d, cy + 1}, {cx - d, cy}}) {
          if (!free(x, y)) continue;
          for (int k = 0; k < length; ++k) {
            at(x + k, y) = {
                CharacterOf(static_cast<unsigned char>(text.text[static_cast<std::size_t>(k)])),
                text.color & 0x0F, background};
            taken[index(x + k, y)] = true;
          }
          placed = true;
          break;
        }
      }
      if (!placed && pass == 0) {
        in_band[i] = true;
        moved = true;
      }
    }
    if (moved) continue;
    for (const CaptionPiece& piece : layout.pieces) {
      const CaptionPlace& place = piece.place;
      const PictureText& text = picture.texts[piece.index];
      const int y = place.top ? place.row : top + picture_rows + place.row;
      for (std::size_t k = 0; k < piece.length; ++k) {
        const int x = place.column + static_cast<int>(k);
        if (x >= width) break;
        at(x, y) = {CharacterOf(static_cast<unsigned char>(text.text[piece.offset + k])),
                    text.color & 0x0F, background};
      }
    }
    // The cells are UTF-8; another character set gets them in its own.
    Painting painting{"", height};
    rendering.AppendUtf8(Printed(cells, width, height, colors), painting.bytes);
    return painting;
  }
}

}  // namespace polydiv
