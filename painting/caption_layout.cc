#include "painting/caption_layout.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <numeric>
#include <string_view>

#include "plot/font_8x8.h"

namespace polydiv {
namespace {

// The least number of blanks between two captions on one row.
constexpr int kGap = 2;
// A text this close to an edge of the picture keeps to that edge.
constexpr int kEdge = 3 * kGlyphSize;

// A caption, or one line of a wrapped one.
struct Caption {
  std::size_t index = 0;  // in the picture's texts
  std::size_t offset = 0;
  int length = 0;
  int column = 0;  // where its side of the picture puts it
};

bool InTopBand(const PictureText& text) { return text.y + kGlyphSize / 2 < Picture::kHeight / 2; }

// Where a line of `length` characters of `text` stands by the text's side.
int SideColumn(const PictureText& text, int span, int length) {
  const int right = text.x + kGlyphSize * static_cast<int>(text.text.size());
  if (text.x <= kEdge) return text.x * span / Picture::kWidth;
  if (right >= Picture::kWidth - kEdge)
    return (right * span + Picture::kWidth / 2) / Picture::kWidth - length;
  const int centre =
      (2 * text.x + kGlyphSize * static_cast<int>(text.text.size())) * span / (2 * Picture::kWidth);
  return centre - length / 2;
}

// The lines of a caption too wide for `columns`: broken at its last blank
// that keeps a line within them, a word wider than them cut.
std::vector<Caption> WrappedLines(const Caption& caption, const PictureText& text, int columns,
                                  int span) {
  const std::string_view all =
      std::string_view(text.text).substr(caption.offset, static_cast<std::size_t>(caption.length));
  const auto width = static_cast<std::size_t>(columns);
  std::vector<Caption> lines;
  std::size_t start = 0;
  while (start < all.size()) {
    while (start < all.size() && all[start] == ' ') ++start;
    if (start == all.size()) break;
    std::size_t length = all.size() - start;
    std::size_t next = all.size();
    if (length > width) {
      const std::size_t blank = all.substr(start, width + 1).rfind(' ');
      length = blank == std::string_view::npos || blank == 0 ? width : blank;
      next = start + length;
      while (length > 0 && all[start + length - 1] == ' ') --length;
    }
    const int size = static_cast<int>(length);
    lines.push_back({caption.index, caption.offset + start, size, SideColumn(text, span, size)});
    start = next;
  }
  return lines;
}

// Places one row's captions, in order from the left, as near their sides as
// the gaps allow; false when the row cannot hold them.
bool FitRow(std::vector<Caption>& row, int columns) {
  int end = -kGap;
  for (Caption& caption : row) {
    caption.column = std::max(caption.column, end + kGap);
    end = caption.column + caption.length;
  }
  int limit = columns;
  for (auto it = row.rbegin(); it != row.rend(); ++it) {
    it->column = std::min(it->column, limit - it->length);
    limit = it->column - kGap;
  }
  if (row.size() == 1 && row.front().column < 0) {
    row.front().column = 0;
    return row.front().length <= columns;
  }
  return row.empty() || row.front().column >= 0;
}

// The rows of one band; empty when `one_row` and one row cannot hold it.
std::vector<std::vector<Caption>> BandRows(std::vector<Caption> band, bool top, int columns,
                                           bool one_row, const std::vector<PictureText>& texts,
                                           int span) {
  if (band.empty()) return {};
  std::vector<Caption> all = band;
  if (FitRow(all, columns)) return {all};
  if (top && band.size() > 1) {
    band.pop_back();
    std::vector<Caption> rest = band;
    if (FitRow(rest, columns)) return {rest};
  }
  if (one_row) return {};
  std::vector<std::vector<Caption>> rows;
  std::vector<Caption> row;
  for (const Caption& caption : band) {
    if (caption.length > columns) {
      if (!row.empty()) rows.push_back(row);
      row.clear();
      for (const Caption& line : WrappedLines(caption, texts[caption.index], columns, span)) {
        rows.push_back({line});
      }
      continue;
    }
    std::vector<Caption> longer = row;
    longer.push_back(caption);
    if (!row.empty() && !FitRow(longer, columns)) {
      rows.push_back(row);
      row.clear();
    }
    row.push_back(caption);
  }
  if (!row.empty()) rows.push_back(row);
  for (std::vector<Caption>& each : rows) FitRow(each, columns);
  return rows;
}

// The captions of a band in groups whose glyphs share rows of pixels in a
// picture `columns` glyphs wide (its height in the same scale), each group in
// the band's order.
std::vector<std::vector<Caption>> GlyphLines(const std::vector<Caption>& band,
                                             const std::vector<PictureText>& texts, int columns) {
  const auto scaled = [&](const Caption& c) {
    return texts[c.index].y * columns * kGlyphSize / Picture::kWidth;
  };
  std::vector<std::vector<Caption>> lines;
  for (const Caption& caption : band) {
    auto line = std::find_if(lines.begin(), lines.end(), [&](const std::vector<Caption>& l) {
      return std::any_of(l.begin(), l.end(), [&](const Caption& other) {
        return std::abs(scaled(other) - scaled(caption)) < kGlyphSize;
      });
    });
    if (line == lines.end()) {
      lines.push_back({caption});
    } else {
      line->push_back(caption);
    }
  }
  return lines;
}

// The one row of a band inside a picture, where each caption keeps its own
// height: only those whose glyphs would share rows of pixels keep apart.
// Empty when they do not fit.
std::vector<std::vector<Caption>> RowOfGlyphs(const std::vector<Caption>& band, bool top,
                                              int columns, const std::vector<PictureText>& texts,
                                              int span) {
  std::vector<Caption> row;
  for (const std::vector<Caption>& line : GlyphLines(band, texts, columns)) {
    const std::vector<std::vector<Caption>> fitted =
        BandRows(line, top, columns, /*one_row=*/true, texts, span);
    if (fitted.empty()) return {};
    row.insert(row.end(), fitted.front().begin(), fitted.front().end());
  }
  if (row.empty()) return {};
  return {row};
}

}  // namespace

std::optional<CaptionLayout> LayOutCaptions(const std::vector<PictureText>& texts, int columns,
                                            int span, bool one_row) {
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return texts[a].x < texts[b].x; });
  CaptionLayout layout;
  layout.places.assign(texts.size(), CaptionPlace{false, true, 0, 0});
  for (bool top : {true, false}) {
    std::vector<Caption> band;
    for (std::size_t i : order) {
      if (InTopBand(texts[i]) != top || texts[i].text.empty()) continue;
      const int length = static_cast<int>(texts[i].text.size());
      band.push_back({i, 0, length, SideColumn(texts[i], span, length)});
    }
    const std::vector<std::vector<Caption>> rows =
        one_row ? RowOfGlyphs(band, top, columns, texts, span)
                : BandRows(band, top, columns, one_row, texts, span);
    if (rows.empty() && !band.empty()) return std::nullopt;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (const Caption& caption : rows[r]) {
        const CaptionPlace place{true, top, static_cast<int>(r), caption.column};
        if (!layout.places[caption.index].shown) layout.places[caption.index] = place;
        layout.pieces.push_back(
            {caption.index, caption.offset, static_cast<std::size_t>(caption.length), place});
      }
    }
    (top ? layout.top_rows : layout.bottom_rows) = static_cast<int>(rows.size());
  }
  return layout;
}

}  // namespace polydiv
