#include "roots/certified_roots.h"

#include <acb.h>
#include <acb_poly.h>
#include <arb.h>
#include <flint/fmpq.h>
#include <flint/fmpq_poly.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>
#include <gmp.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <tuple>

#include "common/exit_codes.h"
#include "common/runtime_error.h"
#include "platform/fd_write.h"
#include "roots/flint_owner.h"
#include "roots/float_discs.h"
#include "roots/polynomial_roots.h"

namespace polydiv {
namespace {

// Bits of the ball arithmetic: the isolation starts low and doubles while
// the work budget lasts.
constexpr slong kFirstPrecision = 64;
// The bounds of a ball are read to this many bits; finer balls than this
// the budget never affords.
constexpr slong kMaxPrecision = slong{1} << 20;
// From this precision on, a figure still at a rounding boundary is tested
// exactly for lying on it.
constexpr slong kExactTestPrecision = 128;

// The values of a vector of acb's, `size` of them.
class AcbVector {
 public:
  explicit AcbVector(slong size) : size_(size), v_(_acb_vec_init(std::max<slong>(size, 1))) {}
  ~AcbVector() { _acb_vec_clear(v_, std::max<slong>(size_, 1)); }
  AcbVector(const AcbVector&) = delete;
  AcbVector& operator=(const AcbVector&) = delete;
  acb_ptr get() const { return v_; }
  acb_ptr operator+(slong i) const { return v_ + i; }

 private:
  slong size_;
  acb_ptr v_;
};

// The work one file may take: Durand-Kerner steps, counted at their cost in
// the polynomial's degree and the precision, never in time, so that a file
// gets the same answer on every machine. The whole budget is about 4 s of
// this machine's time (0.017 us a unit); a file of polydiv's takes a few
// thousandths of it.
class Budget {
 public:
  // Takes the cost of one step for `degree` roots at `prec` bits; false,
  // taking nothing, where less than that is left.
  bool Take(slong degree, slong prec) {
    // A step is about degree^2 products, each of about (limbs + 4)^1.6.
    const double limbs = static_cast<double>(prec) / 64.0;
    const double cost = static_cast<double>(degree * degree) * std::pow(limbs + 4.0, 1.6);
    if (cost > left_) return false;
    left_ -= cost;
    return true;
  }

