#include "roots/root_figure.h"

#include <cstdlib>
#include <string>

namespace polydiv {

RootFigure RootFigure::Next() const {
  RootFigure next = *this;
  if (IsZero()) return next;
  if (!negative) {
    if (++next.digits == kHigh) {
      next.digits = kLow;
      ++next.exponent;
    }
  } else if (--next.digits < kLow) {
    next.digits = kHigh - 1;
    --next.exponent;
  }
  return next;
}

NumberDigits RootFigure::Digits() const {
  NumberDigits out;
  out.negative = negative;
  if (IsZero()) return out;
  std::int64_t rest = digits;
  for (int i = 9; i >= 0; --i) {
    out.d[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  out.count = 10;
  out.exponent = exponent;
  return out;
}

double RootFigure::ToDouble() const {
  if (IsZero()) return 0.0;
  // strtod rounds the decimal text correctly, which scaling by powers of ten
  // in doubles would not.
  std::string text(negative ? 1 : 0, '-');
  text += std::to_string(digits);
  text += 'e';
  text += std::to_string(static_cast<long>(exponent) - 9);
  return std::strtod(text.c_str(), nullptr);
}

std::strong_ordering CompareFigures(const RootFigure& a, const RootFigure& b) {
  const int sign_a = a.IsZero() ? 0 : (a.negative ? -1 : 1);
  const int sign_b = b.IsZero() ? 0 : (b.negative ? -1 : 1);
  if (sign_a != sign_b || sign_a == 0) return sign_a <=> sign_b;
  // Same sign: compare the magnitudes, and turn the answer for negatives.
  const auto magnitude =
      a.exponent != b.exponent ? a.exponent <=> b.exponent : a.digits <=> b.digits;
  return sign_a > 0 ? magnitude : 0 <=> magnitude;
}

}  // namespace polydiv
