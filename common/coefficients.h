// Coefficients: the 21 Real values of a polynomial in B, entry i the
// coefficient of B^i. An index outside 0..20 is the range-check error 201,
// so nothing is ever written past the array.
#pragma once

#include <array>

#include "common/real.h"
#include "common/runtime_error.h"

namespace polydiv {

class Coefficients {
 public:
  static constexpr int kSize = 21;
  static constexpr int kMaxIndex = kSize - 1;

  Real& operator[](int i) { return entries_[Checked(i)]; }
  Real operator[](int i) const { return entries_[Checked(i)]; }
  void Clear() { entries_.fill(Real()); }

  friend bool operator==(const Coefficients&, const Coefficients&) = default;

 private:
  static std::size_t Checked(int i) {
    if (i < 0 || i > kMaxIndex) RaiseRuntimeError(kRangeCheck);
    return static_cast<std::size_t>(i);
  }
  std::array<Real, kSize> entries_{};
};

}  // namespace polydiv
