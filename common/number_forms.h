// The text forms of numbers. Every number that reaches the console, a file or
// the plot goes through one of the forms below, and every number read from a
// data file through ParseReal. The digits come from the shortest decimal text
// that reads back as the same double, rounded on the magnitude with ties away
// from zero and shown to at most 11 significant digits.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/bounded_text.h"
#include "common/real.h"

namespace polydiv {

// Long enough for the widest form of any Real: a sign, 39 integer digits, a
// point and 11 decimals. Widths above this are not used by the program.
using FormattedNumber = BoundedText<64>;

// Sign position, d1, '.', d2..dk, 'E', exponent sign, two exponent digits
// (more where the exponent has more, as a root's part may), with
// k = width - 6 kept within 2..11; right-justified in width.
FormattedNumber FormatScientific(Real value, int width);

// The width of every number of the .PRN and .EKA files: 11 digits.
inline constexpr int kFileNumberWidth = 17;

// '-' for negative values, the integer part, and '.' with exactly `decimals`
// digits when decimals > 0 (a count above 11 acts as 11); right-justified.
FormattedNumber FormatFixed(Real value, int width, int decimals);

// Wide enough for a term's lag beyond the 16-bit integers (--terms).
FormattedNumber FormatInteger(std::int32_t value, int width);

// The shortest text that reads back as the same double, as std::to_chars
// gives it ("0.5", "1.25e-07", "-3"): the form of the CSV table, for programs
// that read numbers in C's syntax.
FormattedNumber FormatShortest(double value);

// The steps behind the forms, for a value shown in more than one form (a term
// goes to the file and to the console): its digits are worked out once.
//
// The significant digits of a value's magnitude, d1 first, with exponent the
// power of ten of d1; zero has no digits and exponent 0.
struct NumberDigits {
  char d[20];
  int count = 0;
  int exponent = 0;
  bool negative = false;

  char At(int i) const { return i >= 1 && i <= count ? d[i - 1] : '0'; }
};

// The shortest digits that read back as the same double.
NumberDigits ShortestDigits(Real value);
// Keeps the first k digits (k >= 0), rounding on the magnitude with ties away
// from zero; a carry out of d1 gives "1" and raises the exponent.
NumberDigits RoundTo(NumberDigits digits, int k);
// The text right-justified in width (blanks in front), never cut below 64.
FormattedNumber Justify(std::string_view text, int width);

FormattedNumber FormatScientific(const NumberDigits& shortest, int width);
FormattedNumber FormatFixed(const NumberDigits& shortest, int width, int decimals);

struct ParsedReal {
  Real value;
  // 0 when the whole text is a number; else the 1-based position of the first
  // character that does not fit (the length plus one for a text without a
  // digit or point), and value is 0. A number beyond the largest Real gives
  // the position just after the digit that took it there, where the conversion
  // stops; the data file reader only tells 0 from not 0.
  int error_position = 0;
};

ParsedReal ParseReal(std::string_view text);

}  // namespace polydiv