 private:
  double left_ = 2.4e8;
};

enum class Isolation { kIsolated, kOpen, kNoBudget };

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

// One level of the isolation of the roots of the squarefree f at `prec`:
// Durand-Kerner steps from the last level's `roots` (from scratch at the
// first), then a proven disc around each. kIsolated when each root has a
// disc of its own, the real ones shown real (imaginary part exactly 0).
// The steps go on until their corrections are far below the precision: a
// cluster of roots closes in at about a bit a step, and steps that stop
// sooner would leave it unresolved at every level.
Isolation Isolate(acb_ptr roots, const fmpz_poly_t f, slong prec, bool first, Budget& budget,
                  std::span<const std::complex<double>> start = {}) {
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

// A complex polynomial in a real variable s, as its real and imaginary parts.
struct ComplexPoly {
  FmpqPoly re;
  FmpqPoly im;
};

// Multiplies by 10^k; the powers a root's figures need are kept once worked
// out, a larger one (from a coefficient of many digits) is made each time.
void MultiplyByTenTo(fmpz_t x, const fmpz_t y, ulong k) {
  constexpr ulong kKept = 512;
  static std::vector<std::unique_ptr<Fmpz>> powers;
  if (k >= kKept) {
    Fmpz power;
    fmpz_ui_pow_ui(power.v, 10, k);
    fmpz_mul(x, y, power.v);
    return;
  }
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

// Compares a with b * 10^p (a, b > 0).
int CompareWithPowerOfTen(const fmpz_t a, const fmpz_t b, slong p) {
  Fmpz scaled;
  if (p >= 0) {
    MultiplyByTenTo(scaled.v, b, static_cast<ulong>(p));
    return fmpz_cmp(a, scaled.v);
  }
  MultiplyByTenTo(scaled.v, a, static_cast<ulong>(-p));
  return fmpz_cmp(scaled.v, b);
}

// The figure of num / den (den > 0), rounded with ties away from zero.
RootFigure RoundFraction(const fmpz_t num, const fmpz_t den) {
  RootFigure figure;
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
  if (figure.digits == RootFigure::kHigh) {
    figure.digits = RootFigure::kLow;
    ++e;
  }
  figure.exponent = static_cast<int>(e);
  return figure;
}

RootFigure RoundRational(const fmpq_t q) { return RoundFraction(fmpq_numref(q), fmpq_denref(q)); }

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
  fmpq_canonicalise(q);
}

// What a ball says of its figure: the figure when every value in it rounds
// alike; else, where the ball holds 0 or just one boundary between two
// figures, that value, which the exact test may settle.
struct Reading {
  std::optional<RootFigure> figure;
  bool has_boundary = false;
  RootFigure below;  // the figure of values just under the boundary
  RootFigure above;
  bool boundary_is_zero = false;
};

Reading Read(const arb_t x) {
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

// The boundary of a reading as an exact value, and the figure that value
// itself has (ties go away from zero).
RootFigure Boundary(fmpq_t t, const Reading& reading) {
  if (reading.boundary_is_zero) {
    fmpq_zero(t);
    return RootFigure{};
  }
  Fmpq other;
  FigureValue(t, reading.below);
  FigureValue(other.v, reading.above);
  fmpq_add(t, t, other.v);
  fmpq_div_2exp(t, t, 1);
  return RoundRational(t);
}

enum class Part { kReal, kImaginary, kModulus };

// c = c * a for complex polynomials.
void MultiplyInto(ComplexPoly& c, const ComplexPoly& a) {
  FmpqPoly rr;
  FmpqPoly ii;
  FmpqPoly ri;
  FmpqPoly ir;
  fmpq_poly_mul(rr.v, c.re.v, a.re.v);
  fmpq_poly_mul(ii.v, c.im.v, a.im.v);
  fmpq_poly_mul(ri.v, c.re.v, a.im.v);
  fmpq_poly_mul(ir.v, c.im.v, a.re.v);
  fmpq_poly_sub(c.re.v, rr.v, ii.v);
  fmpq_poly_add(c.im.v, ri.v, ir.v);
}

// The points X(s), s real, where the part of a point equals t: t + i s,
// s + i t, or t (1 + i s)^2 / (1 + s^2) on the circle of radius t (which
// leaves out -t, a real point). numerator(s) / denominator(s) = X(s).
void PartCurve(ComplexPoly& numerator, FmpqPoly& denominator, Part part, const fmpq_t t) {
  fmpq_poly_zero(numerator.re.v);
  fmpq_poly_zero(numerator.im.v);
  fmpq_poly_one(denominator.v);
  Fmpq two_t;
  switch (part) {
    case Part::kReal:
      fmpq_poly_set_coeff_fmpq(numerator.re.v, 0, t);
      fmpq_poly_set_coeff_si(numerator.im.v, 1, 1);
      break;
    case Part::kImaginary:
      fmpq_poly_set_coeff_si(numerator.re.v, 1, 1);
      fmpq_poly_set_coeff_fmpq(numerator.im.v, 0, t);
      break;
    case Part::kModulus:
      fmpq_poly_set_coeff_fmpq(numerator.re.v, 0, t);
      fmpq_neg(two_t.v, t);
      fmpq_poly_set_coeff_fmpq(numerator.re.v, 2, two_t.v);
      fmpq_mul_2exp(two_t.v, t, 1);
      fmpq_poly_set_coeff_fmpq(numerator.im.v, 1, two_t.v);
      fmpq_poly_set_coeff_si(denominator.v, 2, 1);
      break;
  }
}

// X(s) for a real ball s.
void CurvePoint(acb_t x, Part part, const fmpq_t t, const arb_t s, slong prec) {
  Arb value;
  arb_set_fmpq(value.v, t, prec);
  switch (part) {
    case Part::kReal:
      acb_set_arb_arb(x, value.v, s);
      return;
    case Part::kImaginary:
      acb_set_arb_arb(x, s, value.v);
      return;
    case Part::kModulus: {
      Arb s2;
      Arb den;
      Arb re;
      Arb im;
      arb_sqr(s2.v, s, prec);
      arb_add_ui(den.v, s2.v, 1, prec);
      arb_sub_ui(re.v, s2.v, 1, prec);
      arb_neg(re.v, re.v);
      arb_mul(re.v, re.v, value.v, prec);
      arb_div(re.v, re.v, den.v, prec);
      arb_mul(im.v, s, value.v, prec);
      arb_mul_2exp_si(im.v, im.v, 1);
      arb_div(im.v, im.v, den.v, prec);
      acb_set_arb_arb(x, re.v, im.v);
      return;
    }
  }
}

enum class Match { kYes, kNo, kUnknown };

// Whether root j of f has the part exactly t; `roots` are the disjoint
// boxes of all roots of f, each holding one. The points of the part's curve
// where f is 0 are found exactly (as the real roots of a gcd over the
// rationals); each is a root of f, so it lies in one of the boxes, and
// worked out finely enough it meets that box alone.
// HasPartExactly for a real root: only its value or its modulus can lie on
// a boundary.
Match RealRootHasPartExactly(const fmpz_poly_t f, const acb_struct* root, Part part,
                             const fmpq_t t) {
  Fmpq point;
  fmpq_set(point.v, t);
  if (part == Part::kModulus) {
    if (arb_is_negative(acb_realref(root))) {
      fmpq_neg(point.v, point.v);
    } else if (!arb_is_positive(acb_realref(root))) {
      return Match::kUnknown;
    }
  }
  Fmpq value;
  fmpz_poly_evaluate_fmpq(value.v, f, point.v);
  return fmpq_is_zero(value.v) ? Match::kYes : Match::kNo;
}

// f on the part's curve X(s)/D(s): F(s) = sum of f_k X^k D^(n-k), by
// Horner's rule over the numerator.
void OnCurve(ComplexPoly& value, const fmpz_poly_t f, const ComplexPoly& numerator,
             const FmpqPoly& denominator) {
  const slong degree = fmpz_poly_degree(f);
  std::vector<std::unique_ptr<FmpqPoly>> denominator_powers;
  denominator_powers.push_back(std::make_unique<FmpqPoly>());
  fmpq_poly_one(denominator_powers[0]->v);
  for (slong k = 1; k <= degree; ++k) {
    denominator_powers.push_back(std::make_unique<FmpqPoly>());
    fmpq_poly_mul(denominator_powers.back()->v,
                  denominator_powers[static_cast<std::size_t>(k - 1)]->v, denominator.v);
  }
  Fmpz coefficient;
  fmpz_poly_get_coeff_fmpz(coefficient.v, f, degree);
  fmpq_poly_set_fmpz(value.re.v, coefficient.v);
  FmpqPoly term;
  for (slong k = degree - 1; k >= 0; --k) {
    MultiplyInto(value, numerator);
    fmpz_poly_get_coeff_fmpz(coefficient.v, f, k);
    fmpq_poly_scalar_mul_fmpz(term.v, denominator_powers[static_cast<std::size_t>(degree - k)]->v,
                              coefficient.v);
    fmpq_poly_add(value.re.v, value.re.v, term.v);
  }
}

// The one box of `roots` (count of them) that the point of the part's curve
// at the real number x meets, worked out at `prec`; -1 where it meets none,
// or more than one.
slong BoxMet(acb_srcptr roots, slong count, Part part, const fmpq_t t, const arb_t x, slong prec) {
  Acb point;
  CurvePoint(point.v, part, t, x, prec);
  slong met = 0;
  slong box = -1;
  for (slong b = 0; b < count; ++b) {
    if (acb_overlaps(roots + b, point.v)) {
      ++met;
      box = b;
    }
  }
  return met == 1 ? box : -1;
}

// Whether a real root of g, a squarefree factor of the gcd below, is a
// point of the part's curve in box j: the roots of g isolated finely enough
// that each real one meets one box alone.
Match CurveFactorMeets(const fmpz_poly_t g, acb_srcptr roots, slong degree, slong j, Part part,
                       const fmpq_t t, slong prec, Budget& budget) {
  const slong n = fmpz_poly_degree(g);
  AcbVector curve_roots(n);
  bool first = true;
  for (slong fine = 2 * prec; fine <= kMaxPrecision; fine *= 2) {
    const Isolation isolation = Isolate(curve_roots.get(), g, fine, first, budget);
    first = false;
    if (isolation == Isolation::kNoBudget) break;
    if (isolation == Isolation::kOpen) continue;
    bool placed = true;
    bool in_j = false;
    for (slong k = 0; k < n && placed; ++k) {
      if (!acb_is_real(curve_roots + k)) continue;
      const slong box = BoxMet(roots, degree, part, t, acb_realref(curve_roots + k), fine);
      placed = box >= 0;
      in_j = in_j || box == j;
    }
    if (placed) return in_j ? Match::kYes : Match::kNo;
  }
  return Match::kUnknown;
}

Match HasPartExactly(const fmpz_poly_t f, acb_srcptr roots, slong j, Part part, const fmpq_t t,
                     slong prec, Budget& budget) {
  if (acb_is_real(roots + j)) return RealRootHasPartExactly(f, roots + j, part, t);
  const slong degree = fmpz_poly_degree(f);
  ComplexPoly numerator;
  FmpqPoly denominator;
  PartCurve(numerator, denominator, part, t);
  ComplexPoly value;
  OnCurve(value, f, numerator, denominator);
  FmpqPoly common;
  fmpq_poly_gcd(common.v, value.re.v, value.im.v);
  if (fmpq_poly_degree(common.v) < 1) return Match::kNo;
  FmpzPoly integral;
  fmpq_poly_get_numerator(integral.v, common.v);
  PolyFactors factors;
  fmpz_poly_factor_squarefree(factors.v, integral.v);
  for (slong i = 0; i < factors.v->num; ++i) {
    const Match match = CurveFactorMeets(factors.v->p + i, roots, degree, j, part, t, prec, budget);
    if (match != Match::kNo) return match;
  }
  return Match::kNo;
}

// Where a root lies against the unit circle.
enum class Side { kOutside, kOnOrInside, kOpen };

// One root with its figures settled.
struct SettledRoot {
  RootFigure real;
  RootFigure imaginary;
  RootFigure modulus;
  // kOpen where the ball around the root still holds a point of the circle.
  Side side = Side::kOpen;
};

// The figures of a ball's three parts, or nullopt where a ball leaves one
// open, and the root's side of the circle where the ball tells it. With `f`,
// a figure at a boundary is tested exactly.
std::optional<SettledRoot> Settle(acb_srcptr roots, slong j, const fmpz_poly_t f, slong prec,
                                  Budget& budget) {
  const acb_struct* z = roots + j;
  SettledRoot root;
  Arb modulus;
  acb_abs(modulus.v, z, prec);
  const std::tuple<Part, const arb_struct*, RootFigure*> parts[] = {
      {Part::kReal, acb_realref(z), &root.real},
      {Part::kImaginary, acb_imagref(z), &root.imaginary},
      {Part::kModulus, modulus.v, &root.modulus},
  };
  for (const auto& [part, ball, figure] : parts) {
    const Reading reading = Read(ball);
    if (reading.figure) {
      *figure = *reading.figure;
      continue;
    }
    if (f == nullptr || !reading.has_boundary || prec < kExactTestPrecision) return std::nullopt;
    Fmpq t;
    const RootFigure at_boundary = Boundary(t.v, reading);
    if (HasPartExactly(f, roots, j, part, t.v, prec, budget) != Match::kYes) return std::nullopt;
    *figure = at_boundary;
  }
  Arb one;
  arb_one(one.v);
  if (arb_lt(modulus.v, one.v)) {
    root.side = Side::kOnOrInside;
  } else if (arb_gt(modulus.v, one.v)) {
    root.side = Side::kOutside;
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
  root.side =
      fmpz_cmpabs(fmpq_numref(r.v), fmpq_denref(r.v)) <= 0 ? Side::kOnOrInside : Side::kOutside;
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
                                  [](const SettledRoot& r) { return r.side == Side::kOpen; });
  if (open == 0) return;
  Side side = Side::kOpen;
  if (AllRootsOutsideUnitCircle(f)) {
    side = Side::kOutside;
  } else if (final || (open == 1 && std::none_of(roots.begin(), roots.end(), [](const auto& r) {
                         return r.side == Side::kOnOrInside;
                       }))) {
    side = Side::kOnOrInside;
  }
  for (auto& root : roots) {
    if (root.side == Side::kOpen) root.side = side;
  }
}

bool AnySideOpen(const std::vector<SettledRoot>& roots) {
  return std::any_of(roots.begin(), roots.end(),
                     [](const SettledRoot& r) { return r.side == Side::kOpen; });
}

// The roots of a squarefree factor, isolated and refined until every figure
// is settled. `factor_on_or_inside` tells of a root on or inside the circle
// that the single roots' flags may not.
std::optional<std::vector<SettledRoot>> IsolatedRoots(const fmpz_poly_t f,
                                                      bool* factor_on_or_inside, Budget& budget,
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
        if (root.side == Side::kOpen) root.side = Side::kOnOrInside;
      }
      *factor_on_or_inside = true;
      return settled;
    }
    DecideOpenSides(f, settled, false);
    if (!AnySideOpen(settled)) {
      *factor_on_or_inside = std::any_of(settled.begin(), settled.end(),
                                         [](const auto& r) { return r.side == Side::kOnOrInside; });
      return settled;
    }
    sides_open = std::move(settled);
  }
  if (!sides_open) return std::nullopt;
  DecideOpenSides(f, *sides_open, true);
  *factor_on_or_inside = true;
  return sides_open;
}

// The floating-point roots of p: the real ones and those above the real
// axis (the rest are their conjugates); nullopt when they are not that.
struct Guesses {
  std::vector<double> real;
  std::vector<std::complex<double>> upper;
  // p's coefficients, all scaled by one power of two, as the solver had them
  // (high) and what they lack as a second double (low); empty where one of
  // them is too small against the largest for a double of full precision.
  std::vector<double> high;
  std::vector<double> low;
};

// The power of two above p's largest coefficient, as fmpz_get_d_2exp gives it.
slong TopExponent(const fmpz_poly_t p) {
  slong top = WORD_MIN;
  for (slong i = 0; i <= fmpz_poly_degree(p); ++i) {
    if (fmpz_is_zero(p->coeffs + i)) continue;
    slong e = 0;
    fmpz_get_d_2exp(&e, p->coeffs + i);
    top = std::max(top, e);
  }
  return top;
}

void SplitInTwoDoubles(const fmpz_t c, slong shift, double& high, double& low);

// p's coefficients scaled by 2^-top in two doubles each; false, leaving
// them empty, where one is too small against the largest for that.
bool InTwoDoubles(const fmpz_poly_t p, slong top, std::vector<double>& high,
                  std::vector<double>& low) {
  const auto n = static_cast<std::size_t>(fmpz_poly_degree(p) + 1);
  high.assign(n, 0.0);
  low.assign(n, 0.0);
  for (std::size_t k = 0; k < n; ++k) {
    const fmpz* c = p->coeffs + k;
    if (fmpz_is_zero(c)) continue;
    // Far below the largest, a coefficient's second double would lose bits.
    if (static_cast<slong>(fmpz_bits(c)) - top < -900) {
      high.clear();
      low.clear();
      return false;
    }
    SplitInTwoDoubles(c, top, high[k], low[k]);
  }
  return true;
}

// c = high + low, both scaled by 2^-shift, low within 2u of what high lacks
// (each double from fmpz_get_d_2exp within 2u of its value), so the two
// within 4u^2 of c.
void SplitInTwoDoubles(const fmpz_t c, slong shift, double& high, double& low) {
  slong e1 = 0;
  const double d1 = fmpz_get_d_2exp(&e1, c);
  high = std::ldexp(d1, static_cast<int>(e1 - shift));
  // The remainder exactly, in units of 2^(e1 - 53): c 2^(53 - e1) less the
  // 53 bits of d1 as an integer.
  Fmpz first;
  Fmpz rest;
  fmpz_set_si(first.v, static_cast<slong>(std::ldexp(d1, 53)));
  if (e1 >= 53) {
    fmpz_mul_2exp(first.v, first.v, static_cast<ulong>(e1 - 53));
    fmpz_sub(rest.v, c, first.v);
  } else {
    fmpz_mul_2exp(rest.v, c, static_cast<ulong>(53 - e1));
    fmpz_sub(rest.v, rest.v, first.v);
  }
  slong e2 = 0;
  const double d2 = fmpz_get_d_2exp(&e2, rest.v);
  low = std::ldexp(d2, static_cast<int>(e2 + (e1 >= 53 ? 0 : e1 - 53) - shift));
}

std::optional<Guesses> FirstGuess(const fmpz_poly_t p) {
  const slong degree = fmpz_poly_degree(p);
  // The coefficients as doubles, all scaled by one power of two.
  std::vector<double> approximate(static_cast<std::size_t>(degree + 1));
  std::vector<slong> exponents(approximate.size());
  slong top = WORD_MIN;
  for (slong i = 0; i <= degree; ++i) {
    approximate[static_cast<std::size_t>(i)] =
        fmpz_get_d_2exp(&exponents[static_cast<std::size_t>(i)], fmpz_poly_get_coeff_ptr(p, i));
    if (!fmpz_is_zero(fmpz_poly_get_coeff_ptr(p, i))) {
      top = std::max(top, exponents[static_cast<std::size_t>(i)]);
    }
  }
  bool normal = true;
  for (std::size_t i = 0; i < approximate.size(); ++i) {
    // Far below the largest, a coefficient's second double would lose bits.
    if (approximate[i] != 0.0 && exponents[i] - top < -900) normal = false;
    approximate[i] =
        std::ldexp(approximate[i], static_cast<int>(std::max<slong>(exponents[i] - top, -2000)));
  }
  const auto roots = PolynomialRoots(approximate);
  if (static_cast<slong>(roots.size()) != degree) return std::nullopt;
  Guesses guesses;
  std::size_t lower = 0;
  for (const auto& z : roots) {
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) return std::nullopt;
    if (z.imag() == 0.0) {
      guesses.real.push_back(z.real());
    } else if (z.imag() > 0.0) {
      guesses.upper.push_back(z);
    } else {
      ++lower;
    }
  }
  if (lower != guesses.upper.size()) return std::nullopt;
  if (normal) InTwoDoubles(p, top, guesses.high, guesses.low);
  return guesses;
}

