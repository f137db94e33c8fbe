#include "series/series_expansion.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/runtime_error.h"
#include "tests/support/test_block.h"

namespace polydiv {
namespace {

TEST(SeriesExpansion, TermsAndWhetherThereIsAPowerSeries) {
  const struct {
    std::vector<double> n, d, terms;
    bool power_series = true;
  } cases[] = {
      {.n = {1, 0.5}, .d = {1}, .terms = {1, 0.5, 0, 0, 0}},
      {.n = {1}, .d = {1, -0.5}, .terms = {1, 0.5, 0.25, 0.125, 0.0625}},
      {.n = {1}, .d = {1, 1}, .terms = {1, -1, 1, -1, 1}},
      {.n = {2}, .d = {4}, .terms = {0.5, 0, 0, 0}},
      {.n = {0, 1}, .d = {1, -0.5}, .terms = {0, 1, 0.5, 0.25}},
      {.n = {}, .d = {1, -0.5}, .terms = {0, 0, 0}},
      {.n = {1, 0.5}, .d = {1, -1.5, 0.5}, .terms = {1, 2, 2.5, 2.75}},
      {.n = {0, 1}, .d = {0, 2}, .terms = {0.5, 0, 0}},          // the common B cancelled
      {.n = {0, 0, 3}, .d = {0, 0, 1, 1}, .terms = {3, -3, 3}},  // B^2 cancelled
      {.n = {0}, .d = {0, 1}, .terms = {0, 0, 0}},               // the zero series
      // No power series: the terms are those of D[0] = 0.
      {.n = {1, 2, 3}, .d = {0, 1}, .terms = {0, 0, 0, 0}, .power_series = false},
      // no N given: nothing cancels
      {.n = {}, .d = {0, 1}, .terms = {0, 0}, .power_series = false},
      {.n = {1}, .d = {0}, .terms = {0}, .power_series = false},
      {.n = {0}, .d = {0}, .terms = {0}, .power_series = false},
  };
  for (const auto& c : cases) {
    SeriesExpansion series(TestBlock("x", c.n, c.d));
    EXPECT_EQ(series.has_power_series(), c.power_series) << c.terms.size();
    std::vector<double> terms;
    for (std::size_t k = 0; k < c.terms.size(); ++k) {
      terms.push_back(series.Term(static_cast<int>(k)).value());
    }
    EXPECT_EQ(terms, c.terms);
  }
}

TEST(SeriesExpansion, MaxDegree20StaysInsideTheArrays) {
  std::vector<double> d(21, 0.0);
  d[0] = 1.0;
  d[20] = -0.5;
  SeriesExpansion series(TestBlock("x", {1}, d));
  EXPECT_EQ(series.Term(40).value(), 0.25);
  EXPECT_EQ(series.Term(0).value(), 1.0);
  EXPECT_EQ(series.Term(20).value(), 0.5);
  EXPECT_EQ(series.Term(21).value(), 0.0);
}

// Each term is divided out once: asked again, in any order, it is the same.
TEST(SeriesExpansion, TheTermsAreKeptForTheNextOutput) {
  SeriesExpansion series(TestBlock("ar1", {1}, {1, -0.5}));
  EXPECT_EQ(series.Term(40).value(), 0x1p-40);
  const auto plot = series.First<40>();
  EXPECT_EQ(plot[0].value(), 1.0);
  EXPECT_EQ(plot[39].value(), 0x1p-39);
  EXPECT_EQ(series.Term(3).value(), 0.125);
}

// Beyond the terms kept, the terms come in turn: the last one may be asked
// again, an earlier one is a range error, and the kept ones stay.
TEST(SeriesExpansion, TermsBeyondThoseKeptComeInTurn) {
  SeriesExpansion series(TestBlock("ar1", {1}, {1, -0.5}));
  EXPECT_EQ(series.Term(100).value(), 0x1p-100);
  EXPECT_EQ(series.Term(100).value(), 0x1p-100);
  EXPECT_EQ(series.Term(101).value(), 0x1p-101);
  EXPECT_EQ(series.First<40>()[39].value(), 0x1p-39);
  try {
    series.Term(99);
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), kRangeCheck);
  }
}

// 1/(1 - 2B): working out t127 = 2^127, the largest Real, leaves 2^128 in
// the remainder.
TEST(SeriesExpansion, ATermOutOfRangeBeyondThoseKeptIsRuntimeError205AtIt) {
  SeriesExpansion series(TestBlock("double", {1}, {1, -2}));
  EXPECT_EQ(series.Term(126).value(), 0x1p126);
  try {
    series.Term(127);
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.line(), "Runtime error 205 at SeriesTerm.");
  }
  EXPECT_EQ(series.known(), 127);
}

TEST(SeriesExpansion, ATermOutOfRangeIsRuntimeError205AfterTheTermsBeforeIt) {
  SeriesExpansion series(TestBlock("grow", {1}, {1, -1e10}));
  EXPECT_EQ(series.Term(1).value(), 1e10);
  try {
    series.Term(5);
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.line(), "Runtime error 205 at SeriesTerm.");
  }
  EXPECT_EQ(series.Term(1).value(), 1e10);
}

}  // namespace
}  // namespace polydiv
