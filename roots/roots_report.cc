#include "roots/roots_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "common/number_forms.h"
#include "common/real.h"
#include "roots/polynomial_roots.h"

namespace polydiv {
namespace {

// 10 significant digits: the scientific form of width 16.
constexpr int kWidth = 16;

std::string RightAligned(std::string_view text) {
  return std::string(kWidth > static_cast<int>(text.size()) ? kWidth - text.size() : 0, ' ')
      .append(text);
}

std::string Integer(int value) { return FormatInteger(static_cast<std::int16_t>(value), 0).str(); }

}  // namespace

std::string FormatRootNumber(double value) {
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0 || (magnitude >= Real::kMinMagnitude && magnitude <= Real::kMax)) {
    return FormatScientific(value, kWidth).str();
  }
  // Only a root of a polynomial with coefficients far apart in size gets
  // here; its exponent still has two digits (the roots lie within 1E+-78).
  char text[32];
  std::snprintf(text, sizeof text, "%.9E", value);
  std::string form(value < 0.0 ? "" : " ");
  return form.append(text);
}

Verdict JudgeRoots(const std::vector<std::complex<double>>& roots, bool zero_polynomial) {
  Verdict verdict;
  if (zero_polynomial) return verdict;
  if (roots.empty()) {
    verdict.stable = true;
    return verdict;
  }
  double smallest = std::abs(roots.front());
  for (const auto& root : roots) smallest = std::min(smallest, std::abs(root));
  verdict.smallest_modulus = smallest;
  verdict.stable = smallest > 1.0 && FormatRootNumber(smallest) != FormatRootNumber(1.0);
  return verdict;
}

std::optional<std::vector<std::string>> RootReport(std::string_view name, const EkaFile& file) {
  auto roots = PolynomialRoots(file.coefficients);
  for (const auto& root : roots) {
    if (!std::isfinite(root.real()) || !std::isfinite(root.imag())) return std::nullopt;
  }
  // Roots of one modulus differ in its last bits; ordered by the modulus as
  // shown, they stay in the order of their real and imaginary parts.
  const auto shown = [](std::complex<double> root) {
    return std::strtod(FormatRootNumber(std::abs(root)).c_str(), nullptr);
  };
  std::stable_sort(roots.begin(), roots.end(), [&](std::complex<double> a, std::complex<double> b) {
    return std::make_tuple(shown(a), a.real(), -a.imag()) <
           std::make_tuple(shown(b), b.real(), -b.imag());
  });
  const int given = static_cast<int>(file.coefficients.size()) - 1;
  const int degree = PolynomialDegree(file.coefficients);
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
  if (roots.empty()) {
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
    for (const auto& root : roots) {
      lines.push_back(FormatRootNumber(root.real()) + " " + FormatRootNumber(root.imag()) + " " +
                      FormatRootNumber(std::abs(root)));
    }
  }
  const Verdict verdict = JudgeRoots(roots, zero);
  if (zero) {
    lines.push_back("ikke stabil: P(x) er 0 for alle x");
  } else if (!verdict.smallest_modulus) {
    lines.push_back(
        "stabil: ingen r\x9B"
        "dder");
  } else if (verdict.stable) {
    lines.push_back(
        "stabil: alle r\x9B"
        "dder ligger uden for enhedscirklen; mindste modul" +
        FormatRootNumber(*verdict.smallest_modulus));
  } else {
    lines.push_back(
        "ikke stabil: en rod ligger p\x86 eller inden for enhedscirklen; mindste modul" +
        FormatRootNumber(*verdict.smallest_modulus));
  }
  return lines;
}

}  // namespace polydiv
