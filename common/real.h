// Real: the number type of every coefficient, term, range and scale. It is a
// double held to the program's range of reals, 2.9E-39 to 1.7E+38: a result beyond
// kMax stops the run with runtime error 205, a result below kMinMagnitude
// becomes exactly 0 (there is no negative zero), and a division by zero is
// runtime error 200. Every arithmetic result passes through Check, so the
// rule lives here once.
#pragma once

#include <cmath>
#include <compare>
#include <cstdint>

#include "common/runtime_error.h"

namespace polydiv {

class Real {
 public:
  static constexpr double kMax = 1.7014118346046923e+38;
  static constexpr double kMinMagnitude = 2.9387358770557188e-39;

  constexpr Real() noexcept = default;
  // NOLINTNEXTLINE(google-explicit-constructor): literals and doubles read naturally in formulas
  Real(double value) : value_(Check(value)) {}

  double value() const { return value_; }

  friend Real operator+(Real a, Real b) { return Real(a.value_ + b.value_); }
  friend Real operator-(Real a, Real b) { return Real(a.value_ - b.value_); }
  friend Real operator*(Real a, Real b) { return Real(a.value_ * b.value_); }
  friend Real operator/(Real a, Real b) {
    if (b.value_ == 0.0) RaiseRuntimeError(kDivisionByZero);
    return Real(a.value_ / b.value_);
  }
  friend Real operator-(Real a) { return FromChecked(-a.value_); }
  Real& operator+=(Real b) { return *this = *this + b; }
  Real& operator-=(Real b) { return *this = *this - b; }
  Real& operator*=(Real b) { return *this = *this * b; }
  Real& operator/=(Real b) { return *this = *this / b; }

  friend bool operator==(Real a, Real b) { return a.value_ == b.value_; }
  friend std::partial_ordering operator<=>(Real a, Real b) { return a.value_ <=> b.value_; }

  static double Check(double value) {
    double magnitude = std::fabs(value);
    if (!(magnitude <= kMax)) RaiseRuntimeError(kRealOverflow);  // NaN too
    if (magnitude < kMinMagnitude) return 0.0;
    return value;
  }

 private:
  static Real FromChecked(double value) {
    Real r;
    r.value_ = value == 0.0 ? 0.0 : value;
    return r;
  }
  double value_ = 0.0;
};

inline Real Abs(Real x) { return x < Real(0.0) ? -x : x; }

// Round to the nearest integer, halfway away from zero, as a 32-bit integer:
// beyond that range it is runtime error 207.
inline std::int32_t Round(Real x) {
  double r = std::round(x.value());
  if (r > 2147483647.0 || r < -2147483648.0) RaiseRuntimeError(kIntegerOverflow);
  return static_cast<std::int32_t>(r);
}

}  // namespace polydiv
