#include "plot/surface/cell_grid.h"

#include <vector>

#include "gtest/gtest.h"

namespace polydiv {
namespace {

TEST(CellEdges, SharesPixelsEvenlyAndPutsTheAxisInTheMiddleOfItsCell) {
  struct Case {
    int length, cells, axis;
    std::vector<int> edges;
  };
  for (const Case& c : {
           Case{.length = 480, .cells = 4, .axis = -1, .edges = {0, 120, 240, 360, 480}},
           Case{.length = 20, .cells = 4, .axis = -1, .edges = {0, 5, 10, 15, 20}},
           // The axis at pixel 9: its cell is the band from 7 to 11 around it;
           // the cells beside keep the rest of theirs.
           Case{.length = 20, .cells = 4, .axis = 9, .edges = {0, 7, 12, 15, 20}},
           // Near the picture's edge the band stops at it.
           Case{.length = 20, .cells = 4, .axis = 4, .edges = {0, 7, 10, 15, 20}},
           Case{.length = 20, .cells = 4, .axis = 0, .edges = {0, 3, 10, 15, 20}},
           Case{.length = 20, .cells = 4, .axis = 19, .edges = {0, 5, 10, 17, 20}},
           Case{.length = 480, .cells = 1, .axis = 445, .edges = {0, 480}},
       }) {
    EXPECT_EQ(CellEdges(c.length, c.cells, c.axis), c.edges)
        << c.length << " in " << c.cells << ", axis " << c.axis;
  }
}

TEST(FindAxes, TakesTheLongestLinesOfHalfThePictureOrMore) {
  Picture picture;
  for (int x = 0; x < Picture::kWidth; ++x) picture.at(x, 300) = 1;
  for (int y = 0; y < Picture::kHeight; ++y) picture.at(10, y) = 1;
  for (int x = 100; x < 300; ++x) picture.at(x, 100) = 2;
  EXPECT_EQ(FindAxes(picture, 0), (Axes{10, 300}));
  Picture short_lines;
  for (int x = 0; x < 300; ++x) short_lines.at(x, 50) = 2;
  EXPECT_EQ(FindAxes(short_lines, 0), (Axes{-1, -1}));
}

}  // namespace
}  // namespace polydiv
