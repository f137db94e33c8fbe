/*
 * Checks a single division step on small polynomials: the exact rounding of its results and the
 * stop when a value leaves the range of Real.
 */
#include "series/series_term.h"

#include <gtest/gtest.h>

#include <vector>

namespace polydiv {
namespace {

Coefficients Poly(const std::vector<double>& values) {
  Coefficients c;
  for (std::size_t i = 0; i < values.size(); ++i) c[static_cast<int>(i)] = values[i];
  return c;
}

TEST(SeriesTerm, TheOrderOfOperationsIsFixed) {
  // t = R0/D0, then R[i-1] = R[i] - t*D[i] with the product rounded on its own.
  Coefficients remainder = Poly({0.1, 0.7});
  Coefficients d = Poly({0.3, 0.11});
  double t = 0.1 / 0.3;
  double product = t * 0.11;
  EXPECT_EQ(SeriesTerm(remainder, d, 1).value(), t);
  // Compared exactly, not within a tolerance, so a change in the order of rounding can fail the
  // test.
  EXPECT_EQ(remainder[0].value(), 0.7 - product);
  EXPECT_EQ(remainder[1].value(), 0.0);
}

TEST(SeriesTerm, AGrowingRemainderStopsWithRuntimeError205) {
  Coefficients remainder = Poly({1e30});
  const Coefficients d = Poly({1e-10});
  try {
    // With degree 0 the loop over the coefficients does not run, so it is the quotient 1e40 itself
    // that exceeds the largest Real, about 1.7e38.
    SeriesTerm(remainder, d, 0);
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.line(), "Runtime error 205 at SeriesTerm.");
  }
}

}  // namespace
}  // namespace polydiv
