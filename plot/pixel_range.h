// The 16-bit values the plotting unit hands to the graphics layer. A pixel
// coordinate is a 16-bit signed value and a color a 16-bit unsigned one; a
// value that does not fit is the range-check error 201, raised where the
// value is narrowed, so nothing wrapped ever reaches the screen.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/real.h"
#include "common/runtime_error.h"

namespace polydiv {

inline constexpr bool FitsInt16(std::int64_t value) { return value >= -32768 && value <= 32767; }

inline std::int16_t ToInt16(std::int64_t value) {
  if (!FitsInt16(value)) RaiseRuntimeError(kRangeCheck);
  return static_cast<std::int16_t>(value);
}

inline std::uint16_t ToColor(std::int64_t value) {
  if (value < 0 || value > 65535) RaiseRuntimeError(kRangeCheck);
  return static_cast<std::uint16_t>(value);
}

// True when every multiple k * step for k up to `steps`, summed step by step,
// and its pixel offset Round(k * step * scale) lie so far inside the range of
// Real and of a 32-bit integer (a 16-bit origin added) that no runtime error
// 205 or 207 can come of them. NaN and infinity give false.
inline bool MultiplesStayInRange(Real step, Real scale, int steps) {
  const double n = steps + 1.0;
  const double reach = std::fabs(step.value()) * n;
  const double pixels = std::fabs(step.value() * scale.value()) * n;
  return reach <= Real::kMax / 2 && pixels <= 1.0e9;
}

}  // namespace polydiv
