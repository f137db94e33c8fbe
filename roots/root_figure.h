// RootFigure: a real number correctly rounded to the 10 significant digits
// that polydiv-roots shows, ties away from zero. Being exact, two figures are
// equal exactly when they print alike.
#pragma once

#include <compare>
#include <cstdint>

#include "common/number_forms.h"

namespace polydiv {

struct RootFigure {
  static constexpr std::int64_t kLow = 1'000'000'000;  // 10^9
  static constexpr std::int64_t kHigh = 10 * kLow;     // 10^10

  bool negative = false;
  // The ten digits as one number, kLow..kHigh - 1; 0 for the figure 0.
  std::int64_t digits = 0;
  // The power of ten of the first digit.
  int exponent = 0;

  bool IsZero() const { return digits == 0; }
  friend bool operator==(const RootFigure&, const RootFigure&) = default;

  // The next figure up in value; none after 0 (whose neighbours have no
  // smallest exponent).
  RootFigure Next() const;
  // The figure's digits for the number forms.
  NumberDigits Digits() const;
  // The figure as the nearest double (0 below the doubles' range), for
  // drawing what the report shows.
  double ToDouble() const;
};

// By value.
std::strong_ordering CompareFigures(const RootFigure& a, const RootFigure& b);

}  // namespace polydiv