// The guesses of p that belong to its factor g: the m = deg g of them at
// which g is smallest against the size of its terms, a pair taken whole;
// nullopt where no such choice makes up m.
std::optional<Guesses> GuessesOfFactor(const fmpz_poly_t g, const Guesses& all) {
  const slong m = fmpz_poly_degree(g);
  std::vector<double> c(static_cast<std::size_t>(m + 1));
  for (slong i = 0; i <= m; ++i) c[static_cast<std::size_t>(i)] = fmpz_get_d(g->coeffs + i);
  const auto score = [&c](std::complex<double> z) {
    std::complex<double> value = 0;
    double size = 0;
    for (std::size_t k = c.size(); k-- > 0;) {
      value = value * z + c[k];
      size = size * std::abs(z) + std::fabs(c[k]);
    }
    return size > 0 ? std::abs(value) / size : 1.0;
  };
  // (score, index): reals first in the index, then the upper ones.
  std::vector<std::pair<double, std::size_t>> order;
  for (std::size_t i = 0; i < all.real.size(); ++i) order.emplace_back(score(all.real[i]), i);
  for (std::size_t i = 0; i < all.upper.size(); ++i) {
    order.emplace_back(score(all.upper[i]), all.real.size() + i);
  }
  std::sort(order.begin(), order.end());
  Guesses chosen;
  slong taken = 0;
  for (const auto& [value, index] : order) {
    const bool pair = index >= all.real.size();
    if (taken + (pair ? 2 : 1) > m) continue;
    taken += pair ? 2 : 1;
    if (pair) {
      chosen.upper.push_back(all.upper[index - all.real.size()]);
    } else {
      chosen.real.push_back(all.real[index]);
    }
    if (taken == m) break;
  }
  if (taken != m) return std::nullopt;
  std::sort(chosen.real.begin(), chosen.real.end());
  if (!InTwoDoubles(g, TopExponent(g), chosen.high, chosen.low)) return std::nullopt;
  return chosen;
}

