/*
 * Checks the ten-digit figures through hand-written cases: how each is printed, which figure
 * follows it, and how figures order by value. Printing goes through FormatRootNumber of the
 * report, so a change in the report's number form shows up here too.
 */
#include "roots/root_figure.h"

#include <gtest/gtest.h>

#include <vector>

#include "roots/roots_report.h"

namespace polydiv {
namespace {

constexpr std::int64_t kLow = RootFigure::kLow;
constexpr std::int64_t kHigh = RootFigure::kHigh;

TEST(RootFigure, ShownInTheScientificFormAndNextInValue) {
  struct Case {
    RootFigure figure;
    const char* text;
    RootFigure next;
  };
  // Next goes up in value, so a negative figure loses magnitude: -0.7483314774 is followed by
  // -0.7483314773. At the ends of the digit range the exponent moves as well: 9999999999 + 1
  // reaches kHigh and becomes kLow with exponent 0, and -1 steps to -0.9999999999.
  const Case cases[] = {
      {.figure = {false, 1500000000, 0},
       .text = " 1.500000000E+00",
       .next = {false, 1500000001, 0}},
      {.figure = {true, 7483314774, -1},
       .text = "-7.483314774E-01",
       .next = {true, 7483314773, -1}},
      {.figure = {}, .text = " 0.000000000E+00", .next = {}},
      // the carry
      {.figure = {false, kHigh - 1, -1}, .text = " 9.999999999E-01", .next = {false, kLow, 0}},
      // the borrow
      {.figure = {true, kLow, 0}, .text = "-1.000000000E+00", .next = {true, kHigh - 1, -1}},
      {.figure = {false, 2500000000, 29},
       .text = " 2.500000000E+29",
       .next = {false, 2500000001, 29}},
      {.figure = {false, 1250000000, -100},
       .text = " 1.250000000E-100",
       .next = {false, 1250000001, -100}},
      {.figure = {true, kLow, -10501},
       .text = "-1.000000000E-10501",
       .next = {true, kHigh - 1, -10502}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatRootNumber(c.figure), c.text);
    EXPECT_EQ(c.figure.Next(), c.next) << c.text;
  }
}

TEST(RootFigure, ComparedByValue) {
  const std::vector<RootFigure> ascending = {
      {.negative = true, .digits = 2000000000, .exponent = 1},
      {.negative = true, .digits = kLow, .exponent = 0},
      {.negative = true, .digits = 5000000000, .exponent = -3},
      {},  // zero
      {.negative = false, .digits = kLow, .exponent = -40},
      {.negative = false, .digits = kHigh - 1, .exponent = -1},
      {.negative = false, .digits = kLow, .exponent = 0},
      {.negative = false, .digits = kLow + 1, .exponent = 0},
  };
  for (std::size_t i = 0; i < ascending.size(); ++i) {
    for (std::size_t j = 0; j < ascending.size(); ++j) {
      // Each pair is compared both ways round and each figure with itself. For -20 against -1 the
      // larger exponent means the smaller value, so the order of magnitudes must be turned.
      EXPECT_EQ(CompareFigures(ascending[i], ascending[j]), i <=> j) << i << " " << j;
    }
  }
}

}  // namespace
}  // namespace polydiv
