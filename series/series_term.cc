#include "series/series_term.h"

namespace polydiv {

Real SeriesTerm(Coefficients& Remainder, const Coefficients& D, int MaxDegree) {
  ErrorLocation here("SeriesTerm");
  Real term = D[0] == Real(0.0) ? Real(0.0) : Remainder[0] / D[0];
  // Ascending, so each entry is read before it is overwritten; the product
  // first, then the difference.
  for (int i = 1; i <= MaxDegree; ++i) {
    Real product = term * D[i];
    Remainder[i - 1] = Remainder[i] - product;
  }
  Remainder[MaxDegree] = 0.0;
  return term;
}

bool PreparePowerSeries(Coefficients& N, Coefficients& D, bool numerator_given) {
  for (int shift = 0; numerator_given && shift < Coefficients::kMaxIndex; ++shift) {
    if (D[0] != Real(0.0) || N[0] != Real(0.0)) break;
    for (int i = 0; i < Coefficients::kMaxIndex; ++i) {
      N[i] = N[i + 1];
      D[i] = D[i + 1];
    }
    N[Coefficients::kMaxIndex] = 0.0;
    D[Coefficients::kMaxIndex] = 0.0;
  }
  return D[0] != Real(0.0);
}

}  // namespace polydiv
