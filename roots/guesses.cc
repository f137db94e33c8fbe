#include "roots/guesses.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "roots/flint_owner.h"
#include "roots/float_discs.h"
#include "roots/polynomial_roots.h"

namespace polydiv {
namespace {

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

}  // namespace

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
                       root.outside ? CircleSide::kOutside : CircleSide::kOnOrInside});
  }
  return settled;
}

}  // namespace polydiv
