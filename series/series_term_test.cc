#include "series/series_term.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "series/test_block.h"

namespace polydiv {
namespace {

Coefficients Poly(const std::vector<double>& values) {
  Coefficients c;
  for (std::size_t i = 0; i < values.size(); ++i) c[static_cast<int>(i)] = values[i];
  return c;
}

std::vector<double> Expand(const std::vector<double>& n, const std::vector<double>& d, int terms) {
  BlockState block = TestBlock("x", n, d);
  std::vector<double> out;
  ExpandSeries(block, terms, [&out](int k, Real term) {
    EXPECT_EQ(k, static_cast<int>(out.size()));
    out.push_back(term.value());
  });
  EXPECT_EQ(block.KnownTerms, terms);
  return out;
}

struct ExpansionCase {
  std::vector<double> n, d, terms;
};

TEST(SeriesTerm, Expansions) {
  const ExpansionCase cases[] = {
      {{1, 0.5}, {1}, {1, 0.5, 0, 0, 0}},
      {{1}, {1, -0.5}, {1, 0.5, 0.25, 0.125, 0.0625}},
      {{1}, {1, 1}, {1, -1, 1, -1, 1}},
      {{2}, {4}, {0.5, 0, 0, 0}},
      {{0, 1}, {1, -0.5}, {0, 1, 0.5, 0.25}},
      {{1, 2, 3}, {0, 1}, {0, 0, 0, 0}},  // D[0] = 0 gives zeros
      {{}, {1, -0.5}, {0, 0, 0}},
      {{1, 0.5}, {1, -1.5, 0.5}, {1, 2, 2.5, 2.75}},
      {{0, 1}, {0, 2}, {0.5, 0, 0}},          // the common B cancelled
      {{0, 0, 3}, {0, 0, 1, 1}, {3, -3, 3}},  // B^2 cancelled
      {{0}, {0, 1}, {0, 0, 0}},               // the zero series
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Expand(c.n, c.d, static_cast<int>(c.terms.size())), c.terms);
  }
}

TEST(SeriesTerm, MaxDegree20StaysInsideTheArrays) {
  std::vector<double> d(21, 0.0);
  d[0] = 1.0;
  d[20] = -0.5;
  std::vector<double> terms = Expand({1}, d, 41);
  EXPECT_EQ(terms[0], 1.0);
  EXPECT_EQ(terms[20], 0.5);
  EXPECT_EQ(terms[40], 0.25);
  EXPECT_EQ(terms[21], 0.0);
}

TEST(SeriesTerm, AGrowingSeriesStopsWithRuntimeError205) {
  try {
    Expand({1}, {1, -1e10}, 41);
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.line(), "Runtime error 205 at SeriesTerm.");
  }
}

TEST(SeriesTerm, AnExpansionOfNoMoreTermsTakesTheKeptOnes) {
  BlockState block = TestBlock("x", {1}, {1, -0.5});
  ExpandSeries(block, 41, [](int, Real) {});
  block.Terms[2] = 7.0;  // not divided again: the kept value comes back
  std::vector<double> again;
  ExpandSeries(block, 40, [&again](int, Real term) { again.push_back(term.value()); });
  ASSERT_EQ(again.size(), 40u);
  EXPECT_EQ(again[1], 0.5);
  EXPECT_EQ(again[2], 7.0);
  EXPECT_EQ(block.KnownTerms, 41);
}

TEST(SeriesTerm, TheOrderOfOperationsIsFixed) {
  // t = R0/D0, then R[i-1] = R[i] - t*D[i] with the product rounded on its own.
  Coefficients remainder = Poly({0.1, 0.7});
  Coefficients d = Poly({0.3, 0.11});
  double t = 0.1 / 0.3;
  double product = t * 0.11;
  EXPECT_EQ(SeriesTerm(remainder, d, 1).value(), t);
  EXPECT_EQ(remainder[0].value(), 0.7 - product);
  EXPECT_EQ(remainder[1].value(), 0.0);
}

}  // namespace
}  // namespace polydiv
