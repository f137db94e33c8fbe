// BlockState: the parameter block being processed, read by Hentdata and used
// by the outputs. Field names follow the data file's directives.
#pragma once

#include <array>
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
  // The base name of the output files, whole; the writers store their file
  // name here.
  std::string OutputName;
  CommentText Tekst1;
  CommentText Tekst2;
  bool RunSeen = false;  // the block ended on a "#RUN" line
  // The series t0..t40 once the .PRN file has worked it out, so that the plot
  // shows the same terms without dividing again.
  std::array<Real, 41> Terms{};
  bool TermsKnown = false;

  void Reset() { *this = BlockState(); }
  bool Complete() const { return !OutputName.empty() && MaxDegree >= 0 && RunSeen; }
};

}  // namespace polydiv
