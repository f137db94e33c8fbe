#include "roots/ball_isolation.h"

#include <acb_poly.h>
#include <arb.h>

#include <algorithm>
#include <cmath>

#include "roots/flint_owner.h"

namespace polydiv {
namespace {

// The guesses lie apart by more than a part in a million: the solver has
// told the roots apart, and its guesses are a good start. Guesses that it
// has not told apart start worse than the usual start, whose points close
// in on a cluster from all sides.
bool Separated(std::span<const std::complex<double>> z) {
  for (std::size_t i = 0; i < z.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (std::abs(z[i] - z[j]) <= 1e-6 * (1 + std::abs(z[i]))) return false;
    }
  }
  return true;
}

// The power of two just above the largest part of the balls' midpoints, or
// of their radii; for all of them 0 (which arb bounds by -ARF_PREC_EXACT),
// -2^40, so that the two can be compared by their difference.
constexpr slong kNoSize = -(slong{1} << 40);

slong LargestMidpoint(acb_srcptr z, slong n) {
  slong largest = kNoSize;
  for (slong i = 0; i < n; ++i) {
    largest = std::max({largest, arf_abs_bound_lt_2exp_si(arb_midref(acb_realref(z + i))),
                        arf_abs_bound_lt_2exp_si(arb_midref(acb_imagref(z + i)))});
  }
  return largest;
}

slong LargestRadius(acb_srcptr z, slong n) {
  slong largest = kNoSize;
  Arf radius;
  for (slong i = 0; i < n; ++i) {
    for (const arb_struct* part : {acb_realref(z + i), acb_imagref(z + i)}) {
      arf_set_mag(radius.v, arb_radref(part));
      largest = std::max(largest, arf_abs_bound_lt_2exp_si(radius.v));
    }
  }
  return largest;
}

}  // namespace

Isolation Isolate(acb_ptr roots, const fmpz_poly_t f, slong prec, bool first, WorkBudget& budget,
                  std::span<const std::complex<double>> start) {
  const slong degree = fmpz_poly_degree(f);
  acb_poly_struct poly[1];
  acb_poly_init(poly);
  acb_poly_set_fmpz_poly(poly, f, prec);
  if (first && static_cast<slong>(start.size()) == degree && Separated(start)) {
    // The floating-point solver's roots, most steps done already; each moved
    // by a part in 10^9 in a direction of its own, since equal starts (a
    // cluster) or starts all on the axis (a pair taken for a double root)
    // would stay so.
    std::complex<double> turn(1.0, 0.0);
    for (slong i = 0; i < degree; ++i) {
      turn *= std::complex<double>(0.4, 0.9);
      turn /= std::abs(turn);
      const auto& z = start[static_cast<std::size_t>(i)];
      const std::complex<double> moved = z + 1e-9 * (1.0 + std::abs(z)) * turn;
      acb_set_d_d(roots + i, moved.real(), moved.imag());
    }
  } else if (first) {
    // Powers of a point off the axes and inside the circle, the usual start.
    Acb step;
    acb_set_d_d(step.v, 0.4, 0.9);
    acb_one(roots);
    for (slong i = 1; i < degree; ++i) acb_mul(roots + i, roots + i - 1, step.v, prec);
    for (slong i = 0; i < degree; ++i) acb_get_mid(roots + i, roots + i);
  }
  const slong steps = std::max<slong>(4 * degree + 64, prec);
  Isolation result = Isolation::kOpen;
  slong last = steps;
  for (slong step = 0; step < last; ++step) {
    if (!budget.Take(degree, prec)) {
      result = Isolation::kNoBudget;
      break;
    }
    const slong size = LargestMidpoint(roots, degree);
    _acb_poly_refine_roots_durand_kerner(roots, poly->coeffs, degree + 1, prec);
    // Converged to within the precision: a few more steps, then the discs.
    if (LargestRadius(roots, degree) - size < -(prec * 3) / 4) last = std::min(last, step + 3);
  }
  // The discs cost about a step.
  if (result != Isolation::kNoBudget && !budget.Take(degree, prec)) result = Isolation::kNoBudget;
  if (result != Isolation::kNoBudget &&
      _acb_poly_validate_roots(roots, poly->coeffs, degree + 1, prec) == degree &&
      acb_poly_validate_real_roots(roots, poly, prec) != 0) {
    for (slong i = 0; i < degree; ++i) {
      if (arb_contains_zero(acb_imagref(roots + i))) arb_zero(acb_imagref(roots + i));
    }
    result = Isolation::kIsolated;
  }
  acb_poly_clear(poly);
  return result;
}

}  // namespace polydiv
