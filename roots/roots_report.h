// What polydiv-roots writes for one .EKA file: its texts, the degree of P(x),
// the roots by modulus and the verdict on stability. Lines are bytes in code
// page 865, without line ends.
#pragma once

#include <complex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "roots/eka_file.h"

namespace polydiv {

// A number in the program's scientific form with 10 significant digits
// (" 1.414213562E+00"); a magnitude beyond the range of the program's numbers
// keeps the same form.
std::string FormatRootNumber(double value);

struct Verdict {
  bool stable = false;
  // None when P(x) has no roots.
  std::optional<double> smallest_modulus;
};

// The model is stable when every root lies outside the unit circle. A modulus
// is judged as shown: one that shows as 1.000000000E+00 counts as 1.
Verdict JudgeRoots(const std::vector<std::complex<double>>& roots, bool zero_polynomial);

// The report of a file, headed by "Fil: " and the name it is known by, the
// roots ordered by their modulus as shown, then by real part, then with the
// positive imaginary part first; nullopt when the solver gave a root that is
// not a finite number.
std::optional<std::vector<std::string>> RootReport(std::string_view name, const EkaFile& file);

}  // namespace polydiv