// The integer polynomial of the decimal coefficients: all scaled by one
// power of ten, then divided by their common factor.
void IntegerPolynomial(fmpz_poly_t p, std::span<const DecimalNumber> coefficients) {
  std::int64_t lowest = 0;
  bool any = false;
  for (const auto& c : coefficients) {
    if (c.IsZero()) continue;
    lowest = any ? std::min(lowest, c.exponent) : c.exponent;
    any = true;
  }
  fmpz_poly_zero(p);
  Fmpz value;
  for (std::size_t i = 0; i < coefficients.size(); ++i) {
    const DecimalNumber& c = coefficients[i];
    if (c.IsZero()) continue;
    fmpz_set_str(value.v, c.digits.c_str(), 10);
    MultiplyByTenTo(value.v, value.v, static_cast<ulong>(c.exponent - lowest));
    if (c.negative) fmpz_neg(value.v, value.v);
    fmpz_poly_set_coeff_fmpz(p, static_cast<slong>(i), value.v);
  }
  fmpz_poly_primitive_part(p, p);
}

// The roots of g, a squarefree factor of p, proven in double-doubles from
// the guesses of p that are its roots; nullopt where they do not settle.
std::optional<std::vector<SettledRoot>> FactorInDoubles(const fmpz_poly_t g,
                                                        const std::optional<Guesses>& guesses) {
  if (!guesses || fmpz_poly_degree(g) < 1) return std::nullopt;
  std::optional<Guesses> own;
  if (fmpz_poly_degree(g) == static_cast<slong>(guesses->real.size() + 2 * guesses->upper.size())) {
    own = guesses;  // g is p
  } else {
    own = GuessesOfFactor(g, *guesses);
  }
  if (!own || own->high.empty()) return std::nullopt;
  const auto roots = ConfirmInDoubles(own->high, own->low, own->real, own->upper);
  if (!roots) return std::nullopt;
  std::vector<SettledRoot> settled;
  for (const auto& root : *roots) {
    settled.push_back({root.real, root.imaginary, root.modulus,
                       root.outside ? Side::kOutside : Side::kOnOrInside});
  }
  return settled;
}

