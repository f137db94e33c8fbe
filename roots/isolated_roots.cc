#include "roots/isolated_roots.h"

#include <arb.h>

#include <algorithm>
#include <tuple>

#include "roots/ball_isolation.h"
#include "roots/exact_parts.h"
#include "roots/exact_rounding.h"
#include "roots/flint_owner.h"

namespace polydiv {
namespace {

// Bits of the ball arithmetic: the isolation starts low and doubles while
// the work budget lasts.
constexpr slong kFirstPrecision = 64;
// From this precision on, a figure still at a rounding boundary is tested
// exactly for lying on it.
constexpr slong kExactTestPrecision = 128;

// The figures of a ball's three parts, or nullopt where a ball leaves one
// open, and the root's side of the circle where the ball tells it. With `f`,
// a figure at a boundary is tested exactly.
std::optional<SettledRoot> Settle(acb_srcptr roots, slong j, const fmpz_poly_t f, slong prec,
                                  WorkBudget& budget) {
  const acb_struct* z = roots + j;
  SettledRoot root;
  Arb modulus;
  acb_abs(modulus.v, z, prec);
  const std::tuple<RootPart, const arb_struct*, RootFigure*> parts[] = {
      {RootPart::kReal, acb_realref(z), &root.real},
      {RootPart::kImaginary, acb_imagref(z), &root.imaginary},
      {RootPart::kModulus, modulus.v, &root.modulus},
  };
  for (const auto& [part, ball, figure] : parts) {
    const Reading reading = ReadFigure(ball);
    if (reading.figure) {
      *figure = *reading.figure;
      continue;
    }
    if (f == nullptr || !reading.has_boundary || prec < kExactTestPrecision) return std::nullopt;
    Fmpq t;
    const RootFigure at_boundary = Boundary(t.v, reading);
    if (HasPartExactly(f, roots, j, part, t.v, prec, budget) != PartMatch::kYes)
      return std::nullopt;
    *figure = at_boundary;
  }
  Arb one;
  arb_one(one.v);
  if (arb_lt(modulus.v, one.v)) {
    root.side = CircleSide::kOnOrInside;
  } else if (arb_gt(modulus.v, one.v)) {
    root.side = CircleSide::kOutside;
  }
  return root;
}

// A squarefree factor of degree 1: its root is rational.
SettledRoot LinearRoot(const fmpz_poly_t f) {
  Fmpq r;
  fmpz_neg(fmpq_numref(r.v), fmpz_poly_get_coeff_ptr(f, 0));
  fmpz_set(fmpq_denref(r.v), fmpz_poly_get_coeff_ptr(f, 1));
  fmpq_canonicalise(r.v);
  SettledRoot root;
  root.real = RoundRational(r.v);
  root.modulus = root.real;
  root.modulus.negative = false;
  root.side = fmpz_cmpabs(fmpq_numref(r.v), fmpq_denref(r.v)) <= 0 ? CircleSide::kOnOrInside
                                                                   : CircleSide::kOutside;
  return root;
}

// Whether every root of f lies outside the closed unit disc, decided in
// integers without finding a root (the Schur-Cohn test): the roots of the
// reverse q, 1/z, must all lie inside the open disc, which holds when
// |q(0)| < |lead q| and (lead q * q - q(0) * reverse q) / x, of one degree
// less, has its roots all inside too (Rouche: on the circle the two terms'
// moduli differ, so the sum has the larger one's count of roots inside).
bool AllRootsOutsideUnitCircle(const fmpz_poly_t f) {
  FmpzPoly q;
  fmpz_poly_reverse(q.v, f, fmpz_poly_length(f));
  FmpzPoly reverse;
  FmpzPoly next;
  Fmpz low;
  Fmpz lead;
  for (slong n = fmpz_poly_degree(q.v); n >= 1; n = fmpz_poly_degree(q.v)) {
    fmpz_poly_get_coeff_fmpz(low.v, q.v, 0);
    fmpz_poly_get_coeff_fmpz(lead.v, q.v, n);
    if (fmpz_cmpabs(low.v, lead.v) >= 0) return false;
    fmpz_poly_reverse(reverse.v, q.v, n + 1);
    fmpz_poly_scalar_mul_fmpz(next.v, q.v, lead.v);
    fmpz_poly_scalar_submul_fmpz(next.v, reverse.v, low.v);
    fmpz_poly_shift_right(next.v, next.v, 1);
    // The content removed keeps the numbers to the size of the exact
    // rational step, which would otherwise double at each degree.
    fmpz_poly_primitive_part(q.v, next.v);
  }
  return true;
}

// Where the balls leave some roots' side of the circle open, though every
// figure is settled: the exact test of the whole factor. All outside, or
// else every other root outside and one open, decide each; otherwise the
// open ones count as on or inside, which at least one root of f is.
void DecideOpenSides(const fmpz_poly_t f, std::vector<SettledRoot>& roots, bool final) {
  const auto open = std::count_if(roots.begin(), roots.end(),
                                  [](const SettledRoot& r) { return r.side == CircleSide::kOpen; });
  if (open == 0) return;
  CircleSide side = CircleSide::kOpen;
  if (AllRootsOutsideUnitCircle(f)) {
    side = CircleSide::kOutside;
  } else if (final || (open == 1 && std::none_of(roots.begin(), roots.end(), [](const auto& r) {
                         return r.side == CircleSide::kOnOrInside;
                       }))) {
    side = CircleSide::kOnOrInside;
  }
  for (auto& root : roots) {
    if (root.side == CircleSide::kOpen) root.side = side;
  }
}

bool AnySideOpen(const std::vector<SettledRoot>& roots) {
  return std::any_of(roots.begin(), roots.end(),
                     [](const SettledRoot& r) { return r.side == CircleSide::kOpen; });
}

}  // namespace

// The roots of a squarefree factor, isolated and refined until every figure
// is settled. `factor_on_or_inside` tells of a root on or inside the circle
// that the single roots' flags may not.
std::optional<std::vector<SettledRoot>> IsolatedRoots(const fmpz_poly_t f,
                                                      bool* factor_on_or_inside, WorkBudget& budget,
                                                      std::span<const std::complex<double>> start) {
  const slong degree = fmpz_poly_degree(f);
  *factor_on_or_inside = false;
  if (degree == 1) return std::vector<SettledRoot>{LinearRoot(f)};
  // A root on the unit circle has 1/z = conj z as a root too, so f shares a
  // factor with its reverse; and where f does, a root z and 1/z make one of
  // them lie on or inside the circle. Otherwise no root lies on it, and
  // refining or the exact test decides each.
  FmpzPoly reverse;
  FmpzPoly common;
  fmpz_poly_reverse(reverse.v, f, degree + 1);
  fmpz_poly_gcd(common.v, f, reverse.v);
  const bool shares_with_reverse = fmpz_poly_degree(common.v) > 0;

  AcbVector roots(degree);
  // Every figure settled, some root's side still open: kept while finer
  // balls may tell it.
  std::optional<std::vector<SettledRoot>> sides_open;
  bool first = true;
  for (slong prec = kFirstPrecision; prec <= kMaxPrecision; prec *= 2) {
    const Isolation isolation = Isolate(roots.get(), f, prec, first, budget, start);
    first = false;
    if (isolation == Isolation::kNoBudget) break;
    if (isolation == Isolation::kOpen) continue;
    std::vector<SettledRoot> settled;
    for (slong j = 0; j < degree; ++j) {
      auto root = Settle(roots.get(), j, f, prec, budget);
      if (!root) break;
      settled.push_back(*root);
    }
    if (static_cast<slong>(settled.size()) < degree) continue;
    if (shares_with_reverse) {
      // One that the ball leaves open counts as on the circle.
      for (auto& root : settled) {
        if (root.side == CircleSide::kOpen) root.side = CircleSide::kOnOrInside;
      }
      *factor_on_or_inside = true;
      return settled;
    }
    DecideOpenSides(f, settled, false);
    if (!AnySideOpen(settled)) {
      *factor_on_or_inside = std::any_of(settled.begin(), settled.end(), [](const auto& r) {
        return r.side == CircleSide::kOnOrInside;
      });
      return settled;
    }
    sides_open = std::move(settled);
  }
  if (!sides_open) return std::nullopt;
  DecideOpenSides(f, *sides_open, true);
  *factor_on_or_inside = true;
  return sides_open;
}

}  // namespace polydiv
