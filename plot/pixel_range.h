// The 16-bit values the plotting unit hands to the graphics layer. A pixel
// coordinate is a 16-bit signed value and a colour a 16-bit unsigned one; a
// value that does not fit is the range-check error 201, raised where the
// value is narrowed, so nothing wrapped ever reaches the screen.
#pragma once

#include <cstdint>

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

}  // namespace polydiv
