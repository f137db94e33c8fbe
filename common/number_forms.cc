/*
 * Turns numbers into decimal text, and decimal text back into numbers. ShortestDigits gives a
 * value's digits, RoundTo cuts them to the places a form shows, and FormatScientific or
 * FormatFixed lays them out behind the blanks in a local buffer. Rounding starts from the shortest
 * decimal digits, not the binary value, so 1.000005 is a true tie at five decimals. ParseReal goes
 * the other way on its own.
 */
#include "common/number_forms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace polydiv {
namespace {

constexpr int kMaxSignificant = 11;

// A form is built right-justified in one buffer: the blanks, then the text.
// Blanks beyond the capacity of a FormattedNumber would be cut anyway.
constexpr int kMaxPad = static_cast<int>(FormattedNumber::capacity());

int PadFor(int width, int size) { return std::clamp(width - size, 0, kMaxPad); }

// 2^127, the largest magnitude of Real, as a whole number.
constexpr std::string_view kLargestWhole = "170141183460469231731687303715884105728";

// Compares decimal strings without converting them: once leading zeros are gone the longer one is
// larger, and equal lengths compare character by character, which for digits is numeric order.
bool ExceedsLargest(std::string_view whole) {
  std::size_t first = whole.find_first_not_of('0');
  if (first == std::string_view::npos) return false;
  whole.remove_prefix(first);
  if (whole.size() != kLargestWhole.size()) return whole.size() > kLargestWhole.size();
  return whole > kLargestWhole;
}

// Where a number's digits begin: after the blanks and the sign in front.
std::size_t SkipBlanksAndSign(std::string_view text, bool& negative) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return text.size();
  negative = text[i] == '-';
  return text[i] == '+' || text[i] == '-' ? i + 1 : i;
}

}  // namespace

NumberDigits ShortestDigits(Real value) {
  NumberDigits out;
  const double v = value.value();
  out.negative = v < 0;
  // Zero must leave here with count 0: to_chars would give it a digit '0', and RoundTo and
  // FormatFixed know zero by its missing digits.
  if (v == 0.0) return out;
  // "d.ddde-XX", or "de+XX" for a single digit: the digits without the point
  // and the exponent are read straight off it.
  char text[32];
  const char* end =
      std::to_chars(text, text + sizeof text, std::fabs(v), std::chars_format::scientific).ptr;
  const char* e = text + 1;
  out.d[0] = text[0];
  out.count = 1;
  if (*e == '.') {
    const char* digits = e + 1;
    e = std::find(digits, end, 'e');
    std::memcpy(out.d + 1, digits, static_cast<std::size_t>(e - digits));
    out.count += static_cast<int>(e - digits);
  }
  int exponent = 0;
  for (const char* p = e + 2; p != end; ++p) exponent = exponent * 10 + (*p - '0');
  out.exponent = e[1] == '-' ? -exponent : exponent;
  return out;
}

// With 9.96 and k = 2 the third digit 6 rounds up, both nines turn to '0', and the result is "10"
// with the exponent raised from 0 to 1.
NumberDigits RoundTo(NumberDigits digits, int k) {
  if (digits.count == 0) return digits;
  const bool up = digits.At(k + 1) >= '5';
  digits.count = std::min(digits.count, k);
  if (!up) return digits;
  // Digits beyond count read as '0', so a carry only meets digits that are there.
  int i = k - 1;
  for (; i >= 0 && digits.d[i] == '9'; --i) digits.d[i] = '0';
  if (i >= 0) {
    ++digits.d[i];
  } else {
    digits.d[0] = '1';
    // With k = 0 no digit was kept, so the carried '1' needs a count of its own: 0.000006 at five
    // decimals becomes 1E-5.
    digits.count = std::max(digits.count, 1);
    ++digits.exponent;
  }
  return digits;
}

FormattedNumber Justify(std::string_view text, int width) {
  char out[2 * kMaxPad];
  const int pad = PadFor(width, static_cast<int>(text.size()));
  std::memset(out, ' ', static_cast<std::size_t>(pad));
  const std::size_t size = std::min(text.size(), sizeof out - static_cast<std::size_t>(pad));
  std::memcpy(out + pad, text.data(), size);
  return FormattedNumber(std::string_view(out, static_cast<std::size_t>(pad) + size));
}

