// SeriesExpansion: the power series t0 + t1·B + t2·B² + ... of one block,
// worked out term by term as far as the block's outputs ask, each term once:
// the plot shows the .PRN file's terms without dividing again.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "common/block_state.h"
#include "common/coefficients.h"
#include "common/real.h"

namespace polydiv {

// The terms kept for a later output of a block: the plot's 40 and the
// default .PRN file's 41. Terms beyond them are worked out in turn and not
// kept, so a long series (--terms) takes no more memory than a short one.
inline constexpr int kMaxTerms = 41;

class SeriesExpansion {
 public:
  // The block's N/D with the leading zeros common to N and D cancelled.
  explicit SeriesExpansion(const BlockState& block);

  // Whether N/D has a power series (PreparePowerSeries); without one the
  // terms are what SeriesTerm gives for D[0] = 0.
  bool has_power_series() const { return has_power_series_; }

  // t_k, the terms before it worked out first: any k below kMaxTerms, or,
  // beyond those kept, the last term worked out or a later one, so that
  // such terms are asked in turn. Another k is runtime error 201. A term beyond the range of Real
  // stops the run with runtime error 205 at SeriesTerm, once those before it
  // are known.
  Real Term(int k);

  // How many terms are worked out: the number of the term being worked out
  // when SeriesTerm stops the run.
  int known() const { return known_; }

  // t0 .. t(kCount-1).
  template <std::size_t KCount>
  std::span<const Real, KCount> First() {
    static_assert(KCount > 0 && KCount <= kMaxTerms);
    Term(static_cast<int>(KCount) - 1);
    return std::span<const Real, KCount>(terms_.data(), KCount);
  }

 private:
  Coefficients remainder_;
  Coefficients d_;
  int max_degree_;
  bool has_power_series_;
  std::array<Real, kMaxTerms> terms_{};
  Real last_;      // t(known_-1)
  int known_ = 0;  // t0 .. t(known_-1) are worked out
};

}  // namespace polydiv
