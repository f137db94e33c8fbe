#include "painting/line_picture.h"

#include <vector>

#include "gtest/gtest.h"
#include "painting/picture_axes.h"

namespace polydiv {
namespace {

constexpr int kBlue = 1;
constexpr int kGreen = 2;

void Line(Picture& picture, int x1, int y1, int x2, int y2, int color) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) picture.at(x, y) = static_cast<std::uint8_t>(color);
  }
}

// The circle of radius 2 the graphics layer draws.
void Ring(Picture& picture, int cx, int cy, int color) {
  for (int d = -1; d <= 1; ++d) {
    for (const auto& [x, y] :
         {std::pair{cx + d, cy - 2}, {cx + d, cy + 2}, {cx - 2, cy + d}, {cx + 2, cy + d}}) {
      picture.at(x, y) = static_cast<std::uint8_t>(color);
    }
  }
}

// A root's cross: two diagonals of seven pixels.
void Cross(Picture& picture, int cx, int cy, int color) {
  for (int k = -kCrossArm; k <= kCrossArm; ++k) {
    picture.at(cx + k, cy + k) = static_cast<std::uint8_t>(color);
    picture.at(cx + k, cy - k) = static_cast<std::uint8_t>(color);
  }
}

// Crosses on an axis and on their own are taken out, the axis whole under
// them; a patch of ink and a lone diagonal are no crosses.
TEST(TakeCrosses, FindsEachCrossAndKeepsTheAxisThroughIt) {
  Picture picture;
  Line(picture, 0, 244, 639, 244, kBlue);
  Cross(picture, 100, 244, kGreen);
  Cross(picture, 300, 100, 12);
  Line(picture, 400, 400, 410, 410, kGreen);                          // a patch
  for (int k = 0; k < 20; ++k) picture.at(500 + k, 300 + k) = kBlue;  // a diagonal
  const std::vector<Marker> crosses = TakeCrosses(picture, 0);
  EXPECT_EQ(crosses, (std::vector<Marker>{{300, 100, 12}, {100, 244, kGreen}}));
  for (int x = 0; x < Picture::kWidth; ++x) EXPECT_EQ(picture.at(x, 244), kBlue) << x;
  for (int k = -kCrossArm; k <= kCrossArm; ++k) {
    EXPECT_EQ(picture.at(300 + k, 100 + k), 0) << k;
    EXPECT_EQ(picture.at(300 + k, 100 - k), 0) << k;
    if (k != 0) {
      EXPECT_EQ(picture.at(100 + k, 244 - k), 0) << k;
    }
  }
  EXPECT_EQ(picture.at(405, 405), kGreen);
  EXPECT_EQ(picture.at(510, 310), kBlue);
}

// The curve's first term: a circle on the upright axis, where the curve's
// first riser starts down the axis.
TEST(TakeMarkers, FindsTheCircleAndKeepsTheLinesThroughIt) {
  Picture picture;
  Line(picture, 10, 0, 10, 479, kBlue);
  Line(picture, 10, 100, 10, 200, kGreen);
  Ring(picture, 10, 100, kGreen);
  Ring(picture, 300, 300, kBlue);  // a circle on its own
  picture.drawn[kBlue] = 1;
  picture.drawn[kGreen] = 2;
  const std::vector<Marker> markers = TakeMarkers(picture, 0);
  EXPECT_EQ(markers, (std::vector<Marker>{{10, 100, kGreen}, {300, 300, kBlue}}));
  for (int y = 0; y < Picture::kHeight; ++y) {
    EXPECT_EQ(picture.at(10, y), y < 98                 ? kBlue
                                 : y <= 200 && y >= 100 ? kGreen
                                                        : picture.at(10, y))
        << y;
    EXPECT_NE(picture.at(10, y), 0) << y;
  }
  for (int d = -2; d <= 2; ++d) {
    EXPECT_EQ(picture.at(8, 100 + d), 0);
    EXPECT_EQ(picture.at(12, 100 + d), 0);
    EXPECT_EQ(picture.at(300 + d, 298), 0);
  }
}

TEST(TakeMarkers, TakesNoOtherSmallShape) {
  Picture picture;
  // A square of 3 x 3 with its middle open is no circle's ring.
  Line(picture, 100, 100, 102, 100, kBlue);
  Line(picture, 100, 102, 102, 102, kBlue);
  picture.at(100, 101) = kBlue;
  Line(picture, 200, 100, 205, 105, kBlue);  // a block
  EXPECT_TRUE(TakeMarkers(picture, 0).empty());
}

// The axis in the middle of its cell of rows 296 to 303: a tick under it is
// cut at that cell's edge; where the curve's riser runs down the tick's
// column to a level below, the riser stays and only the tick's end beyond
// the level goes.
TEST(CutTicks, CutsEachTickAtTheEdgeOfItsLinesCell) {
  Picture picture;
  Line(picture, 0, 300, 639, 300, kBlue);
  Line(picture, 50, 301, 50, 310, kBlue);
  Line(picture, 100, 301, 100, 310, kBlue);
  Line(picture, 100, 280, 100, 308, kGreen);
  Line(picture, 100, 308, 150, 308, kGreen);
  Line(picture, 400, 200, 400, 320, kGreen);  // a line ending far from the axis: no tick
  const std::vector<int> rows = CellEdges(Picture::kHeight, 60, 300);
  const std::vector<int> columns = CellEdges(Picture::kWidth, 80, -1);
  CutTicks(picture, 0, columns, rows);
  for (int y = 301; y <= 310; ++y) {
    EXPECT_EQ(picture.at(50, y) != 0, y <= 303) << y;
    EXPECT_EQ(picture.at(100, y) != 0, y <= 308) << y;
    EXPECT_NE(picture.at(400, y), 0) << y;
  }
}

}  // namespace
}  // namespace polydiv
