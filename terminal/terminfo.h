// How many colors the terminal has, by its entry in the terminfo database
// (the `colors` capability), found as the system's own terminal library
// finds it: TERMINFO, ~/.terminfo, TERMINFO_DIRS, then the system's
// directories.
#pragma once

#include <optional>
#include <string_view>

#include "platform/environment.h"

namespace polydiv {

// The `colors` of the entry of TERM; nullopt when there is no entry or it
// has no such number.
std::optional<int> TerminfoColors(const Environment& env);

// The `colors` of a compiled terminfo entry, in the format of 16-bit or of
// 32-bit numbers.
std::optional<int> ColorsOfEntry(std::string_view entry);

}  // namespace polydiv
