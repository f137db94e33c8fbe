/*
 * Builds the expected texts from decimal digits: ShortestDecimal splits a magnitude into digits,
 * RoundAt rounds them, and the forms read them back by power of ten through At and pad the result
 * with Justify. ReferenceParse stands apart, collecting the digits of a text and leaving the
 * conversion to strtod.
 */
#include "fuzz/reference_number_forms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace polydiv::fuzz {
namespace {

constexpr int kMaxSignificant = 11;
constexpr double kMinMagnitude = 2.9387358770557188e-39;
// 2^127, the largest Real, as a whole number.
constexpr std::string_view kLargestWhole = "170141183460469231731687303715884105728";

// Pads on the left only; a text wider than `width` is returned whole.
std::string Justify(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

// True when the whole number `digits` (leading zeros allowed) exceeds 2^127.
bool ExceedsLargest(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return false;
  digits.remove_prefix(first);
  // Without leading zeros the longer number is the larger, and at equal length text order is
  // numeric order.
  if (digits.size() != kLargestWhole.size()) return digits.size() > kLargestWhole.size();
  return digits > kLargestWhole;
}

}  // namespace

int Decimal::At(int position) const {
  // For 12.5 (digits "125", lead 1), position -1 gives index 2, the 5.
  const long i = static_cast<long>(lead) - position;
  if (i < 0 || i >= static_cast<long>(digits.size())) return 0;
  return digits[static_cast<std::size_t>(i)] - '0';
}

Decimal ShortestDecimal(double magnitude) {
  Decimal x;
  if (magnitude == 0.0) return x;
  char text[64];
  const auto end =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific).ptr;
  const std::string_view all(text, static_cast<std::size_t>(end - text));
  // 12.5 is written as "1.25e+01", giving digits "125" and lead 1.
  const std::size_t e = all.find('e');
  for (char c : all.substr(0, e)) {
    if (c != '.') x.digits += c;
  }
  x.lead = std::atoi(std::string(all.substr(e + 1)).c_str());
  while (!x.digits.empty() && x.digits.back() == '0') x.digits.pop_back();
  return x;
}

Decimal RoundAt(const Decimal& x, int position) {
  // The kept digits as one whole number in units of 10^position.
  std::string units;
  // Runs no times when `position` lies above the lead. Rounding 0.000006 at -5 starts with no
  // units, and the dropped 6 then makes them "1", that is 0.00001.
  for (int p = x.lead; p >= position; --p) units += static_cast<char>('0' + x.At(p));
  if (x.At(position - 1) >= 5) {
    std::size_t i = units.size();
    while (i > 0 && units[i - 1] == '9') units[--i] = '0';
    // The carry ran through every digit, as when "99" became "00", so a new leading 1 makes it
    // "100".
    if (i == 0) {
      units.insert(units.begin(), '1');
    } else {
      ++units[i - 1];
    }
  }
  Decimal r;
  const std::size_t first = units.find_first_not_of('0');
  if (first == std::string::npos) return r;
  // The last unit stands at `position`, so the lead follows from the count of units and rises by
  // itself after a carry.
  r.lead = position + static_cast<int>(units.size() - first) - 1;
  r.digits = units.substr(first);
  while (!r.digits.empty() && r.digits.back() == '0') r.digits.pop_back();
  return r;
}

std::string ReferenceScientific(double value, int width) {
  // Sign, point, E, exponent sign and two exponent digits take 6 characters: width 17 leaves 11
  // digits, width 8 or less the minimum of 2.
  const int k = std::clamp(width - 6, 2, kMaxSignificant);
  Decimal x = ShortestDecimal(std::fabs(value));
  if (!x.IsZero()) x = RoundAt(x, x.lead - k + 1);
  // Read after rounding, which can raise the lead.
  const int e = x.lead;
  std::string text(1, value < 0 ? '-' : ' ');
  text += static_cast<char>('0' + x.At(e));
  text += '.';
  for (int p = e - 1; p > e - k; --p) text += static_cast<char>('0' + x.At(p));
  text += e < 0 ? "E-" : "E+";
  const std::string exponent = std::to_string(std::abs(e));
  text += (exponent.size() < 2 ? "0" : "") + exponent;
  return Justify(text, width);
}

std::string ReferenceFixed(double value, int width, int decimals) {
  const int d = std::clamp(decimals, 0, kMaxSignificant);
  Decimal x = ShortestDecimal(std::fabs(value));
  // The d-th decimal place, but never beyond the 11th significant digit.
  if (!x.IsZero()) x = RoundAt(x, std::max(-d, x.lead - (kMaxSignificant - 1)));
  // The sign comes from the unrounded value, so -0.000001 with 5 decimals gives "-0.00000".
  std::string text = value < 0 ? "-" : "";
  if (x.IsZero() || x.lead < 0) {
    text += '0';
  } else {
    for (int p = x.lead; p >= 0; --p) text += static_cast<char>('0' + x.At(p));
  }
  if (d > 0) text += '.';
  // Places past the 11th significant digit print as 0.
  for (int p = -1; p >= -d; --p) text += static_cast<char>('0' + x.At(p));
  return Justify(text, width);
}

std::string ReferenceInteger(std::int16_t value, int width) {
  return Justify(std::to_string(value), width);
}

ReferenceNumber ReferenceParse(std::string_view text) {
  const auto fail = [](std::size_t position) {
    return ReferenceNumber{0.0, static_cast<int>(position)};
  };
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::string whole;
  int fraction_digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      whole += c;
      fraction_digits += point ? 1 : 0;
      // Fraction digits count towards the limit too, and the position reported is the one after
      // the digit that exceeds it.
      if (ExceedsLargest(whole)) return fail(i + 2);
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return fail(i + 1);
    }
  }
  // A lone "." passes and reads as 0, while "-" fails at position 2, just past its end.
  if (whole.empty() && !point) return fail(text.size() + 1);
  // "1.25" becomes "125e-2", so the value is rounded only once, by strtod.
  const std::string decimal =
      (whole.empty() ? "0" : whole) + "e-" + std::to_string(fraction_digits);
  double magnitude = std::strtod(decimal.c_str(), nullptr);
  if (magnitude < kMinMagnitude) return ReferenceNumber{};
  return ReferenceNumber{negative ? -magnitude : magnitude, 0};
}

}  // namespace polydiv::fuzz
