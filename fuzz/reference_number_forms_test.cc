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
      {.value = -0.000123456789012, .width = 17, .text = "-1.2345678901E-04"},
      {.value = 0.0, .width = 17, .text = " 0.0000000000E+00"},
      {.value = 9.999999999996, .width = 17, .text = " 1.0000000000E+01"},
      {.value = 1.23456789015, .width = 17, .text = " 1.2345678902E+00"},
      {.value = 1.25, .width = 0, .text = " 1.3E+00"},
      {.value = 1.5, .width = 20, .text = "    1.5000000000E+00"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReferenceScientific(c.value, c.width), c.text);
}

// Covers a minus sign kept on a value that rounds to zero, a carry into the whole part (0.96 to
// 1.0), and 12 decimals cut to 11. In 123456789012345 the 11 digit limit falls left of the point,
// at 10^4, so the last four whole digits become 0.
TEST(ReferenceNumberForms, Fixed) {
  const struct {
    double value;
    int width;
    int decimals;
    const char* text;
  } cases[] = {
      {.value = -12.5, .width = 8, .decimals = 5, .text = "-12.50000"},
      {.value = 0.000006, .width = 8, .decimals = 5, .text = " 0.00001"},
      {.value = -0.000001, .width = 8, .decimals = 5, .text = "-0.00000"},
      {.value = -0.4, .width = 1, .decimals = 0, .text = "-0"},
      {.value = 0.96, .width = 1, .decimals = 1, .text = "1.0"},
      {.value = 12.3456789012345, .width = 1, .decimals = 10, .text = "12.3456789010"},
      {.value = 1.000005, .width = 1, .decimals = 5, .text = "1.00001"},
      {.value = 0.0000000001, .width = 1, .decimals = 7, .text = "0.0000000"},
      {.value = 1.5, .width = 1, .decimals = 12, .text = "1.50000000000"},
      {.value = 123456789012345.0, .width = 1, .decimals = 2, .text = "123456789010000.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReferenceFixed(c.value, c.width, c.decimals), c.text);
}

TEST(ReferenceNumberForms, Parse) {
  const struct {
    const char* text;
    double value;
    // 0 when the text is accepted, otherwise counted from 1, with a value of 0.0.
    int error_position;
  } cases[] = {
      {.text = ".", .value = 0.0, .error_position = 0},
      {.text = "-.5", .value = -0.5, .error_position = 0},
      {.text = "5.", .value = 5.0, .error_position = 0},
      {.text = "+-5", .value = 0.0, .error_position = 2},
      {.text = "5-3", .value = 0.0, .error_position = 2},
      {.text = "1.2.3", .value = 0.0, .error_position = 4},
      {.text = "..", .value = 0.0, .error_position = 2},
      {.text = "-", .value = 0.0, .error_position = 2},
      {.text = "", .value = 0.0, .error_position = 1},
      {.text = "170141183460469231731687303715884105729", .value = 0.0, .error_position = 40},
      {.text = "0000000000000000000000000000000000000000000000000000000000000000000001.5",
       .value = 1.5,
       .error_position = 0},
  };
  // The 39-digit number one above 2^127 is reported at 40, one past its last digit, while a long
  // run of leading zeros does not count towards the limit.
  for (const auto& c : cases) {
    ReferenceNumber n = ReferenceParse(c.text);
    EXPECT_EQ(n.value, c.value) << c.text;
    EXPECT_EQ(n.error_position, c.error_position) << c.text;
  }
}

}  // namespace
}  // namespace polydiv::fuzz
