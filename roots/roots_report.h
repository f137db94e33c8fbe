// What polydiv-roots writes for one .EKA file: its texts, the degree of P(x),
// the roots by modulus and the verdict on stability. Lines are bytes in code
// page 865, without line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "roots/certified_roots.h"
#include "roots/eureka_file.h"
#include "roots/root_figure.h"

namespace polydiv {

// A figure in the program's scientific form with its 10 significant digits
// (" 1.414213562E+00"), right-justified in `width`; an exponent beyond two
// digits takes all it has.
std::string FormatRootNumber(const RootFigure& figure, int width = 16);

// Whether the model is stable: P(x) is not 0 and every root (none for a
// constant) lies outside the unit circle. The report's verdict and the exit
// code of --check both say it.
bool StableModel(const EurekaFile& file, const CertifiedRoots& roots);

// The report of a file with its roots, headed by "Fil: " and the name it is
// known by. The model is stable when every root lies outside the unit circle.
std::vector<std::string> RootReport(std::string_view name, const EurekaFile& file,
                                    const CertifiedRoots& roots);

}  // namespace polydiv
