#include "painting/line_art.h"

#include <string>
#include <string_view>
#include <vector>

#include "gtest/gtest.h"

namespace polydiv {
namespace {

// A cell drawn as text: '.' the background, 'b' blue, 'g' green (drawn after
// the blue, as the curve after the axes); the first and last row and column
// are the ring around the cell.
CellPixels Cell(const std::vector<std::string_view>& rows) {
  CellPixels cell;
  cell.width = static_cast<int>(rows.front().size()) - 2;
  cell.height = static_cast<int>(rows.size()) - 2;
  cell.drawn[1] = 1;
  cell.drawn[2] = 2;
  for (std::string_view row : rows) {
    for (char c : row) cell.pixels.push_back(c == 'b' ? 1 : c == 'g' ? 2 : 0);
  }
  return cell;
}

constexpr int kBlue = 1;
constexpr int kGreen = 2;

TEST(ClassifyCell, ShowsTheLinesOfACellByWhereTheyGo) {
  struct Case {
    const char* name;
    std::vector<std::string_view> rows;
    CellArt art;
  };
  const Case cases[] = {
      {.name = "empty",
       .rows = {"......", "......", "......", "......"},
       .art = {CellArt::Kind::kBlank, 0, 0}},
      {.name = "an axis with a tick under it",
       .rows = {"..........", "..........", "bbbbbbbbbb", "....b.....", "....b.....", "..........",
                ".........."},
       .art = {CellArt::Kind::kLine, kBlue, kArmLeft | kArmRight | kArmDown}},
      // Each tick where the curve lies on the axis was two-colored: now
      // the tick is the cell's own arm, in the curve's color on top.
      {.name = "the curve on the axis over a tick",
       .rows = {"..........", "..........", "gggggggggg", "....b.....", "....b.....", "..........",
                ".........."},
       .art = {CellArt::Kind::kLine, kGreen, kArmLeft | kArmRight | kArmDown}},
      // A value a pixel below the axis made a comb of ticks under it: it is
      // the axis' own cell.
      {.name = "the curve a pixel under the axis, a tick through both",
       .rows = {"..........", "..........", "bbbbbbbbbb", "gggggggggg", "....b.....", "....b.....",
                ".........."},
       .art = {CellArt::Kind::kLine, kGreen, kArmLeft | kArmRight | kArmDown}},
      // Where the curve climbs back over the axis it ended in a stub
      // pointing down: the riser goes up, and the cell says so.
      {.name = "the curve climbing back over the axis",
       .rows = {".....g....", ".....g....", "bbbbbgbbbb", ".....g....", "gggggg....", "..........",
                ".........."},
       .art = {CellArt::Kind::kLine, kGreen, kArmLeft | kArmRight | kArmUp}},
      {.name = "a step down",
       .rows = {"........", "ggggg...", "....g...", "....g...", "....g..."},
       .art = {CellArt::Kind::kLine, kGreen, kArmLeft | kArmDown}},
      {.name = "a small step inside the cell",
       .rows = {"..........", "ggggg.....", "....g.....", "....g.....", "....gggggg", ".........."},
       .art = {CellArt::Kind::kLine, kGreen, kArmLeft | kArmRight}},
      {.name = "the upright axis with a tick left of it",
       .rows = {"....b...", "....b...", "..bbb...", "....b...", "....b..."},
       .art = {CellArt::Kind::kLine, kBlue, kArmLeft | kArmUp | kArmDown}},
      {.name = "a line that ends in the cell",
       .rows = {"........", "gggg....", "........"},
       .art = {CellArt::Kind::kLine, kGreen, kArmLeft}},
      // A line two pixels wide on the edge crosses no edge of its own.
      {.name = "a wide line along the left edge",
       .rows = {"bb......", "bb......", "bb......", "bb......", "bb......"},
       .art = {CellArt::Kind::kLine, kBlue, kArmUp | kArmDown}},
      {.name = "a fill",
       .rows = {"bbbbbb", "bbbbbb", "bbbbbb", "bbbbbb", "bbbbbb", "bbbbbb"},
       .art = {CellArt::Kind::kOther, kBlue, 0}},
      {.name = "a point",
       .rows = {".....", ".....", "..g..", ".....", "....."},
       .art = {CellArt::Kind::kOther, kGreen, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyCell(Cell(c.rows)), c.art) << c.name;
  }
}

TEST(LineCharacter, HasAnArmForEachSide) {
  EXPECT_EQ(LineCharacter(0), U' ');
  EXPECT_EQ(LineCharacter(kArmLeft | kArmRight), U'─');
  EXPECT_EQ(LineCharacter(kArmLeft | kArmRight | kArmDown), U'┬');
  EXPECT_EQ(LineCharacter(kArmUp | kArmDown | kArmLeft), U'┤');
  EXPECT_EQ(LineCharacter(kArmLeft | kArmUp), U'┘');
  EXPECT_EQ(LineCharacter(kArmDown), U'│');
  EXPECT_EQ(LineCharacter(kArmLeft), U'─');
}

}  // namespace
}  // namespace polydiv