FormattedNumber FormatScientific(const NumberDigits& shortest, int width) {
  const int k = std::clamp(width - 6, 2, kMaxSignificant);
  const NumberDigits digits = RoundTo(shortest, k);
  const int e = digits.exponent;
  // Two exponent digits at least, all of them where there are more.
  char exponent[12];
  const auto written = std::to_chars(exponent, exponent + sizeof exponent, std::abs(e));
  const int exponent_size = std::max(2, static_cast<int>(written.ptr - exponent));
  const int size = k + 4 + exponent_size;
  char out[2 * kMaxPad];
  const int pad = PadFor(width, size);
  std::memset(out, ' ', static_cast<std::size_t>(pad));
  char* p = out + pad;
  *p++ = shortest.negative ? '-' : ' ';
  *p++ = digits.At(1);
  *p++ = '.';
  for (int i = 2; i <= k; ++i) *p++ = digits.At(i);
  *p++ = 'E';
  *p++ = e < 0 ? '-' : '+';
  if (written.ptr - exponent < 2) *p++ = '0';
  p = std::copy(exponent, written.ptr, p);
  return FormattedNumber(std::string_view(out, static_cast<std::size_t>(p - out)));
}

FormattedNumber FormatFixed(const NumberDigits& shortest, int width, int decimals) {
  const int d = std::clamp(decimals, 0, kMaxSignificant);
  // Counts the digits from d1 down to the last decimal shown. For 12.3456789012345 with 10
  // decimals that is 1 + 1 + 10 = 12, held to 11, so the last decimal prints as 0.
  const int k = std::min(shortest.exponent + 1 + d, kMaxSignificant);
  // A negative k means the value is below a tenth of the last decimal's unit, so it rounds to no
  // digits; RoundTo needs k >= 0.
  NumberDigits digits = k < 0 ? NumberDigits{} : RoundTo(shortest, k);
  if (digits.count == 0) digits.exponent = 0;
  // Read after rounding, since a carry can move the first digit: 0.96 at one decimal has exponent
  // -1 before and 0 after, giving 1.0.
  const int e = digits.exponent;
  const int whole = e >= 0 ? e + 1 : 1;
  const int size = shortest.negative + whole + (d > 0 ? d + 1 : 0);
  char out[2 * kMaxPad];
  const int pad = PadFor(width, size);
  std::memset(out, ' ', static_cast<std::size_t>(pad));
  char* p = out + pad;
  if (shortest.negative) *p++ = '-';
  if (e >= 0) {
    for (int i = 1; i <= whole; ++i) *p++ = digits.At(i);
  } else {
    *p++ = '0';
  }
  if (d > 0) {
    *p++ = '.';
    // At gives '0' for positions below 1, which supplies the zeros after the point: 0.05 has e =
    // -2, so decimal 1 reads At(0) and decimal 2 reads At(1).
    for (int j = 1; j <= d; ++j) *p++ = digits.At(e + 1 + j);
  }
  return FormattedNumber(std::string_view(out, static_cast<std::size_t>(p - out)));
}

FormattedNumber FormatScientific(Real value, int width) {
  return FormatScientific(ShortestDigits(value), width);
}

FormattedNumber FormatFixed(Real value, int width, int decimals) {
  return FormatFixed(ShortestDigits(value), width, decimals);
}

FormattedNumber FormatInteger(std::int32_t value, int width) {
  char text[12];
  auto result = std::to_chars(text, text + sizeof text, value);
  return Justify(std::string_view(text, static_cast<std::size_t>(result.ptr - text)), width);
}

FormattedNumber FormatShortest(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return FormattedNumber(std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

// Gathers the digits without the point and counts those after it: "5.25" becomes 525 with two
// fraction digits and is read as 525e-2.
ParsedReal ParseReal(std::string_view text) {
  const auto fail = [](std::size_t position) {
    return ParsedReal{Real(), static_cast<int>(position)};
  };
  bool negative = false;
  std::size_t i = SkipBlanksAndSign(text, negative);
  char whole[64];
  std::size_t whole_size = 0;
  int fraction_digits = 0;
  bool point = false;
  bool seen = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      // Counted before leading zeros are dropped, so ".05" keeps two places and reads as 5e-2.
      if (point) ++fraction_digits;
      seen = true;
      if (whole_size == 0 && c == '0') continue;  // a leading zero adds nothing to the whole number
      if (whole_size == sizeof whole) return fail(i + 2);
      whole[whole_size++] = c;
      // The limit applies to the digits without the point, so fraction digits use it up too. The
      // index is 0-based, hence i + 2 for the position after this digit.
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
  // Stays 0 if the scaled number is too small for a double, since from_chars then leaves its
  // argument unchanged.
  double magnitude = 0.0;
  std::from_chars(number, end, magnitude);
  return ParsedReal{Real(negative ? -magnitude : magnitude), 0};
}

}  // namespace polydiv
