// BlockState: the parameter block being processed, read by Hentdata and read
// by the outputs. Field names follow the data file's directives.
#pragma once

#include <cstdint>
#include <string>

#include "common/bounded_text.h"
#include "common/coefficients.h"

namespace polydiv {

struct BlockState {
  Coefficients N;               // numerator, entry i the coefficient of B^i
  Coefficients D;               // denominator
  std::int16_t MaxN = -1;       // highest index given for N; -1 when none
  std::int16_t MaxD = -1;       // highest index given for D; -1 when none
  std::int16_t MaxDegree = -1;  // the larger of MaxN and MaxD
  // The base name of the output files, whole.
  std::string OutputName;
  CommentText Tekst1;
  CommentText Tekst2;
  bool RunSeen = false;  // the block ended on a "#RUN" line

  void Reset() { *this = BlockState(); }
  bool Complete() const { return !OutputName.empty() && MaxDegree >= 0 && RunSeen; }
};

}  // namespace polydiv
