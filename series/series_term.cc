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

}  // namespace polydiv
