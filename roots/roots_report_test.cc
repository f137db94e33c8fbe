#include "roots/roots_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace polydiv {
namespace {

using Lines = std::vector<std::string>;
const std::string kHeader = "         Realdel      Imagin\x91rdel            Modul";

EkaFile File(std::vector<double> coefficients) {
  return EkaFile{
      "AR(2) med komplekse r\x9B"
      "dder",
      "", std::move(coefficients)};
}

TEST(FormatRootNumber, TenSignificantDigitsInTheScientificForm) {
  const std::pair<double, const char*> cases[] = {
      {1.5, " 1.500000000E+00"},
      {-0.7483314773547883, "-7.483314774E-01"},
      {0.0, " 0.000000000E+00"},
      {1.4142135623730951, " 1.414213562E+00"},
      {9.9999999996, " 1.000000000E+01"},  // the carry into the exponent
      {1.7014118346046923e38, " 1.701411835E+38"},
      {-5.8e76, "-5.800000000E+76"},  // beyond the program's numbers: the same form
      {1.25e-45, " 1.250000000E-45"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatRootNumber(value), text) << value;
}

TEST(RootReport, TextsDegreeRootsAndVerdict) {
  // 0.5x^2 - 1.2x + 1: the roots 1.2 +- 0.748i, both of modulus sqrt(2).
  EXPECT_EQ(RootReport("out/ar2.EKA", File({1.0, -1.2, 0.5})),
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
  // 1 - x^4/16: the roots -2, 2i, -2i and 2, whose moduli differ in the last bits.
  const auto report = RootReport("x.EKA", File({1.0, 0.0, 0.0, 0.0, -0.0625}));
  ASSERT_TRUE(report.has_value());
  ASSERT_EQ(report->size(), 11u);
  EXPECT_EQ((*report)[6], "-2.000000000E+00  0.000000000E+00  2.000000000E+00");
  EXPECT_EQ((*report)[7].substr(17), " 2.000000000E+00  2.000000000E+00");
  EXPECT_EQ((*report)[8].substr(17), "-2.000000000E+00  2.000000000E+00");
  EXPECT_EQ((*report)[9], " 2.000000000E+00  0.000000000E+00  2.000000000E+00");
}

TEST(RootReport, LoweredDegreeUnstableModelsAndDegreeZero) {
  struct Case {
    std::vector<double> coefficients;
    Lines tail;  // from the degree on
  };
  const Case cases[] = {
      {{1.0, -2.0, 0.0},
       {"Grad: 1 (a = 0 s\x91nker graden fra 2)",
        "R\x9B"
        "dder efter modul:",
        kHeader, " 5.000000000E-01  0.000000000E+00  5.000000000E-01",
        "ikke stabil: en rod ligger p\x86 eller inden for enhedscirklen; mindste modul "
        "5.000000000E-01"}},
      {{1.0, -1.0},  // a unit root
       {"Grad: 1",
        "R\x9B"
        "dder efter modul:",
        kHeader, " 1.000000000E+00  0.000000000E+00  1.000000000E+00",
        "ikke stabil: en rod ligger p\x86 eller inden for enhedscirklen; mindste modul "
        "1.000000000E+00"}},
      {{2.5},
       {"Grad: 0",
        "Ingen r\x9B"
        "dder: P(x) er konstant",
        "stabil: ingen r\x9B"
        "dder"}},
      {{3.0, 0.0, 0.0},
       {"Grad: 0 (a = 0 s\x91nker graden fra 2)",
        "Ingen r\x9B"
        "dder: P(x) er konstant",
        "stabil: ingen r\x9B"
        "dder"}},
      {{0.0},
       {"Grad: 0",
        "Ingen r\x9B"
        "dder: P(x) er 0",
        "ikke stabil: P(x) er 0 for alle x"}},
  };
  for (const auto& c : cases) {
    const auto report = RootReport("x.EKA", File(c.coefficients));
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(Lines(report->begin() + 3, report->end()), c.tail);
  }
}

TEST(JudgeRoots, StableOnlyWhenTheSmallestModulusShowsAboveOne) {
  const std::pair<double, bool> cases[] = {
      {2.0, true},           {1.000000001, true},   {1.0000000006, true},
      {1.0000000004, false},  // shows as 1.000000000E+00
      {1.0, false},          {0.9999999999, false}, {0.0, false},
  };
  for (const auto& [modulus, stable] : cases) {
    const std::vector<std::complex<double>> roots{{0.0, modulus}, {0.0, -modulus}, 5.0};
    const Verdict verdict = JudgeRoots(roots, false);
    EXPECT_EQ(verdict.stable, stable) << modulus;
    EXPECT_EQ(verdict.smallest_modulus, modulus);
  }
  EXPECT_TRUE(JudgeRoots({}, false).stable);
  EXPECT_FALSE(JudgeRoots({}, false).smallest_modulus.has_value());
  EXPECT_FALSE(JudgeRoots({}, true).stable);
}

}  // namespace
}  // namespace polydiv