// What the roots of p come to, each with its multiplicity.
struct RootsSoFar {
  std::vector<std::pair<SettledRoot, slong>> settled;
  bool on_or_inside = false;
};

// The roots of g, a squarefree factor of p of that multiplicity, into
// `out`: in double-doubles where they settle, else those of each irreducible
// factor of g, in double-doubles or isolated in balls (from the guesses
// where the factor is all of p). False where a figure stays open.
bool SettleSquarefree(const fmpz_poly_t g, slong multiplicity, const fmpz_poly_t p,
                      const std::optional<Guesses>& guesses,
                      std::span<const std::complex<double>> start, Budget& budget,
                      RootsSoFar& out) {
  const auto add = [&out, multiplicity](const std::vector<SettledRoot>& roots) {
    for (const auto& root : roots) {
      out.on_or_inside = out.on_or_inside || root.side != Side::kOutside;
      out.settled.emplace_back(root, multiplicity);
    }
  };
  // p itself has been tried already.
  if (fmpz_poly_degree(g) < fmpz_poly_degree(p) && fmpz_poly_degree(g) > 1) {
    if (const auto roots = FactorInDoubles(g, guesses)) {
      add(*roots);
      return true;
    }
  }
  PolyFactors factors;
  fmpz_poly_factor(factors.v, g);
  for (slong i = 0; i < factors.v->num; ++i) {
    const fmpz_poly_struct* h = factors.v->p + i;
    // A root of a factor of degree 1 is exact as it is.
    if (factors.v->num > 1 && fmpz_poly_degree(h) > 1) {
      if (const auto roots = FactorInDoubles(h, guesses)) {
        add(*roots);
        continue;
      }
    }
    bool factor_on_or_inside = false;
    const bool whole = fmpz_poly_degree(h) == fmpz_poly_degree(p);
    const auto roots = IsolatedRoots(h, &factor_on_or_inside, budget,
                                     whole ? start : std::span<const std::complex<double>>());
    if (!roots) return false;
    out.on_or_inside = out.on_or_inside || factor_on_or_inside;
    add(*roots);
  }
  return true;
}

