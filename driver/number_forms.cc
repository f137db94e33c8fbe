/*
 * Turns reals and 16-bit integers into right-justified text, and reads a real back from decimal
 * text. Both real formats take the shortest digits that identify the double, round those in
 * decimal and then lay them out. Parsing gathers the digits as one whole number, counts those
 * after the point and converts once at the end. No state is kept between calls.
 */
#include "driver/number_forms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace polydiv {
namespace {

constexpr int kMaxSignificant = 11;

// The significant digits of a magnitude, d1 first, with e the power of ten
// of d1. Zero has no digits and e = 0.
struct Digits {
  char d[32];
  int count = 0;
  int exponent = 0;

  // Places outside the known digits read as '0', which pads the formats on both sides and keeps
  // unset entries of d from being read.
  char At(int i) const { return i >= 1 && i <= count ? d[i - 1] : '0'; }
};

// The shortest scientific form that reads back as the same double: 0.15 gives the digits 1 and 5
// with exponent -1, so a later rounding sees a true tie.
Digits ShortestDigits(double magnitude) {
  Digits out;
  if (magnitude == 0.0) return out;
  char buf[64];
  auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  const char* p = buf;
  for (; p != result.ptr && *p != 'e'; ++p) {
    if (*p != '.') out.d[out.count++] = *p;
  }
  // from_chars takes no plus sign, so the one in 1.5e+01 is stepped over.
  std::from_chars(p + 1 + (p[1] == '+'), result.ptr, out.exponent);
  return out;
}

// Keeps the first k digits (k >= 0), rounding on the magnitude with ties away
// from zero; a carry out of d1 gives "1" and raises the exponent.
Digits RoundTo(const Digits& in, int k) {
  Digits out;
  out.exponent = in.exponent;
  if (in.count == 0) return out;
  for (int i = 1; i <= k; ++i) out.d[out.count++] = in.At(i);
  if (in.At(k + 1) < '5') return out;
  int i = k - 1;
  // Nines carry: 9.96 to two digits becomes 1, 0 with exponent 1. With k = 0 there is no digit to
  // raise, and 0.6 becomes 1 with exponent 0.
  for (; i >= 0 && out.d[i] == '9'; --i) out.d[i] = '0';
  if (i >= 0) {
    ++out.d[i];
  } else {
    out.d[0] = '1';
    out.count = std::max(out.count, 1);
    ++out.exponent;
  }
  return out;
}

FormattedNumber Justify(std::string_view text, int width) {
  FormattedNumber out;
  for (int pad = width - static_cast<int>(text.size()); pad > 0; --pad) out += ' ';
  out += text;
  return out;
}

// 2^127, the largest magnitude of Real, as a whole number.
constexpr std::string_view kLargestWhole = "170141183460469231731687303715884105728";

bool ExceedsLargest(std::string_view whole) {
  std::size_t first = whole.find_first_not_of('0');
  if (first == std::string_view::npos) return false;
  whole.remove_prefix(first);
  if (whole.size() != kLargestWhole.size()) return whole.size() > kLargestWhole.size();
  // The lengths are equal here, so comparing as text compares the numbers.
  return whole > kLargestWhole;
}

}  // namespace

FormattedNumber FormatScientific(Real value, int width) {
  // Six columns go to the sign, the point, E and a signed two-digit exponent, so width 10 leaves 4
  // digits. Below width 8 the text is wider than asked.
  int k = std::clamp(width - 6, 2, kMaxSignificant);
  double v = value.value();
  Digits digits = RoundTo(ShortestDigits(std::fabs(v)), k);
  char text[32];
  int n = 0;
  text[n++] = v < 0 ? '-' : ' ';
  text[n++] = digits.At(1);
  text[n++] = '.';
  for (int i = 2; i <= k; ++i) text[n++] = digits.At(i);
  text[n++] = 'E';
  int e = digits.exponent;
  text[n++] = e < 0 ? '-' : '+';
  e = std::abs(e);
  if (e >= 100) text[n++] = static_cast<char>('0' + e / 100);
  text[n++] = static_cast<char>('0' + e / 10 % 10);
  text[n++] = static_cast<char>('0' + e % 10);
  return Justify(std::string_view(text, static_cast<std::size_t>(n)), width);
}

FormattedNumber FormatFixed(Real value, int width, int decimals) {
  int d = std::clamp(decimals, 0, kMaxSignificant);
  double v = value.value();
  Digits shortest = ShortestDigits(std::fabs(v));
  // Counts the digits from d1 to the last decimal; past the eleventh, zeros are written, so
  // 123456789012 gives 123456789010.
  int k = std::min(shortest.exponent + 1 + d, kMaxSignificant);
  Digits digits = k < 0 ? Digits{} : RoundTo(shortest, k);
  if (digits.count == 0) digits.exponent = 0;
  int e = digits.exponent;

  FormattedNumber text;
  if (v < 0) text += '-';
  if (e >= 0) {
    for (int i = 1; i <= e + 1; ++i) text += digits.At(i);
  } else {
    text += '0';
  }
  if (d > 0) {
    text += '.';
    for (int j = 1; j <= d; ++j) text += digits.At(e + 1 + j);
  }
  return Justify(text, width);
}

FormattedNumber FormatInteger(std::int16_t value, int width) {
  char text[8];
  auto result = std::to_chars(text, text + sizeof text, value);
  return Justify(std::string_view(text, static_cast<std::size_t>(result.ptr - text)), width);
}

// A failure carries a position counted from 1; 0 means success. Only leading spaces are skipped.
ParsedReal ParseReal(std::string_view text) {
  const auto fail = [](std::size_t position) {
    return ParsedReal{Real(), static_cast<int>(position)};
  };
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  char whole[64];
  std::size_t whole_size = 0;
  int fraction_digits = 0;
  bool point = false;
  bool seen = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      if (point) ++fraction_digits;
      seen = true;
      if (whole_size == 0 && c == '0') continue;  // a leading zero adds nothing to the whole number
      if (whole_size == sizeof whole) return fail(i + 2);
      whole[whole_size++] = c;
      // Digits after the point count too: "0." followed by forty ones is refused.
      if (ExceedsLargest(std::string_view(whole, whole_size))) return fail(i + 2);
    } else if (c == '.' && !point) {
      point = true;
      seen = true;
    } else {
      return fail(i + 1);
    }
  }
  if (!seen) return fail(text.size() + 1);
  if (whole_size == 0) return ParsedReal{};

  // Correctly rounded: the digits as one whole number, scaled by the point.
  char number[96];
  char* end = std::copy_n(whole, whole_size, number);
  *end++ = 'e';
  *end++ = '-';
  end = std::to_chars(end, number + sizeof number, fraction_digits).ptr;
  // Stays 0 where the scaled number is too small for a double, as from_chars then leaves it alone.
  double magnitude = 0.0;
  std::from_chars(number, end, magnitude);
  return ParsedReal{Real(negative ? -magnitude : magnitude), 0};
}

}  // namespace polydiv
