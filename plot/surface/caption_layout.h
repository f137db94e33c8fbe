// Where the picture's captions (its titles, scale captions and indices) go
// when a terminal shows them as characters: in a band of text rows above the
// picture and one below it, each caption whole and at least two blanks from
// its neighbours, keeping its side (left, middle or right) of the picture.
// A band whose captions a row cannot hold takes more rows, one caption after
// the other; before that the second title at the top right, the credit
// line, gives way.
#pragma once

#include <optional>
#include <vector>

#include "plot/picture.h"

namespace polydiv {

struct CaptionPlace {
  bool shown = true;  // false for a caption that gave way
  bool top = true;    // in the band above the picture, else below it
  int row = 0;        // the row within its band
  int column = 0;
  friend bool operator==(const CaptionPlace&, const CaptionPlace&) = default;
};

struct CaptionLayout {
  int top_rows = 0;
  int bottom_rows = 0;
  std::vector<CaptionPlace> places;  // one for each text of the picture, in its order
  friend bool operator==(const CaptionLayout&, const CaptionLayout&) = default;
};

// Lays `texts` out on rows `columns` characters wide over a picture `span`
// characters wide (from the left edge). With `one_row` a band has a single
// row, as inside a pixel picture: nullopt when its captions do not fit it.
// A caption wider than `columns` alone starts at column 0 and is cut there.
std::optional<CaptionLayout> LayOutCaptions(const std::vector<PictureText>& texts, int columns,
                                            int span, bool one_row);

}  // namespace polydiv
