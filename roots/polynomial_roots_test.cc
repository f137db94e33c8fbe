/*
 * Checks the floating-point root finder by going backwards: roots are picked first, the polynomial
 * that has them is multiplied out, and the solver must give the same roots back. ChosenRoots or a
 * table supplies the roots, ProductOfFactors turns them into coefficients, and ExpectRootsWithin
 * pairs them with the found roots and bounds the relative error. The last two tests pin the order
 * of the result and the treatment of zero coefficients at either end.
 */
#include "roots/polynomial_roots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace polydiv {
namespace {

using Complex = std::complex<double>;

// The coefficients of the product of (1 - B/r) over the roots r, which come
// in conjugate pairs, so the product is real.
std::vector<double> ProductOfFactors(const std::vector<Complex>& roots) {
  // Starts from the constant 1 and multiplies in one factor for each root: for the roots 2 and -2
  // the coefficients go {1}, {1, -0.5}, {1, 0, -0.25}. No root may be 0, because the factor
  // divides by r.
  std::vector<Complex> product{1.0};
  for (const Complex r : roots) {
    std::vector<Complex> next(product.size() + 1, 0.0);
    for (std::size_t i = 0; i < product.size(); ++i) {
      next[i] += product[i];
      next[i + 1] -= product[i] / r;
    }
    product = next;
  }
  std::vector<double> coefficients;
  // Conjugate pairs cancel the imaginary parts only up to rounding, so what is left of them is
  // dropped here.
  for (const Complex c : product) coefficients.push_back(c.real());
  return coefficients;
}

// Roots of degree n: pairs at moduli from 0.6 to about 3 and angles spread
// over the upper half plane, and one real root when n is odd; some inside
// the unit circle, most outside.
std::vector<Complex> ChosenRoots(int n) {
  std::vector<Complex> roots;
  const int pairs = n / 2;
  for (int k = 0; k < pairs; ++k) {
    const double modulus = 0.6 + 0.25 * k;
    // Strictly between 0 and pi, since k + 0.5 is at most pairs - 0.5, so no pair collapses into a
    // double root on the real axis.
    const double angle = std::numbers::pi * (k + 0.5) / (pairs + 0.7);
    roots.push_back(std::polar(modulus, angle));
    roots.push_back(std::polar(modulus, -angle));
  }
  // Degree 5 gets -1.35 and degree 7 gets 2.5, so odd degrees meet a real root of either sign.
  if (n % 2 == 1) roots.emplace_back(n % 4 == 1 ? -1.35 : 2.5, 0.0);
  return roots;
}

void ExpectRootsWithin(const std::vector<Complex>& expected, const std::vector<double>& poly,
                       double relative) {
  const auto found = PolynomialRoots(poly);
  // Stops here on a wrong count, so that found[best] below is not read from an empty list.
  ASSERT_EQ(found.size(), expected.size());
  std::vector<bool> used(found.size(), false);
  for (const Complex r : expected) {
    std::size_t best = 0;
    double best_error = INFINITY;
    for (std::size_t j = 0; j < found.size(); ++j) {
      const double error = std::abs(found[j] - r);
      // A found root answers for one expected root only; otherwise a root found once could hide
      // that its neighbour is missing.
      if (!used[j] && error < best_error) {
        best = j;
        best_error = error;
      }
    }
    used[best] = true;
    EXPECT_LE(best_error / std::abs(r), relative) << "root " << r << " found " << found[best];
  }
}

TEST(PolynomialRoots, EveryRootOfAProductOfFactorsWithinOnePartInABillion) {
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE("degree " + std::to_string(n));
    const auto roots = ChosenRoots(n);
    ExpectRootsWithin(roots, ProductOfFactors(roots), 1e-9);
  }
}

TEST(PolynomialRoots, ChosenTable) {
  // The pair 1e-3 and 1e3 lies six powers of ten apart; the relative bound holds the small root as
  // strictly as the large one.
  const std::vector<std::vector<Complex>> table = {
      {2.0},
      {-0.5},
      {1.0},
      {{1.2, 0.7483314773547883}, {1.2, -0.7483314773547883}},
      {0.9, 1.1, -1.05},
      {1e-3, 1e3},
      {{0.0, 1.0}, {0.0, -1.0}, 4.0, -4.0},
      {{-3.0, 0.5}, {-3.0, -0.5}, {0.2, 2.0}, {0.2, -2.0}, 7.5},
  };
  for (const auto& roots : table) ExpectRootsWithin(roots, ProductOfFactors(roots), 1e-9);
}

TEST(PolynomialRoots, SortedByModulusThenRealPartThenPositiveImaginaryFirst) {
  // (1 - B/2)(1 + B/2)(1 - B + B^2/2): roots 2, -2 and 1 +- i.
  const auto roots = PolynomialRoots(ProductOfFactors({2.0, {1.0, 1.0}, -2.0, {1.0, -1.0}}));
  ASSERT_EQ(roots.size(), 4u);
  EXPECT_NEAR(roots[0].imag(), 1.0, 1e-12);
  EXPECT_NEAR(roots[1].imag(), -1.0, 1e-12);
  EXPECT_NEAR(roots[2].real(), -2.0, 1e-12);
  EXPECT_NEAR(roots[3].real(), 2.0, 1e-12);
  for (std::size_t i = 1; i < roots.size(); ++i) {
    // Roots of equal modulus may come out with moduli that differ in the last bits, hence the
    // slack.
    EXPECT_LE(std::abs(roots[i - 1]), std::abs(roots[i]) + 1e-12);
  }
}

TEST(PolynomialRoots, ZeroAtTheTopLowersTheDegreeAndZeroAtTheBottomIsTheRootZero) {
  EXPECT_EQ(PolynomialDegree(std::vector<double>{1.0, -0.5, 0.0, 0.0}), 1);
  // Compared without a tolerance: the linear case must give exactly 2 with imaginary part 0.
  EXPECT_EQ(PolynomialRoots(std::vector<double>{1.0, -0.5, 0.0, 0.0}), std::vector<Complex>{2.0});
  EXPECT_EQ(PolynomialDegree(std::vector<double>{3.0}), 0);
  EXPECT_TRUE(PolynomialRoots(std::vector<double>{3.0, 0.0}).empty());
  EXPECT_EQ(PolynomialDegree(std::vector<double>{0.0, 0.0}), -1);
  EXPECT_TRUE(PolynomialRoots(std::vector<double>{0.0, 0.0}).empty());
  // x^2 (x - 4): the root 0 twice, exactly, then 4.
  const auto roots = PolynomialRoots(std::vector<double>{0.0, 0.0, -4.0, 1.0});
  ASSERT_EQ(roots.size(), 3u);
  EXPECT_EQ(roots[0], Complex(0.0, 0.0));
  EXPECT_EQ(roots[1], Complex(0.0, 0.0));
  // Doubles just above 4 are about 8.9e-16 apart, so this allows an error of one step upwards.
  EXPECT_NEAR(roots[2].real(), 4.0, 1e-15);
}

}  // namespace
}  // namespace polydiv
