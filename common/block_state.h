// BlockState: the parameter block being processed, read by Hentdata and used
// by the outputs. Field names follow the data file's directives.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/bounded_text.h"
#include "common/coefficients.h"

namespace polydiv {

// The most terms of a block's series that an output uses: the .PRN file's.
inline constexpr int kMaxTerms = 41;

struct BlockState {
  Coefficients N;               // numerator, entry i the coefficient of B^i
  Coefficients D;               // denominator
  std::int16_t MaxN = -1;       // highest index given for N; -1 when none
  std::int16_t MaxD = -1;       // highest index given for D; -1 when none
  std::int16_t MaxDegree = -1;  // the larger of MaxN and MaxD
  // The base name of the output files, whole; the writers store their file
  // name here.
  std::string OutputName;
  CommentText Tekst1;
  CommentText Tekst2;
  bool RunSeen = false;  // the block ended on a "#RUN" line
  // The terms t0, t1, ... as far as an expansion of the block has worked them
  // out, so that the plot shows the .PRN file's terms without dividing again.
  std::array<Real, kMaxTerms> Terms{};
  int KnownTerms = 0;

  void Reset() { *this = BlockState(); }
  bool Complete() const { return !OutputName.empty() && MaxDegree >= 0 && RunSeen; }
};

}  // namespace polydiv
