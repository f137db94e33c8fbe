// Where the picture's captions (its titles, scale captions and indices) go
// when a terminal shows them as characters: in a band of text rows above the
// picture and one below it, each caption whole and at least two blanks from
// its neighbours, keeping its side (left, middle or right) of the picture.
// A band whose captions a row cannot hold takes more rows, one caption after
// the other; before that the second title at the top right, the credit
// line, gives way. A caption wider than the rows is wrapped at its blanks,
// each of its lines on a row of its own.
#pragma once

#include <cstddef>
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

// One line of a caption as it is shown: the bytes from `offset` on, `length`
// of them, of the picture's text `index`, at `place`.
struct CaptionPiece {
  std::size_t index = 0;
  std::size_t offset = 0;
  std::size_t length = 0;
  CaptionPlace place;
  friend bool operator==(const CaptionPiece&, const CaptionPiece&) = default;
};

struct CaptionLayout {
  int top_rows = 0;
  int bottom_rows = 0;
  // One for each text of the picture, in its order: where it (its first
  // line) stands.
  std::vector<CaptionPlace> places;
  // Every line shown, of every caption shown.
  std::vector<CaptionPiece> pieces;
  friend bool operator==(const CaptionLayout&, const CaptionLayout&) = default;
};

// Lays `texts` out on rows `columns` characters wide over a picture `span`
// characters wide (from the left edge). With `one_row` a band has a single
// row, as inside a pixel picture, where each caption keeps its own height and
// only those whose glyphs share rows of pixels keep apart: nullopt when they
// do not fit it.
// A caption wider than `columns` is wrapped at its blanks, a word wider than
// `columns` broken at that width.
std::optional<CaptionLayout> LayOutCaptions(const std::vector<PictureText>& texts, int columns,
                                            int span, bool one_row);

}  // namespace polydiv
