/*
 * Turns the certified roots of one file into the lines of its report and decides whether the model
 * counts as stable. RootReport writes the heading, the degree, a table of roots and the verdict in
 * that order, and draws on small helpers for widths and numbers. The column width is settled from
 * all the roots before the first row is formatted, so headings and rows share it.
 */
#include "roots/roots_report.h"

#include <algorithm>
#include <cstdint>

#include "common/number_forms.h"
#include "common/roots_texts.h"

namespace polydiv {
namespace {

// 10 significant digits: the scientific form of width 16.
constexpr int kWidth = 16;

std::string RightAligned(std::string_view text, int width) {
  const auto columns = static_cast<std::size_t>(width);
  // The sizes are compared before subtracting, as an unsigned difference would wrap; a text longer
  // than the width is returned whole.
  return std::string(columns > text.size() ? columns - text.size() : 0, ' ').append(text);
}

int ExponentDigits(const RootFigure& figure) {
  int digits = 1;
  // Counts by dividing by ten: 10501 goes through 1050, 105 and 10 to 1, which makes 5 digits. The
  // result is at least 2, since the form writes E+00.
  for (int e = figure.exponent < 0 ? -figure.exponent : figure.exponent; e >= 10; e /= 10) {
    ++digits;
  }
  return std::max(digits, 2);
}

// The columns' width: 16, and as many more as the longest exponent of the
// report has digits beyond two (a part below 1E-99), so that the columns
// stay straight.
int ColumnWidth(const CertifiedRoots& roots) {
  int digits = 2;
  for (const auto& root : roots.roots) {
    for (const RootFigure* figure : {&root.real, &root.imaginary, &root.modulus}) {
      digits = std::max(digits, ExponentDigits(*figure));
    }
  }
  // With the exponent -10501 this is 16 + 5 - 2 = 19, the length of "-1.000000000E-10501".
  return kWidth + digits - 2;
}

// The value must fit in 16 bits; the callers pass only degrees of 0 or more.
std::string Integer(int value) { return FormatInteger(static_cast<std::int16_t>(value), 0).str(); }

// The degree once zero coefficients at the top are dropped; -1 for the zero
// polynomial.
int Degree(const std::vector<DecimalNumber>& coefficients) {
  // An empty list starts at -1 and skips the loop, so it counts as the zero polynomial.
  int degree = static_cast<int>(coefficients.size()) - 1;
  while (degree >= 0 && coefficients[static_cast<std::size_t>(degree)].IsZero()) --degree;
  return degree;
}

}  // namespace

// The zero polynomial is ruled out by its degree, so the answer for it does not hang on the root
// list. A nonzero constant passes that test.
bool StableModel(const EurekaFile& file, const CertifiedRoots& roots) {
  return Degree(file.exact) >= 0 && !roots.on_or_inside;
}

std::string FormatRootNumber(const RootFigure& figure, int width) {
  // The width asks for ten significant digits and may be more.
  return Justify(FormatScientific(figure.Digits(), kWidth).view(), width).str();
}

std::vector<std::string> RootReport(std::string_view name, const EurekaFile& file,
                                    const CertifiedRoots& roots) {
  // The degree by the number of coefficients, before zeros at the top are dropped.
  const int given = static_cast<int>(file.exact.size()) - 1;
  const int degree = Degree(file.exact);
  const bool zero = degree < 0;

  std::vector<std::string> lines;
  lines.push_back(std::string(roots_texts::kFile.text()).append(name));
  lines.push_back("TEKST1: " + file.tekst1);
  lines.push_back("TEKST2: " + file.tekst2);
  std::string degree_line = std::string(roots_texts::kDegree.text()) + Integer(std::max(degree, 0));
  // The coefficients {1, -0.5, 0, 0} have given 3 and degree 1, so the note is added. A lone 0
  // shows degree 0, equals given and gets no note.
  if (std::max(degree, 0) < given) {
    degree_line.append(roots_texts::kDegreeLoweredBefore.text())
        .append(Integer(given))
        .append(roots_texts::kDegreeLoweredAfter.text());
  }
  lines.push_back(degree_line);
  if (roots.roots.empty()) {
    lines.emplace_back(zero ? roots_texts::kZero.text() : roots_texts::kConstant.text());
  } else {
    lines.emplace_back(roots_texts::kRootsByModulus.text());
    const int width = ColumnWidth(roots);
    lines.push_back(RightAligned(roots_texts::kRealPart.text(), width) + " " +
                    RightAligned(roots_texts::kImaginaryPart.text(), width) + " " +
                    RightAligned(roots_texts::kModulus.text(), width));
    for (const auto& root : roots.roots) {
      lines.push_back(FormatRootNumber(root.real, width) + " " +
                      FormatRootNumber(root.imaginary, width) + " " +
                      FormatRootNumber(root.modulus, width));
    }
  }
  // Tested before the empty list, which would otherwise give a zero polynomial without roots the
  // verdict of a constant.
  if (zero) {
    lines.emplace_back(roots_texts::kZeroNotStable.text());
  } else if (roots.roots.empty()) {
    lines.emplace_back(roots_texts::kStableWithoutRoots.text());
  } else if (StableModel(file, roots)) {
    // The list is not empty here, and its first root has the smallest modulus because the roots
    // come sorted by it. The blank sign column of the figure separates it from the text.
    lines.push_back(std::string(roots_texts::kStable.text()) +
                    FormatRootNumber(roots.roots.front().modulus));
  } else {
    lines.push_back(std::string(roots_texts::kNotStable.text()) +
                    FormatRootNumber(roots.roots.front().modulus));
  }
  return lines;
}

}  // namespace polydiv
