// The picture's lines made ready to be drawn with line characters, one cell
// at a time: the small circles and the crosses that mark a point (as the
// curve's first term, or a root) are taken out, to be shown as a character
// each, and every tick is cut back to the
// cell of the line it leaves, so that it shows as one character (the line's
// own, with an arm towards the tick) that no font can break apart.
#pragma once

#include <vector>

#include "plot/picture.h"

namespace polydiv {

// A circle of radius 2 around (x, y), in its color.
struct Marker {
  int x = 0;
  int y = 0;
  int color = 0;
  friend bool operator==(const Marker&, const Marker&) = default;
};

// Finds the markers in `lines` and clears them, keeping the lines that run
// through a marker's middle.
std::vector<Marker> TakeMarkers(Picture& lines, int background);

// How far each arm of a cross reaches from its middle: two diagonals of
// 2 * kCrossArm + 1 pixels mark a point, as a root is marked.
inline constexpr int kCrossArm = 3;

// Finds the crosses in `lines` and clears them, keeping a line that runs
// through a cross's middle along a row or a column.
std::vector<Marker> TakeCrosses(Picture& lines, int background);

// The longest a tick is: a line that leaves one at least a quarter of the
// picture long and ends within this many pixels of it.
inline constexpr int kTickLength = 12;

// Cuts each tick at the edge of the cell that holds the line it leaves, the
// cells given by their edges (cell_grid.h).
void CutTicks(Picture& lines, int background, const std::vector<int>& column_edges,
              const std::vector<int>& row_edges);

}  // namespace polydiv
