/*
 * Rounds rationals and the end points of balls to 10-digit figures in integer arithmetic. Both
 * kinds of input become an integer fraction, which one routine scales by a power of ten and
 * rounds. A ball is read through its two ends: equal figures settle it, while neighbouring ones
 * leave a boundary, which can then be worked out as an exact midpoint for testing a root. The
 * powers of ten come from a table that grows on demand and is shared by all calls.
 */
#include "roots/exact_rounding.h"

#include <memory>
#include <vector>

#include "roots/flint_owner.h"
#include "roots/work_budget.h"

namespace polydiv {
namespace {

// Compares a with b * 10^p (a, b > 0).
int CompareWithPowerOfTen(const fmpz_t a, const fmpz_t b, slong p) {
  Fmpz scaled;
  if (p >= 0) {
    MultiplyByTenTo(scaled.v, b, static_cast<ulong>(p));
    return fmpz_cmp(a, scaled.v);
  }
  // A negative power moves to the other side, a * 10^-p against b, so that both stay integers.
  MultiplyByTenTo(scaled.v, a, static_cast<ulong>(-p));
  return fmpz_cmp(scaled.v, b);
}

// The figure of num / den (den > 0), rounded with ties away from zero.
RootFigure RoundFraction(const fmpz_t num, const fmpz_t den) {
  RootFigure figure;
  // Zero has no first digit: the search for e below would go down forever.
  if (fmpz_is_zero(num)) return figure;
  figure.negative = fmpz_sgn(num) < 0;
  Fmpz a;
  fmpz_abs(a.v, num);
  // The power of ten of the first digit: 10^e <= a / den < 10^(e + 1).
  slong e =
      static_cast<slong>(fmpz_sizeinbase(a.v, 10)) - static_cast<slong>(fmpz_sizeinbase(den, 10));
  while (CompareWithPowerOfTen(a.v, den, e) < 0) --e;
  while (CompareWithPowerOfTen(a.v, den, e + 1) >= 0) ++e;
  // k = floor((2 N + D) / (2 D)) with N / D = a / den * 10^(9 - e).
  Fmpz n;
  Fmpz d;
  // For 2/3, e is -1, so n = 2 * 10^10 and d = 3, and k = floor((4 * 10^10 + 3) / 6) = 6666666667.
  if (e <= 9) {
    MultiplyByTenTo(n.v, a.v, static_cast<ulong>(9 - e));
    fmpz_set(d.v, den);
  } else {
    fmpz_set(n.v, a.v);
    MultiplyByTenTo(d.v, den, static_cast<ulong>(e - 9));
  }
  fmpz_mul_2exp(n.v, n.v, 1);
  fmpz_add(n.v, n.v, d.v);
  fmpz_mul_2exp(d.v, d.v, 1);
  Fmpz k;
  fmpz_fdiv_q(k.v, n.v, d.v);
  figure.digits = fmpz_get_si(k.v);
  // Rounding up can carry into an eleventh digit, as for 9.9999999996, which becomes 1.000000000
  // with the exponent one higher.
  if (figure.digits == RootFigure::kHigh) {
    figure.digits = RootFigure::kLow;
    ++e;
  }
  figure.exponent = static_cast<int>(e);
  return figure;
}

// Needs a finite x. The conversion is exact: 0.75 is 3 * 2^-2 and goes on as 3 / 4.
RootFigure RoundDyadic(const arf_t x) {
  Fmpz mantissa;
  Fmpz exponent;
  arf_get_fmpz_2exp(mantissa.v, exponent.v, x);
  const slong shift = fmpz_get_si(exponent.v);
  Fmpz den;
  fmpz_one(den.v);
  if (shift >= 0) {
    fmpz_mul_2exp(mantissa.v, mantissa.v, static_cast<ulong>(shift));
  } else {
    fmpz_mul_2exp(den.v, den.v, static_cast<ulong>(-shift));
  }
  return RoundFraction(mantissa.v, den.v);
}

// The exact value of a figure.
void FigureValue(fmpq_t q, const RootFigure& figure) {
  fmpz_set_si(fmpq_numref(q), figure.negative ? -figure.digits : figure.digits);
  fmpz_one(fmpq_denref(q));
  const int shift = figure.exponent - 9;
  if (shift >= 0) {
    MultiplyByTenTo(fmpq_numref(q), fmpq_numref(q), static_cast<ulong>(shift));
  } else {
    MultiplyByTenTo(fmpq_denref(q), fmpq_denref(q), static_cast<ulong>(-shift));
  }
  // Sums and comparisons of fmpq values expect lowest terms: 1500000000 / 10^9 becomes 3 / 2.
  fmpq_canonicalise(q);
}

}  // namespace

void MultiplyByTenTo(fmpz_t x, const fmpz_t y, ulong k) {
  constexpr ulong kKept = 512;
  static std::vector<std::unique_ptr<Fmpz>> powers;
  if (k >= kKept) {
    Fmpz power;
    fmpz_ui_pow_ui(power.v, 10, k);
    fmpz_mul(x, y, power.v);
    return;
  }
  // Filled in order without gaps, so powers[i] is 10^i.
  while (powers.size() <= k) {
    auto next = std::make_unique<Fmpz>();
    if (powers.empty()) {
      fmpz_one(next->v);
    } else {
      fmpz_mul_ui(next->v, powers.back()->v, 10);
    }
    powers.push_back(std::move(next));
  }
  fmpz_mul(x, y, powers[k]->v);
}

RootFigure RoundRational(const fmpq_t q) { return RoundFraction(fmpq_numref(q), fmpq_denref(q)); }

Reading ReadFigure(const arb_t x) {
  Reading reading;
  if (arb_is_zero(x)) {
    reading.figure = RootFigure{};
    return reading;
  }
  if (!arb_is_finite(x)) return reading;
  if (arb_contains_zero(x)) {
    reading.has_boundary = true;
    reading.boundary_is_zero = true;
    return reading;
  }
  Arf low;
  Arf high;
  // The bounds are rounded outward and figures keep the order of values, so equal figures at both
  // ends hold for the whole ball. Ends more than one figure apart leave the reading empty.
  arb_get_lbound_arf(low.v, x, kMaxPrecision);
  arb_get_ubound_arf(high.v, x, kMaxPrecision);
  const RootFigure below = RoundDyadic(low.v);
  const RootFigure above = RoundDyadic(high.v);
  if (below == above) {
    reading.figure = below;
  } else if (below.Next() == above) {
    reading.has_boundary = true;
    reading.below = below;
    reading.above = above;
  }
  return reading;
}

RootFigure Boundary(fmpq_t t, const Reading& reading) {
  if (reading.boundary_is_zero) {
    fmpq_zero(t);
    return RootFigure{};
  }
  // Between 1.000000000 and 1.000000001 the boundary is 1.0000000005, a tie that rounds to the
  // latter.
  Fmpq other;
  FigureValue(t, reading.below);
  FigureValue(other.v, reading.above);
  fmpq_add(t, t, other.v);
  fmpq_div_2exp(t, t, 1);
  return RoundRational(t);
}

}  // namespace polydiv
