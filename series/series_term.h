// SeriesTerm: one step of the long division N(B)/D(B). Each expansion starts
// from its own copy of N as the remainder; the (k+1)-th call yields t_k.
// ExpandSeries: the first terms of a block, the one expansion every output uses.
#pragma once

#include <cstddef>

#include "common/block_state.h"
#include "common/coefficients.h"
#include "common/real.h"

namespace polydiv {

// Replaces the remainder R(B) by (R(B) - t D(B)) / B and returns t, which is
// R[0] / D[0], or 0 when D[0] is 0. A value beyond the range of Real stops the
// run with runtime error 205 at SeriesTerm.
Real SeriesTerm(Coefficients& Remainder, const Coefficients& D, int MaxDegree);

// Cancels the leading zeros common to N and D (B^k divides both) and tells
// whether N/D then has a power series, which needs D[0] not 0: N = 0 1 over
// D = 0 2 is 0.5, 0, 0, ...; an N of zeros only over a D that is not is the
// zero series; N = 1 over D = 0 1, a D of zeros only, or a block without an
// N (numerator_given false) over a D starting with 0 has none.
bool PreparePowerSeries(Coefficients& N, Coefficients& D, bool numerator_given);

// Whether the block's N/D has a power series (PreparePowerSeries on copies).
bool HasPowerSeries(const BlockState& block);

// The first `count` terms t0 .. t(count-1) of the block's N/D (count at most
// kMaxTerms), the leading zeros common to N and D cancelled; without a power
// series they are what SeriesTerm gives for D[0] = 0. Each is handed to
// use_term(k, t_k) as soon as it is known, so a term out of range (runtime
// error 205) stops the run after the earlier ones were used. The terms are
// kept in the block: a later expansion of no more terms takes them from there
// without dividing again.
template <typename UseTerm>
void ExpandSeries(BlockState& block, int count, UseTerm&& use_term) {
  if (block.KnownTerms >= count) {
    for (int k = 0; k < count; ++k) use_term(k, block.Terms[static_cast<std::size_t>(k)]);
    return;
  }
  Coefficients remainder = block.N;
  Coefficients d = block.D;
  PreparePowerSeries(remainder, d, block.MaxN >= 0);
  for (int k = 0; k < count; ++k) {
    const Real term = SeriesTerm(remainder, d, block.MaxDegree);
    block.Terms[static_cast<std::size_t>(k)] = term;
    block.KnownTerms = k + 1;
    use_term(k, term);
  }
}

}  // namespace polydiv
