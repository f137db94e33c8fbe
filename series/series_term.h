// SeriesTerm: one step of the long division N(B)/D(B). Each expansion starts
// from its own copy of N as the remainder; the (k+1)-th call yields t_k
// (SeriesExpansion, series/series_expansion.h).
#pragma once

#include "common/coefficients.h"
#include "common/real.h"

namespace polydiv {

// Replaces the remainder R(B) by (R(B) - t D(B)) / B and returns t, which is
// R[0] / D[0], or 0 when D[0] is 0. A value beyond the range of Real stops the
// run with runtime error 205 at SeriesTerm.
Real SeriesTerm(Coefficients& remainder, const Coefficients& d, int max_degree);

// Cancels the leading zeros common to N and D (B^k divides both) and tells
// whether N/D then has a power series, which needs D[0] not 0: N = 0 1 over
// D = 0 2 is 0.5, 0, 0, ...; an N of zeros only over a D that is not is the
// zero series; N = 1 over D = 0 1, a D of zeros only, or a block without an
// N (numerator_given false) over a D starting with 0 has none.
bool PreparePowerSeries(Coefficients& n, Coefficients& d, bool numerator_given);

}  // namespace polydiv
