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

TEST(FormatScientific, Table) {
  const ScientificCase cases[] = {
      {1.5, 17, " 1.5000000000E+00"},
      {-0.000123456789012, 17, "-1.2345678901E-04"},
      {0.0, 17, " 0.0000000000E+00"},
      {1.23456789012e11, 17, " 1.2345678901E+11"},
      {9.999999999996, 17, " 1.0000000000E+01"},  // carry into the exponent
      {1.0e-20, 17, " 1.0000000000E-20"},
      {0.5, 17, " 5.0000000000E-01"},
      {-0.5, 17, "-5.0000000000E-01"},
      {1.7014118346046923e38, 17, " 1.7014118346E+38"},
      {2.9387358770557188e-39, 17, " 2.9387358771E-39"},
      {1.23456789012345, 17, " 1.2345678901E+00"},
      {1.23456789015, 17, " 1.2345678902E+00"},  // a tie goes away from zero
      {1.5, 20, "    1.5000000000E+00"},         // k stays 11, blanks in front
      {1.5, 10, " 1.500E+00"},
      {1.25, 7, " 1.3E+00"},  // the smallest k is 2
      {1.25, 0, " 1.3E+00"},
      {0.1, 17, " 1.0000000000E-01"},
  };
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

TEST(FormatFixed, Table) {
  const FixedCase cases[] = {
      {1.5, 8, 5, " 1.50000"},
      {0.0, 8, 5, " 0.00000"},
      {-12.5, 8, 5, "-12.50000"},    // longer than the width, never cut
      {0.000006, 8, 5, " 0.00001"},  // k = 0: rounds up to one unit
      {0.000004, 8, 5, " 0.00000"},
      {-0.000001, 8, 5, "-0.00000"},  // the sign of a negative value stays
      {2.5, 1, 0, "3"},
      {-2.5, 1, 0, "-3"},
      {-0.4, 1, 0, "-0"},
      {0.96, 1, 1, "1.0"},  // carry out of d1
      {0.1234567891, 1, 7, "0.1234568"},
      {12.3456789012345, 1, 10, "12.3456789010"},  // 12th digit written as 0
      {1.000005, 1, 5, "1.00001"},                 // shortest digits, then the tie
      {0.15, 1, 1, "0.2"},
      {99.9999999, 1, 5, "100.00000"},
      {0.5, 1, 7, "0.5000000"},
      {1.0, 1, 7, "1.0000000"},
      {0.5, 1, 0, "1"},
      {0.0000000001, 1, 7, "0.0000000"},  // k < 0
      {1.0e-10, 1, 10, "0.0000000001"},
      {1.0e-10 + 1.0e-10, 1, 10, "0.0000000002"},
      {123456789012345.0, 1, 2, "123456789010000.00"},
      {1.7014118346046923e38, 1, 0, "170141183460000000000000000000000000000"},
      {1.5, 1, 12, "1.50000000000"},  // more than 11 decimals act as 11
      {-7.0, 8, 5, "-7.00000"},
      {10.0, 8, 5, "10.00000"},
      {0.05, 1, 0, "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals).view(), c.text)
        << c.value << " w" << c.width << " d" << c.decimals;
  }
}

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

struct ParseCase {
  const char* text;
  double value;
  int error_position;
};

TEST(ParseReal, Table) {
  const ParseCase cases[] = {
      {"5", 5.0, 0},
      {"+5", 5.0, 0},
      {"-5", -5.0, 0},
      {"5.", 5.0, 0},
      {"5.25", 5.25, 0},
      {".25", 0.25, 0},
      {"-.25", -0.25, 0},
      {"-.5", -0.5, 0},
      {".", 0.0, 0},
      {"-.", 0.0, 0},
      {"-0", 0.0, 0},
      {"0.1", 0.1, 0},
      {"1.000005", 1.000005, 0},
      {"000000000000000000000000000000000000000001", 1.0, 0},  // leading zeros do not count
      {"  7", 7.0, 0},
      {"+-5", 0.0, 2},
      {"5-3", 0.0, 2},
      {"1-2", 0.0, 2},
      {"1.2.3", 0.0, 4},
      {"..", 0.0, 2},
      {"-", 0.0, 2},
      {"+", 0.0, 2},
      {"5+", 0.0, 2},
      {"", 0.0, 1},
      {"9999999999999999999999999999999999999999", 0.0, 40},  // 39 nines exceed the range
      {"170141183460469231731687303715884105728", 1.7014118346046923e38, 0},
      {"170141183460469231731687303715884105729", 0.0, 40},
      {"17014118346046923173168730371588410572.9", 0.0, 41},
  };
  for (const auto& c : cases) {
    ParsedReal r = ParseReal(c.text);
    EXPECT_EQ(r.error_position, c.error_position) << '"' << c.text << '"';
    EXPECT_EQ(r.value.value(), c.value) << '"' << c.text << '"';
    if (c.value == 0.0) {
      EXPECT_FALSE(std::signbit(r.value.value())) << '"' << c.text << '"';
    }
  }
}

TEST(ParseReal, TinyValuesBecomeZero) {
  std::string text = "." + std::string(38, '0') + "1";  // 1e-39, below the range
  EXPECT_EQ(ParseReal(text).value.value(), 0.0);
  EXPECT_EQ(ParseReal(text).error_position, 0);
}

}  // namespace
}  // namespace polydiv
