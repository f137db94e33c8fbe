// SeriesValues: the 642 values of a data series, indices -1 to 640. Index -1
// holds the start value that stands before the first value, indices 0 to 640
// the values themselves. An index outside -1..640 is the range-check error
// 201, so nothing is read or written past the array.
#pragma once

#include <array>
#include <cstddef>

#include "common/real.h"
#include "common/runtime_error.h"

namespace polydiv {

class SeriesValues {
 public:
  static constexpr int kFirstIndex = -1;
  static constexpr int kLastIndex = 640;

  Real& operator[](int i) { return values_[Checked(i)]; }
  Real operator[](int i) const { return values_[Checked(i)]; }
  void Fill(Real value) { values_.fill(value); }

 private:
  static std::size_t Checked(int i) {
    if (i < kFirstIndex || i > kLastIndex) RaiseRuntimeError(kRangeCheck);
    return static_cast<std::size_t>(i - kFirstIndex);
  }
  std::array<Real, kLastIndex - kFirstIndex + 1> values_{};
};

}  // namespace polydiv
