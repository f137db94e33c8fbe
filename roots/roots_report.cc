#include "roots/roots_report.h"

#include <algorithm>
#include <cstdint>

#include "common/number_forms.h"

namespace polydiv {
namespace {

// 10 significant digits: the scientific form of width 16.
constexpr int kWidth = 16;

std::string RightAligned(std::string_view text) {
  return std::string(kWidth > static_cast<int>(text.size()) ? kWidth - text.size() : 0, ' ')
      .append(text);
}

std::string Integer(int value) { return FormatInteger(static_cast<std::int16_t>(value), 0).str(); }

// The degree once zero coefficients at the top are dropped; -1 for the zero
// polynomial.
int Degree(const std::vector<DecimalNumber>& coefficients) {
  int degree = static_cast<int>(coefficients.size()) - 1;
  while (degree >= 0 && coefficients[static_cast<std::size_t>(degree)].IsZero()) --degree;
  return degree;
}

}  // namespace

bool StableModel(const EkaFile& file, const CertifiedRoots& roots) {
  return Degree(file.exact) >= 0 && !roots.on_or_inside;
}

std::string FormatRootNumber(const RootFigure& figure) {
  return FormatScientific(figure.Digits(), kWidth).str();
}

std::vector<std::string> RootReport(std::string_view name, const EkaFile& file,
                                    const CertifiedRoots& roots) {
  const int given = static_cast<int>(file.exact.size()) - 1;
  const int degree = Degree(file.exact);
  const bool zero = degree < 0;

  std::vector<std::string> lines;
  lines.push_back(std::string("Fil: ").append(name));
  lines.push_back("TEKST1: " + file.tekst1);
  lines.push_back("TEKST2: " + file.tekst2);
  std::string degree_line = "Grad: " + Integer(std::max(degree, 0));
  if (std::max(degree, 0) < given) {
    degree_line += " (a = 0 s\x91nker graden fra " + Integer(given) + ")";
  }
  lines.push_back(degree_line);
  if (roots.roots.empty()) {
    lines.push_back(zero ? "Ingen r\x9B"
                           "dder: P(x) er 0"
                         : "Ingen r\x9B"
                           "dder: P(x) er konstant");
  } else {
    lines.push_back(
        "R\x9B"
        "dder efter modul:");
    lines.push_back(RightAligned("Realdel") + " " + RightAligned("Imagin\x91rdel") + " " +
                    RightAligned("Modul"));
    for (const auto& root : roots.roots) {
      lines.push_back(FormatRootNumber(root.real) + " " + FormatRootNumber(root.imaginary) + " " +
                      FormatRootNumber(root.modulus));
    }
  }
  if (zero) {
    lines.push_back("ikke stabil: P(x) er 0 for alle x");
  } else if (roots.roots.empty()) {
    lines.push_back(
        "stabil: ingen r\x9B"
        "dder");
  } else if (StableModel(file, roots)) {
    lines.push_back(
        "stabil: alle r\x9B"
        "dder ligger uden for enhedscirklen; mindste modul" +
        FormatRootNumber(roots.roots.front().modulus));
  } else {
    lines.push_back(
        "ikke stabil: en rod ligger p\x86 eller inden for enhedscirklen; mindste modul" +
        FormatRootNumber(roots.roots.front().modulus));
  }
  return lines;
}

}  // namespace polydiv
