#include "series/series_term.h"

namespace polydiv {

Real SeriesTerm(Coefficients& remainder, const Coefficients& d, int max_degree) {
  ErrorLocation here("SeriesTerm");
  Real term = d[0] == Real(0.0) ? Real(0.0) : remainder[0] / d[0];
  // Ascending, so each entry is read before it is overwritten; the product
  // first, then the difference.
  for (int i = 1; i <= max_degree; ++i) {
    Real product = term * d[i];
    remainder[i - 1] = remainder[i] - product;
  }
  remainder[max_degree] = 0.0;
  return term;
}

bool PreparePowerSeries(Coefficients& n, Coefficients& d, bool numerator_given) {
  for (int shift = 0; numerator_given && shift < Coefficients::kMaxIndex; ++shift) {
    if (d[0] != Real(0.0) || n[0] != Real(0.0)) break;
    for (int i = 0; i < Coefficients::kMaxIndex; ++i) {
      n[i] = n[i + 1];
      d[i] = d[i + 1];
    }
    n[Coefficients::kMaxIndex] = 0.0;
    d[Coefficients::kMaxIndex] = 0.0;
  }
  return d[0] != Real(0.0);
}

}  // namespace polydiv
