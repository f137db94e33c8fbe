#include "series/series_expansion.h"

#include "common/runtime_error.h"
#include "series/series_term.h"

namespace polydiv {

SeriesExpansion::SeriesExpansion(const BlockState& block)
    : remainder_(block.n),
      d_(block.d),
      max_degree_(block.max_degree),
      has_power_series_(PreparePowerSeries(remainder_, d_, block.max_n >= 0)) {}

Real SeriesExpansion::Term(int k) {
  if (k < 0 || k >= kMaxTerms) RaiseRuntimeError(kRangeCheck);
  for (; known_ <= k; ++known_) {
    terms_[static_cast<std::size_t>(known_)] = SeriesTerm(remainder_, d_, max_degree_);
  }
  return terms_[static_cast<std::size_t>(k)];
}

}  // namespace polydiv
