#include "roots/certified_roots.h"

#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

#include <algorithm>
#include <complex>
#include <cstdint>
#include <utility>

#include "common/runtime_error.h"
#include "roots/exact_rounding.h"
#include "roots/flint_owner.h"
#include "roots/guesses.h"
#include "roots/isolated_roots.h"
#include "roots/settled_root.h"
#include "roots/work_budget.h"

namespace polydiv {
namespace {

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
                      std::span<const std::complex<double>> start, WorkBudget& budget,
                      RootsSoFar& out) {
  const auto add = [&out, multiplicity](const std::vector<SettledRoot>& roots) {
    for (const auto& root : roots) {
      out.on_or_inside = out.on_or_inside || root.side != CircleSide::kOutside;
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
  WorkBudget budget;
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
          {root.real, root.imaginary, root.modulus, value, root.side == CircleSide::kOutside});
    }
    result.on_or_inside = result.on_or_inside || root.side != CircleSide::kOutside;
  };
  if (fmpz_poly_degree(p.v) >= 1) {
    const auto roots = SettledRoots(p.v, result.on_or_inside);
    if (!roots) return std::nullopt;
    for (const auto& [root, multiplicity] : *roots) add(root, multiplicity);
  }
  std::stable_sort(result.roots.begin(), result.roots.end(), ShownBefore);
  return result;
}

}  // namespace polydiv
