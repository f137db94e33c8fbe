#include "painting/picture_axes.h"

#include <algorithm>
#include <cmath>

namespace polydiv {
namespace {

// The row (or, without `rows`, the column) of the picture's longest run of
// ink along it, where that spans at least half the picture; -1 where none.
int LongestLine(const Picture& picture, int background, bool rows) {
  const int lines = rows ? Picture::kHeight : Picture::kWidth;
  const int length = rows ? Picture::kWidth : Picture::kHeight;
  int found = -1;
  int longest = length / 2 - 1;
  for (int line = 0; line < lines; ++line) {
    int run = 0;
    for (int at = 0; at < length; ++at) {
      const int ink = rows ? picture.at(at, line) : picture.at(line, at);
      run = ink != background ? run + 1 : 0;
      if (run > longest) {
        longest = run;
        found = line;
      }
    }
  }
  return found;
}

}  // namespace

std::vector<int> CellEdges(int length, int cells, int axis) {
  const double size = static_cast<double>(length) / cells;
  // Edges as positions between pixels: pixel p, whose middle is p + 0.5,
  // lies in cell k when edge[k] <= p + 0.5 < edge[k + 1].
  std::vector<double> edges(static_cast<std::size_t>(cells) + 1);
  for (int k = 0; k <= cells; ++k) edges[static_cast<std::size_t>(k)] = k * size;
  if (axis >= 0 && axis < length) {
    const double middle = axis + 0.5;
    const auto cell =
        static_cast<std::size_t>(std::min(static_cast<int>(middle / size), cells - 1));
    edges[cell] = std::max(middle - size / 2, 0.0);
    edges[cell + 1] = std::min(middle + size / 2, static_cast<double>(length));
    edges.front() = 0.0;
    edges.back() = length;
  }
  std::vector<int> first(edges.size());
  for (std::size_t k = 0; k < edges.size(); ++k) {
    first[k] = std::clamp(static_cast<int>(std::ceil(edges[k] - 0.5)), 0, length);
    if (k > 0) first[k] = std::max(first[k], first[k - 1]);
  }
  first.back() = length;
  return first;
}

PictureAxes FindAxes(const Picture& picture, int background) {
  return {.column = LongestLine(picture, background, /*rows=*/false),
          .row = LongestLine(picture, background, /*rows=*/true)};
}

}  // namespace polydiv