// The roots of p, a polynomial of degree 1 or more, each with its
// multiplicity: the first guess confirmed where it can be, else the roots of
// each squarefree factor, or of its irreducible factors. A factor with roots
// on or inside the unit circle sets `on_or_inside`; nullopt where a figure
// stays open.
std::optional<std::vector<std::pair<SettledRoot, slong>>> SettledRoots(const fmpz_poly_t p,
                                                                       bool& on_or_inside) {
  Budget budget;
  RootsSoFar out;
  // Every guess, for the isolation of a factor that is all of p.
  std::vector<std::complex<double>> start;
  const auto guesses = FirstGuess(p);
  if (guesses) {
    // The guesses proven as they stand: most files end here.
    if (const auto confirmed = FactorInDoubles(p, guesses)) {
      for (const auto& root : *confirmed) out.settled.emplace_back(root, 1);
      return out.settled;
    }
    start.assign(guesses->real.begin(), guesses->real.end());
    for (const auto& z : guesses->upper) {
      start.push_back(z);
      start.push_back(std::conj(z));
    }
  }
  PolyFactors factors;
  fmpz_poly_factor_squarefree(factors.v, p);
  for (slong i = 0; i < factors.v->num; ++i) {
    if (!SettleSquarefree(factors.v->p + i, factors.v->exp[i], p, guesses, start, budget, out)) {
      return std::nullopt;
    }
  }
  on_or_inside = on_or_inside || out.on_or_inside;
  return out.settled;
}

