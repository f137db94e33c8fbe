/*
 * Pins the report's text byte for byte, for models given as coefficient texts with the constant
 * term first. File turns the texts into the parsed form, and Report solves its exact coefficients
 * and hands the roots to RootReport, the same path the program takes after reading a file. The
 * tests differ in how much they compare: a whole report, the root lines alone, or the tail from
 * the degree on.
 */
#include "roots/roots_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace polydiv {
namespace {

using Lines = std::vector<std::string>;
// Each title ends where its figures end: three columns of 16 with a blank between them, 50 bytes
// in all.
const std::string kHeader = "         Realdel      Imagin\x91rdel            Modul";

// The text is split after \x9B because a hex escape takes in every hex digit that follows it, and
// the "dde" of "dder" would become part of it.
EurekaFile File(const std::vector<std::string>& coefficients) {
  EurekaFile file{
      "AR(2) med komplekse r\x9B"
      "dder",
      "",
      {},
      {}};
  for (const auto& text : coefficients) {
    const EurekaNumber number = ParseEurekaNumber(text);
    file.coefficients.push_back(number.value);
    file.exact.push_back(number.exact);
  }
  return file;
}

Lines Report(const std::string& name, const EurekaFile& file) {
  // A solve that settles nothing gives a line that no expected report holds, so the comparison
  // fails and the empty optional is not read.
  const auto roots = SolveCertified(file.exact);
  return roots ? RootReport(name, file, *roots) : Lines{"no roots"};
}

TEST(RootReport, TextsDegreeRootsAndVerdict) {
  // 0.5x^2 - 1.2x + 1: the roots 1.2 +- 0.748i, both of modulus sqrt(2).
  EXPECT_EQ(Report("out/ar2.EKA", File({"1", "-1.2", "0.5"})),
            (Lines{"Fil: out/ar2.EKA",
                   "TEKST1: AR(2) med komplekse r\x9B"
                   "dder",
                   "TEKST2: ", "Grad: 2",
                   "R\x9B"
                   "dder efter modul:",
                   kHeader, " 1.200000000E+00  7.483314774E-01  1.414213562E+00",
                   " 1.200000000E+00 -7.483314774E-01  1.414213562E+00",
                   "stabil: alle r\x9B"
                   "dder ligger uden for enhedscirklen; mindste modul "
                   "1.414213562E+00"}));
}

TEST(RootReport, RootsOfOneModulusInTheOrderOfRealThenImaginaryPart) {
  // 1 - x^4/16: the roots -2, 2i, -2i and 2, exactly.
  const auto report = Report("x.EKA", File({"1", "0", "0", "0", "-0.0625"}));
  // Six lines stand before the roots, then come four roots and the verdict. A shorter report must
  // stop here, before it is indexed.
  ASSERT_EQ(report.size(), 11u);
  // The moduli tie at 2, so the real part decides, ascending; between the two roots with real part
  // 0, 2i comes before -2i.
  EXPECT_EQ(report[6], "-2.000000000E+00  0.000000000E+00  2.000000000E+00");
  EXPECT_EQ(report[7], " 0.000000000E+00  2.000000000E+00  2.000000000E+00");
  EXPECT_EQ(report[8], " 0.000000000E+00 -2.000000000E+00  2.000000000E+00");
  EXPECT_EQ(report[9], " 2.000000000E+00  0.000000000E+00  2.000000000E+00");
}

TEST(RootReport, LoweredDegreeZeroRootsTheEdgeAndDegreeZero) {
  struct Case {
    std::vector<std::string> coefficients;
    Lines tail;  // from the degree on
  };
  const std::string k_unstable =
      "ikke stabil: en rod ligger p\x86 eller inden for enhedscirklen; mindste modul ";
  const std::string k_stable =
      "stabil: alle r\x9B"
      "dder ligger uden for enhedscirklen; mindste modul ";
  const std::string k_roots =
      "R\x9B"
      "dder efter modul:";
  // The near-unit case has its root at 1 / 0.99999999996, about 1.00000000004, which ten digits
  // show as 1.000000000. It differs from the unit root only in the verdict, which therefore cannot
  // come from the printed figure.
  const Case cases[] = {
      {.coefficients = {"1", "-2", "0"},
       .tail = {"Grad: 1 (a = 0 s\x91nker graden fra 2)", k_roots, kHeader,
                " 5.000000000E-01  0.000000000E+00  5.000000000E-01",
                k_unstable + "5.000000000E-01"}},
      {.coefficients = {"1", "-1"},  // a unit root
       .tail = {"Grad: 1", k_roots, kHeader, " 1.000000000E+00  0.000000000E+00  1.000000000E+00",
                k_unstable + "1.000000000E+00"}},
      // Just outside: the modulus shows as 1, and the model is stable all the same.
      {.coefficients = {"1", "-0.99999999996"},
       .tail = {"Grad: 1", k_roots, kHeader, " 1.000000000E+00  0.000000000E+00  1.000000000E+00",
                k_stable + "1.000000000E+00"}},
      // x (x - 4): the root 0 exactly, then 4.
      {.coefficients = {"0", "-4", "1"},
       .tail = {"Grad: 2", k_roots, kHeader, " 0.000000000E+00  0.000000000E+00  0.000000000E+00",
                " 4.000000000E+00  0.000000000E+00  4.000000000E+00",
                k_unstable + "0.000000000E+00"}},
      {.coefficients = {"2.5"},
       .tail = {"Grad: 0",
                "Ingen r\x9B"
                "dder: P(x) er konstant",
                "stabil: ingen r\x9B"
                "dder"}},
      {.coefficients = {"3", "0", "0"},
       .tail = {"Grad: 0 (a = 0 s\x91nker graden fra 2)",
                "Ingen r\x9B"
                "dder: P(x) er konstant",
                "stabil: ingen r\x9B"
                "dder"}},
      {.coefficients = {"0"},
       .tail = {"Grad: 0",
                "Ingen r\x9B"
                "dder: P(x) er 0",
                "ikke stabil: P(x) er 0 for alle x"}},
  };
  for (const auto& c : cases) {
    const auto report = Report("x.EKA", File(c.coefficients));
    // The tail starts after the name and the two texts; with fewer lines begin() + 3 would pass
    // the end.
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(Lines(report.begin() + 3, report.end()), c.tail) << c.coefficients[0];
  }
}

}  // namespace
}  // namespace polydiv
