/*
 * Holds the number forms to exact text, row by row, so a change in rounding, padding or sign
 * placement shows up as a different string. The rows are independent of each other, and RoundTo
 * and ShortestDigits are exercised only through the formatters. The ParseReal rows check value and
 * error position together. Values for FormatScientific and FormatFixed must lie within Real's
 * range, because the double is checked when it converts to Real.
 */
#include "common/number_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace polydiv {
namespace {

struct ScientificCase {
  double value;
  int width;
  const char* text;
};

// At width 17 k is 11, so -0.000123456789012 loses its twelfth digit, a 2, without rounding up.
// Widths 7 and 0 both end at k = 2 and give the same eight characters, because width is a minimum
// and does not cut the text.
TEST(FormatScientific, Table) {
  const ScientificCase cases[] = {
      {.value = 1.5, .width = 17, .text = " 1.5000000000E+00"},
      {.value = -0.000123456789012, .width = 17, .text = "-1.2345678901E-04"},
      {.value = 0.0, .width = 17, .text = " 0.0000000000E+00"},
      {.value = 1.23456789012e11, .width = 17, .text = " 1.2345678901E+11"},
      // carry into the exponent
      {.value = 9.999999999996, .width = 17, .text = " 1.0000000000E+01"},
      {.value = 1.0e-20, .width = 17, .text = " 1.0000000000E-20"},
      {.value = 0.5, .width = 17, .text = " 5.0000000000E-01"},
      {.value = -0.5, .width = 17, .text = "-5.0000000000E-01"},
      {.value = 1.7014118346046923e38, .width = 17, .text = " 1.7014118346E+38"},
      {.value = 2.9387358770557188e-39, .width = 17, .text = " 2.9387358771E-39"},
      {.value = 1.23456789012345, .width = 17, .text = " 1.2345678901E+00"},
      // a tie goes away from zero
      {.value = 1.23456789015, .width = 17, .text = " 1.2345678902E+00"},
      // k stays 11, blanks in front
      {.value = 1.5, .width = 20, .text = "    1.5000000000E+00"},
      {.value = 1.5, .width = 10, .text = " 1.500E+00"},
      {.value = 1.25, .width = 7, .text = " 1.3E+00"},  // the smallest k is 2
      {.value = 1.25, .width = 0, .text = " 1.3E+00"},
      {.value = 0.1, .width = 17, .text = " 1.0000000000E-01"},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, and the streamed value and width tell which
  // row failed.
  for (const auto& c : cases) {
    EXPECT_EQ(FormatScientific(c.value, c.width).view(), c.text) << c.value << " w" << c.width;
  }
}

struct FixedCase {
  double value;
  int width;
  int decimals;
  const char* text;
};

// The digits kept number exponent + 1 + decimals, at most 11. With no decimals 0.5 keeps 0 digits
// and its leading 5 rounds up to 1, while 0.05 gives -1 and prints 0. For 99.9999999 seven are
// kept, and the carry through the nines adds a third integer digit.
TEST(FormatFixed, Table) {
  const FixedCase cases[] = {
      {.value = 1.5, .width = 8, .decimals = 5, .text = " 1.50000"},
      {.value = 0.0, .width = 8, .decimals = 5, .text = " 0.00000"},
      // longer than the width, never cut
      {.value = -12.5, .width = 8, .decimals = 5, .text = "-12.50000"},
      // k = 0: rounds up to one unit
      {.value = 0.000006, .width = 8, .decimals = 5, .text = " 0.00001"},
      {.value = 0.000004, .width = 8, .decimals = 5, .text = " 0.00000"},
      // the sign of a negative value stays
      {.value = -0.000001, .width = 8, .decimals = 5, .text = "-0.00000"},
      {.value = 2.5, .width = 1, .decimals = 0, .text = "3"},
      {.value = -2.5, .width = 1, .decimals = 0, .text = "-3"},
      {.value = -0.4, .width = 1, .decimals = 0, .text = "-0"},
      {.value = 0.96, .width = 1, .decimals = 1, .text = "1.0"},  // carry out of d1
      {.value = 0.1234567891, .width = 1, .decimals = 7, .text = "0.1234568"},
      // 12th digit written as 0
      {.value = 12.3456789012345, .width = 1, .decimals = 10, .text = "12.3456789010"},
      // shortest digits, then the tie
      {.value = 1.000005, .width = 1, .decimals = 5, .text = "1.00001"},
      {.value = 0.15, .width = 1, .decimals = 1, .text = "0.2"},
      {.value = 99.9999999, .width = 1, .decimals = 5, .text = "100.00000"},
      {.value = 0.5, .width = 1, .decimals = 7, .text = "0.5000000"},
      {.value = 1.0, .width = 1, .decimals = 7, .text = "1.0000000"},
      {.value = 0.5, .width = 1, .decimals = 0, .text = "1"},
      {.value = 0.0000000001, .width = 1, .decimals = 7, .text = "0.0000000"},  // k < 0
      {.value = 1.0e-10, .width = 1, .decimals = 10, .text = "0.0000000001"},
      {.value = 1.0e-10 + 1.0e-10, .width = 1, .decimals = 10, .text = "0.0000000002"},
      {.value = 123456789012345.0, .width = 1, .decimals = 2, .text = "123456789010000.00"},
      {.value = 1.7014118346046923e38,
       .width = 1,
       .decimals = 0,
       .text = "170141183460000000000000000000000000000"},
      // more than 11 decimals act as 11
      {.value = 1.5, .width = 1, .decimals = 12, .text = "1.50000000000"},
      {.value = -7.0, .width = 8, .decimals = 5, .text = "-7.00000"},
      {.value = 10.0, .width = 8, .decimals = 5, .text = "10.00000"},
      {.value = 0.05, .width = 1, .decimals = 0, .text = "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals).view(), c.text)
        << c.value << " w" << c.width << " d" << c.decimals;
  }
}

// Width is a minimum here too: 100000 in width 2 comes out whole, and -32768 in width 8 gets two
// blanks.
TEST(FormatInteger, Table) {
  EXPECT_EQ(FormatInteger(7, 2).view(), " 7");
  EXPECT_EQ(FormatInteger(40, 2).view(), "40");
  EXPECT_EQ(FormatInteger(-1, 0).view(), "-1");
  EXPECT_EQ(FormatInteger(0, 0).view(), "0");
  EXPECT_EQ(FormatInteger(-32768, 8).view(), "  -32768");
  EXPECT_EQ(FormatInteger(0, 3).view(), "  0");
  EXPECT_EQ(FormatInteger(100000, 2).view(), "100000");  // a lag of --terms
}

// The shortest text that reads back as the same double, in C's syntax.
TEST(FormatShortest, Table) {
  // These values go in as plain doubles, without Real's range check. Called without a format,
  // std::to_chars picks the shorter of fixed and scientific notation, so -3.0 has no point and
  // 1e+20 keeps its exponent.
  const std::pair<double, const char*> cases[] = {
      {0.5, "0.5"},
      {1.25e-07, "1.25e-07"},
      {-3.0, "-3"},
      {0.0, "0"},
      {0.1, "0.1"},
      {1e+20, "1e+20"},
      {2.0 / 3.0, "0.6666666666666666"},
      {1.7e38, "1.7e+38"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatShortest(value).view(), text) << text;
}

// A row with a nonzero error_position must have value 0, since ParseReal returns a default Real on
// failure.
struct ParseCase {
  const char* text;
  double value;
  int error_position;
};

// In "+-5" one sign is skipped and the second stops the scan at position 2; in "1.2.3" the second
// point stands at 4; "-" has no digit or point, so its length plus one gives 2. In the last row
// the 9 after the point is character 40 and takes the gathered digits past the limit, so the
// position is 41.
TEST(ParseReal, Table) {
  const ParseCase cases[] = {
      {.text = "5", .value = 5.0, .error_position = 0},
      {.text = "+5", .value = 5.0, .error_position = 0},
      {.text = "-5", .value = -5.0, .error_position = 0},
      {.text = "5.", .value = 5.0, .error_position = 0},
      {.text = "5.25", .value = 5.25, .error_position = 0},
      {.text = ".25", .value = 0.25, .error_position = 0},
      {.text = "-.25", .value = -0.25, .error_position = 0},
      {.text = "-.5", .value = -0.5, .error_position = 0},
      {.text = ".", .value = 0.0, .error_position = 0},
      {.text = "-.", .value = 0.0, .error_position = 0},
      {.text = "-0", .value = 0.0, .error_position = 0},
      {.text = "0.1", .value = 0.1, .error_position = 0},
      {.text = "1.000005", .value = 1.000005, .error_position = 0},
      // leading zeros do not count
      {.text = "000000000000000000000000000000000000000001", .value = 1.0, .error_position = 0},
      {.text = "  7", .value = 7.0, .error_position = 0},
      {.text = "+-5", .value = 0.0, .error_position = 2},
      {.text = "5-3", .value = 0.0, .error_position = 2},
      {.text = "1-2", .value = 0.0, .error_position = 2},
      {.text = "1.2.3", .value = 0.0, .error_position = 4},
      {.text = "..", .value = 0.0, .error_position = 2},
      {.text = "-", .value = 0.0, .error_position = 2},
      {.text = "+", .value = 0.0, .error_position = 2},
      {.text = "5+", .value = 0.0, .error_position = 2},
      {.text = "", .value = 0.0, .error_position = 1},
      // 39 nines exceed the range
      {.text = "9999999999999999999999999999999999999999", .value = 0.0, .error_position = 40},
      {.text = "170141183460469231731687303715884105728",
       .value = 1.7014118346046923e38,
       .error_position = 0},
      {.text = "170141183460469231731687303715884105729", .value = 0.0, .error_position = 40},
      {.text = "17014118346046923173168730371588410572.9", .value = 0.0, .error_position = 41},
  };
  for (const auto& c : cases) {
    ParsedReal r = ParseReal(c.text);
    EXPECT_EQ(r.error_position, c.error_position) << '"' << c.text << '"';
    // Exact equality, not a tolerance: reading must give the very double that the row's literal
    // stands for.
    EXPECT_EQ(r.value.value(), c.value) << '"' << c.text << '"';
    // Since -0.0 == 0.0 holds, the comparison above cannot see a negative zero; "-0" and "-." need
    // the sign bit checked.
    if (c.value == 0.0) {
      EXPECT_FALSE(std::signbit(r.value.value())) << '"' << c.text << '"';
    }
  }
}

// A double can hold 1e-39, so it is Real's lower bound of about 2.9E-39 that turns it into 0. The
// error position stays 0: a number too small is accepted, where one too large is refused.
TEST(ParseReal, TinyValuesBecomeZero) {
  std::string text = "." + std::string(38, '0') + "1";  // 1e-39, below the range
  EXPECT_EQ(ParseReal(text).value.value(), 0.0);
  EXPECT_EQ(ParseReal(text).error_position, 0);
}

}  // namespace
}  // namespace polydiv
