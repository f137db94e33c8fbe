// The reference the fuzzers trust: the hard cases of each form, so that a
// disagreement found by fuzzing points at the program, not at the reference.
#include "fuzz/reference_number_forms.h"

#include <gtest/gtest.h>

namespace polydiv::fuzz {
namespace {

TEST(ReferenceNumberForms, Scientific) {
  const struct {
    double value;
    int width;
    const char* text;
  } cases[] = {
      {-0.000123456789012, 17, "-1.2345678901E-04"},
      {0.0, 17, " 0.0000000000E+00"},
      {9.999999999996, 17, " 1.0000000000E+01"},
      {1.23456789015, 17, " 1.2345678902E+00"},
      {1.25, 0, " 1.3E+00"},
      {1.5, 20, "    1.5000000000E+00"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReferenceScientific(c.value, c.width), c.text);
}

TEST(ReferenceNumberForms, Fixed) {
  const struct {
    double value;
    int width;
    int decimals;
    const char* text;
  } cases[] = {
      {-12.5, 8, 5, "-12.50000"},    {0.000006, 8, 5, " 0.00001"},
      {-0.000001, 8, 5, "-0.00000"}, {-0.4, 1, 0, "-0"},
      {0.96, 1, 1, "1.0"},           {12.3456789012345, 1, 10, "12.3456789010"},
      {1.000005, 1, 5, "1.00001"},   {0.0000000001, 1, 7, "0.0000000"},
      {1.5, 1, 12, "1.50000000000"}, {123456789012345.0, 1, 2, "123456789010000.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReferenceFixed(c.value, c.width, c.decimals), c.text);
}

TEST(ReferenceNumberForms, Parse) {
  const struct {
    const char* text;
    double value;
    int error_position;
  } cases[] = {
      {".", 0.0, 0},
      {"-.5", -0.5, 0},
      {"5.", 5.0, 0},
      {"+-5", 0.0, 2},
      {"5-3", 0.0, 2},
      {"1.2.3", 0.0, 4},
      {"..", 0.0, 2},
      {"-", 0.0, 2},
      {"", 0.0, 1},
      {"170141183460469231731687303715884105729", 0.0, 40},
      {"0000000000000000000000000000000000000000000000000000000000000000000001.5", 1.5, 0},
  };
  for (const auto& c : cases) {
    ReferenceNumber n = ReferenceParse(c.text);
    EXPECT_EQ(n.value, c.value) << c.text;
    EXPECT_EQ(n.error_position, c.error_position) << c.text;
  }
}

}  // namespace
}  // namespace polydiv::fuzz
