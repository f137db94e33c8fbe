// BlockState: the parameter block being processed, read by Hentdata and read
// by the outputs. Field names follow the data file's directives.
#pragma once

#include <cstdint>
#include <string>

#include "common/bounded_text.h"
#include "common/coefficients.h"

namespace polydiv {

struct BlockState {
  Coefficients n;                // numerator, entry i the coefficient of B^i
  Coefficients d;                // denominator
  std::int16_t max_n = -1;       // highest index given for N; -1 when none
  std::int16_t max_d = -1;       // highest index given for D; -1 when none
  std::int16_t max_degree = -1;  // the larger of max_n and max_d
  // The base name of the output files, whole.
  std::string output_name;
  CommentText tekst1;
  CommentText tekst2;
  bool run_seen = false;  // the block ended on a "#RUN" line

  void Reset() { *this = BlockState(); }
  bool Complete() const { return !output_name.empty() && max_degree >= 0 && run_seen; }
};

}  // namespace polydiv
