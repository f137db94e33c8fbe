// What a data line most likely does not say as its writer meant. The reading
// rules stay (only "+-.0123456789" make a number, directives are written in
// capitals, only the first directive of a line counts): these checks only
// tell, on standard error, where a person reads a line otherwise than the
// program does, and what to write instead.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "driver/data_reader.h"

namespace polydiv {

using LineWarning = std::function<void(std::string_view message)>;

// Every warning of `line`, whose directive that counts is `found`: a
// directive in lower or mixed case; a directive the line does not count;
// and on a #N= or #D= line a decimal comma, an exponent, and text after the
// numbers whose digits are read as coefficients. At most one of each kind.
void CheckDataLine(std::string_view line, const FoundDirective& found, const LineWarning& warn);

// The number that `mantissa` E `exponent` means, written without an
// exponent ("-1" and "-3" give "-0.001"); nullopt where either is no plain
// number or the result is no number the data file can hold.
std::optional<std::string> WrittenOut(std::string_view mantissa, std::string_view exponent);

}  // namespace polydiv
