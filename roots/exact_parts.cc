#include "roots/exact_parts.h"

#include <arb.h>
#include <flint/fmpq_poly.h>
#include <flint/fmpz_poly_factor.h>

#include <memory>
#include <vector>

#include "roots/ball_isolation.h"
#include "roots/flint_owner.h"

namespace polydiv {
namespace {

// A complex polynomial in a real variable s, as its real and imaginary parts.
struct ComplexPoly {
  FmpqPoly re;
  FmpqPoly im;
};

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
void PartCurve(ComplexPoly& numerator, FmpqPoly& denominator, RootPart part, const fmpq_t t) {
  fmpq_poly_zero(numerator.re.v);
  fmpq_poly_zero(numerator.im.v);
  fmpq_poly_one(denominator.v);
  Fmpq two_t;
  switch (part) {
    case RootPart::kReal:
      fmpq_poly_set_coeff_fmpq(numerator.re.v, 0, t);
      fmpq_poly_set_coeff_si(numerator.im.v, 1, 1);
      break;
    case RootPart::kImaginary:
      fmpq_poly_set_coeff_si(numerator.re.v, 1, 1);
      fmpq_poly_set_coeff_fmpq(numerator.im.v, 0, t);
      break;
    case RootPart::kModulus:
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
void CurvePoint(acb_t x, RootPart part, const fmpq_t t, const arb_t s, slong prec) {
  Arb value;
  arb_set_fmpq(value.v, t, prec);
  switch (part) {
    case RootPart::kReal:
      acb_set_arb_arb(x, value.v, s);
      return;
    case RootPart::kImaginary:
      acb_set_arb_arb(x, s, value.v);
      return;
    case RootPart::kModulus: {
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

// HasPartExactly for a real root: only its value or its modulus can lie on
// a boundary.
PartMatch RealRootHasPartExactly(const fmpz_poly_t f, const acb_struct* root, RootPart part,
                                 const fmpq_t t) {
  Fmpq point;
  fmpq_set(point.v, t);
  if (part == RootPart::kModulus) {
    if (arb_is_negative(acb_realref(root))) {
      fmpq_neg(point.v, point.v);
    } else if (!arb_is_positive(acb_realref(root))) {
      return PartMatch::kUnknown;
    }
  }
  Fmpq value;
  fmpz_poly_evaluate_fmpq(value.v, f, point.v);
  return fmpq_is_zero(value.v) ? PartMatch::kYes : PartMatch::kNo;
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
slong BoxMet(acb_srcptr roots, slong count, RootPart part, const fmpq_t t, const arb_t x,
             slong prec) {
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
PartMatch CurveFactorMeets(const fmpz_poly_t g, acb_srcptr roots, slong degree, slong j,
                           RootPart part, const fmpq_t t, slong prec, WorkBudget& budget) {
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
    if (placed) return in_j ? PartMatch::kYes : PartMatch::kNo;
  }
  return PartMatch::kUnknown;
}

}  // namespace

PartMatch HasPartExactly(const fmpz_poly_t f, acb_srcptr roots, slong j, RootPart part,
                         const fmpq_t t, slong prec, WorkBudget& budget) {
  if (acb_is_real(roots + j)) return RealRootHasPartExactly(f, roots + j, part, t);
  const slong degree = fmpz_poly_degree(f);
  ComplexPoly numerator;
  FmpqPoly denominator;
  PartCurve(numerator, denominator, part, t);
  ComplexPoly value;
  OnCurve(value, f, numerator, denominator);
  FmpqPoly common;
  fmpq_poly_gcd(common.v, value.re.v, value.im.v);
  if (fmpq_poly_degree(common.v) < 1) return PartMatch::kNo;
  FmpzPoly integral;
  fmpq_poly_get_numerator(integral.v, common.v);
  PolyFactors factors;
  fmpz_poly_factor_squarefree(factors.v, integral.v);
  for (slong i = 0; i < factors.v->num; ++i) {
    const PartMatch match =
        CurveFactorMeets(factors.v->p + i, roots, degree, j, part, t, prec, budget);
    if (match != PartMatch::kNo) return match;
  }
  return PartMatch::kNo;
}

}  // namespace polydiv
