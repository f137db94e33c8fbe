// Slow, plainly correct versions of the number forms and the number parser,
// against which the fuzzers hold the program's own. A value is taken as its
// shortest decimal digits and every rounding is done on a string of decimal
// digits, one digit at a time, so no floating-point step can hide an error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace polydiv::fuzz {

// A non-negative decimal number: digits[0] stands at the power of ten lead.
// Zero has no digits.
struct Decimal {
  std::string digits;
  int lead = 0;

  bool IsZero() const { return digits.empty(); }
  // The digit at the power of ten `position`, 0 outside the digits.
  int At(int position) const;
};

// The digits of the shortest text that reads back as `magnitude` (>= 0).
Decimal ShortestDecimal(double magnitude);

// Keeps the digits at `position` and above; a dropped digit of 5 or more at
// position - 1 adds one unit at `position` (ties away from zero).
Decimal RoundAt(const Decimal& x, int position);

std::string ReferenceScientific(double value, int width);
std::string ReferenceFixed(double value, int width, int decimals);
std::string ReferenceInteger(std::int16_t value, int width);

struct ReferenceNumber {
  double value = 0.0;
  int error_position = 0;
};

// The grammar [blanks] [sign] (digits [. digits] | . digits), the whole text,
// the whole number of its digits at most 2^127, checked character by
// character from the left; the value correctly rounded by strtod.
ReferenceNumber ReferenceParse(std::string_view text);

}  // namespace polydiv::fuzz