bool ShownBefore(const CertifiedRoot& a, const CertifiedRoot& b) {
  if (const auto order = CompareFigures(a.modulus, b.modulus); order != 0) return order < 0;
  if (const auto order = CompareFigures(a.real, b.real); order != 0) return order < 0;
  return CompareFigures(a.imaginary, b.imaginary) > 0;
}

}  // namespace

std::optional<CertifiedRoots> SolveCertified(std::span<const DecimalNumber> coefficients) {
  ErrorLocation here("SolveCertified");
  CertifiedRoots result;
  FmpzPoly p;
  IntegerPolynomial(p.v, coefficients);
  if (fmpz_poly_degree(p.v) <= 0) return result;
  // Each zero coefficient at the bottom is the root 0, exactly.
  slong zeros = 0;
  while (fmpz_is_zero(fmpz_poly_get_coeff_ptr(p.v, zeros))) ++zeros;
  result.roots.resize(static_cast<std::size_t>(zeros));
  result.on_or_inside = zeros > 0;
  fmpz_poly_shift_right(p.v, p.v, zeros);

  const auto add = [&result](const SettledRoot& root, slong multiplicity) {
    for (slong k = 0; k < multiplicity; ++k) {
      // The picture is drawn from the figures themselves, so that it shows
      // what the report says.
      const std::complex<double> value(root.real.ToDouble(), root.imaginary.ToDouble());
      result.roots.push_back(
          {root.real, root.imaginary, root.modulus, value, root.side == Side::kOutside});
    }
    result.on_or_inside = result.on_or_inside || root.side != Side::kOutside;
  };
  if (fmpz_poly_degree(p.v) >= 1) {
    const auto roots = SettledRoots(p.v, result.on_or_inside);
    if (!roots) return std::nullopt;
    for (const auto& [root, multiplicity] : *roots) add(root, multiplicity);
  }
  std::stable_sort(result.roots.begin(), result.roots.end(), ShownBefore);
  return result;
}

