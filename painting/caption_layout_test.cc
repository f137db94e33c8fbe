#include "painting/caption_layout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace polydiv {
namespace {

// The result plot's captions where the plot window puts them.
const std::vector<PictureText> kCaptions = {{13, 1, 15, "Skala:0.1000000"},
                                            {200, 1, 15, "Resultat fra polynomisk division"},
                                            {530, 1, 15, "polydiv 1.0"},
                                            {218, 460, 15, "Skala: n:1  Tid:1.0000000"},
                                            {608, 460, 15, "n=39"}};
constexpr std::size_t kCredit = 2;

// Every caption shown whole inside the row, at least two blanks from the
// next one on its row.
void ExpectWholeAndApart(const CaptionLayout& layout, int columns, const std::string& name) {
  ASSERT_EQ(layout.places.size(), kCaptions.size()) << name;
  for (std::size_t i = 0; i < kCaptions.size(); ++i) {
    const CaptionPlace& a = layout.places[i];
    if (!a.shown) continue;
    const int length = static_cast<int>(kCaptions[i].text.size());
    EXPECT_GE(a.column, 0) << name << ": " << kCaptions[i].text;
    EXPECT_LE(a.column + length, columns) << name << ": " << kCaptions[i].text;
    EXPECT_LT(a.row, a.top ? layout.top_rows : layout.bottom_rows) << name;
    for (std::size_t j = 0; j < kCaptions.size(); ++j) {
      const CaptionPlace& b = layout.places[j];
      if (j == i || !b.shown || b.top != a.top || b.row != a.row || b.column < a.column) continue;
      EXPECT_GE(b.column, a.column + length + 2) << name << ": " << kCaptions[j].text;
    }
  }
}

TEST(LayOutCaptions, KeepsEveryCaptionWholeAndApartFromFortyByTwelveUp) {
  struct Case {
    const char* name;
    int columns, span;
    bool one_row;
    int top_rows, bottom_rows;
    bool credit;
  };
  for (const Case& c : {
           // Symbols: rows of text above and below the picture, as wide as the window.
           Case{.name = "symbols 40 x 12",
           .columns = 40,
           .span = 23,
           .one_row = false,
           .top_rows = 2,
           .bottom_rows = 1,
           .credit = false},
           Case{.name = "symbols 80 x 24",
           .columns = 80,
           .span = 59,
           .one_row = false,
           .top_rows = 1,
           .bottom_rows = 1,
           .credit = true},
           Case{.name = "symbols 100 x 30",
           .columns = 100,
           .span = 75,
           .one_row = false,
           .top_rows = 1,
           .bottom_rows = 1,
           .credit = true},
           // A reduced pixel picture: one row of glyphs each, in its width.
           Case{.name = "pixels 80 x 24",
           .columns = 49,
           .span = 49,
           .one_row = true,
           .top_rows = 1,
           .bottom_rows = 1,
           .credit = false},
           Case{.name = "pixels 100 x 30",
           .columns = 62,
           .span = 62,
           .one_row = true,
           .top_rows = 1,
           .bottom_rows = 1,
           .credit = true},
           // Too narrow for its glyphs: text rows of the terminal.
           Case{.name = "pixels 40 x 12",
           .columns = 40,
           .span = 22,
           .one_row = false,
           .top_rows = 2,
           .bottom_rows = 1,
           .credit = false},
       }) {
    const std::optional<CaptionLayout> layout =
        LayOutCaptions(kCaptions, c.columns, c.span, c.one_row);
    ASSERT_TRUE(layout.has_value()) << c.name;
    EXPECT_EQ(layout->top_rows, c.top_rows) << c.name;
    EXPECT_EQ(layout->bottom_rows, c.bottom_rows) << c.name;
    EXPECT_EQ(layout->places[kCredit].shown, c.credit) << c.name;
    for (std::size_t i = 0; i < kCaptions.size(); ++i) {
      if (i != kCredit) {
        EXPECT_TRUE(layout->places[i].shown) << c.name << ": " << i;
      }
    }
    ExpectWholeAndApart(*layout, c.columns, c.name);
  }
}

TEST(LayOutCaptions, KeepsEachCaptionsSideOfThePicture) {
  const std::optional<CaptionLayout> layout = LayOutCaptions(kCaptions, 100, 100, false);
  ASSERT_TRUE(layout.has_value());
  const std::vector<CaptionPlace> expected = {{true, true, 0, 2},
                                              {true, true, 0, 35},
                                              {true, true, 0, 86},
                                              {true, false, 0, 37},
                                              {true, false, 0, 96}};
  EXPECT_EQ(layout->places, expected);
}

// polydiv-roots' verdict is wider than 40 columns: it is wrapped at its
// blanks, every word shown, each line on a row of its own and within the
// rows, the other captions of its band on rows of their own.
TEST(LayOutCaptions, WrapsACaptionWiderThanTheRowsAtItsBlanks) {
  const std::string verdict = "ikke stabil: en 1/z p\x86 eller uden for enhedscirklen";
  const std::vector<PictureText> texts = {
      {8, 454, 15, "2 uden for billedet"}, {116, 466, 15, verdict}, {600, 466, 15, "n=20"}};
  const struct {
    int columns;
    std::vector<std::string> verdict_lines;
    int bottom_rows;
  } cases[] = {
      {.columns = 40,
       .verdict_lines = {"ikke stabil: en 1/z p\x86 eller uden for", "enhedscirklen"},
       .bottom_rows = 4},
      {.columns = 24,
       .verdict_lines = {"ikke stabil: en 1/z p\x86", "eller uden for", "enhedscirklen"},
       .bottom_rows = 5},
      // "2 uden for billedet" in two rows too.
      {.columns = 10,
       .verdict_lines = {"ikke", "stabil: en", "1/z p\x86", "eller uden", "for", "enhedscirk",
                         "len"},
       .bottom_rows = 10},
  };
  for (const auto& c : cases) {
    const std::optional<CaptionLayout> layout = LayOutCaptions(texts, c.columns, c.columns, false);
    ASSERT_TRUE(layout.has_value()) << c.columns;
    std::vector<std::string> lines;
    std::vector<int> rows;
    for (const CaptionPiece& piece : layout->pieces) {
      EXPECT_FALSE(piece.place.top);
      EXPECT_GE(piece.place.column, 0) << c.columns;
      EXPECT_LE(piece.place.column + static_cast<int>(piece.length), c.columns) << c.columns;
      if (piece.index == 1) {
        lines.push_back(texts[1].text.substr(piece.offset, piece.length));
        rows.push_back(piece.place.row);
      } else {
        // "2 uden for billedet" left of the verdict, "n=20" right of it, on rows of their own.
        EXPECT_NE(piece.place.row, rows.empty() ? -1 : rows.back()) << c.columns;
      }
    }
    EXPECT_EQ(lines, c.verdict_lines) << c.columns;
    for (std::size_t k = 1; k < rows.size(); ++k) EXPECT_EQ(rows[k], rows[k - 1] + 1);
    EXPECT_EQ(layout->bottom_rows, c.bottom_rows) << c.columns;
  }
  // In a row of glyphs inside a pixel picture a caption is never wrapped.
  EXPECT_FALSE(LayOutCaptions(texts, 40, 40, true).has_value());
}

// Inside a reduced pixel picture each caption keeps its own height, so
// polydiv-roots' captions at three heights above the plane do not crowd one
// row: all are shown, those at one height apart.
TEST(LayOutCaptions, InOneRowOnlyCaptionsAtOneHeightKeepApart) {
  const std::vector<PictureText> texts = {{200, 1, 15,
                                           "AR(2) med komplekse r\x9B"
                                           "dder"},
                                          {530, 1, 15, "polydiv 1.0"},
                                          {8, 14, 15,
                                           "Inverse r\x9B"
                                           "dder 1/z og enhedscirklen"},
                                          {8, 26, 15, "Skala:0.2500000"},
                                          {326, 26, 15, "Imagin\x91rdel"}};
  const std::optional<CaptionLayout> layout = LayOutCaptions(texts, 72, 72, true);
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(layout->top_rows, 1);
  const std::vector<int> columns = {21, 59, 0, 0, 36};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_TRUE(layout->places[i].shown) << i;
    EXPECT_EQ(layout->places[i].column, columns[i]) << i;
  }
}

TEST(LayOutCaptions, InOneRowWhatDoesNotFitIsNone) {
  EXPECT_FALSE(LayOutCaptions(kCaptions, 30, 30, true).has_value());
  EXPECT_TRUE(LayOutCaptions({}, 10, 10, true).has_value());
}

}  // namespace
}  // namespace polydiv
