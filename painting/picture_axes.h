// How the picture's pixels are shared out among character cells when it is
// drawn in symbols: evenly, except that each axis runs through the middle of
// its cells, as a line character does. So a line within half a cell of an
// axis is drawn in the axis' row (or column) and never a cell beside it.
#pragma once

#include <vector>

#include "plot/picture.h"

namespace polydiv {

// The edges of `cells` cells along a side of `length` pixels: cell k holds the
// pixels from edges[k] up to edges[k + 1]. The pixel at `axis` (none when
// negative) lies in the middle of the band of one cell's size that is its
// cell; the cells beside that band keep the rest of theirs.
std::vector<int> CellEdges(int length, int cells, int axis);

// The picture's axes: the row of its longest horizontal line and the column
// of its longest upright one, where such a line spans at least half the
// picture (-1 where none does).
struct PictureAxes {
  int column = -1;
  int row = -1;
  friend bool operator==(const PictureAxes&, const PictureAxes&) = default;
};
PictureAxes FindAxes(const Picture& picture, int background);

}  // namespace polydiv