namespace {

const char* library_program = "";

// Nothing is allocated on the way out: the lines are put together in place.
[[noreturn]] void EndOutOfMemory() {
  char text[512];
  std::size_t length = 0;
  const auto add = [&](const char* piece) {
    while (*piece != '\0' && length < sizeof text) text[length++] = *piece++;
  };
  add(library_program);
  add(": Runtime error 203 at ");
  add(ErrorLocation::Current());
  add(".\n");
  add(library_program);
  add(": ");
  add(std::strerror(ENOMEM));
  add("\n");
  WriteAll(STDERR_FILENO, std::string_view(text, length), StopRule::kIgnore);
  _exit(kOutOfMemory);
}

void* Allocate(std::size_t size) {
  void* block = std::malloc(size);
  if (block == nullptr && size != 0) EndOutOfMemory();
  return block;
}

void* AllocateZeroed(std::size_t count, std::size_t size) {
  void* block = std::calloc(count, size);
  if (block == nullptr && count != 0 && size != 0) EndOutOfMemory();
  return block;
}

void* Reallocate(void* block, std::size_t size) {
  void* moved = std::realloc(block, size);
  if (moved == nullptr && size != 0) EndOutOfMemory();
  return moved;
}

void* ReallocateGmp(void* block, std::size_t /*old_size*/, std::size_t size) {
  return Reallocate(block, size);
}

void FreeGmp(void* block, std::size_t /*size*/) { std::free(block); }

}  // namespace

void EndOnLibraryOutOfMemory(const char* program) {
  library_program = program;
  __flint_set_memory_functions(Allocate, AllocateZeroed, Reallocate, std::free);
  mp_set_memory_functions(Allocate, ReallocateGmp, FreeGmp);
}

}  // namespace polydiv
