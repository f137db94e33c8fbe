/*
 * Works out terms on demand, each call dividing on from the remainder the last one left.
 */
#include "series/series_expansion.h"

#include "common/runtime_error.h"
#include "series/series_term.h"

namespace polydiv {

// PreparePowerSeries shifts remainder_ and d_ in place, so both must be declared, and thus
// initialized, before has_power_series_.
SeriesExpansion::SeriesExpansion(const BlockState& block)
    : remainder_(block.n),
      d_(block.d),
      max_degree_(block.max_degree),
      has_power_series_(PreparePowerSeries(remainder_, d_, block.max_n >= 0)) {}

Real SeriesExpansion::Term(int k) {
  // After Term(100) known_ is 101, so 100 may be asked again but 99 is refused.
  if (k < 0 || (k >= kMaxTerms && k < known_ - 1)) RaiseRuntimeError(kRangeCheck);
  for (; known_ <= k; ++known_) {
    last_ = SeriesTerm(remainder_, d_, max_degree_);
    if (known_ < kMaxTerms) terms_[static_cast<std::size_t>(known_)] = last_;
  }
  return k < kMaxTerms ? terms_[static_cast<std::size_t>(k)] : last_;
}

}  // namespace polydiv
