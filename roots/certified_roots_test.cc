// The certified roots against figures worked out independently at high
// precision (bench/roots_reference.py, with mpmath) and kept as fixtures:
// the table of polynomials in testdata/certain_table.txt, the reports they
// must get in testdata/certain_reports.txt, compared byte for byte.
#include "roots/certified_roots.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "roots/eureka_file.h"
#include "roots/roots_report.h"
#include "tests/support/test_support.h"

namespace polydiv {
namespace {

const std::string kTestData = std::string(POLYDIV_SOURCE_DIR) + "/roots/testdata/";

// A .EKA file with the coefficients (x^0 first) as written, TEKST1 the name.
std::string EurekaFileBytes(const std::string& name, const std::vector<std::string>& coefficients) {
  std::string bytes = "; " + name + "\r\n; \r\n; fil:" + name + ".EKA\r\n\r\n$ COMPLEX = YES\r\n";
  bytes += "P(x) := Poly(x";
  for (std::size_t i = 0; i < coefficients.size(); ++i) {
    bytes += ", " + std::string(1, static_cast<char>('a' + i));
  }
  bytes += ")\r\n";
  for (std::size_t i = 0; i < coefficients.size(); ++i) {
    bytes += std::string(1, static_cast<char>('a' + coefficients.size() - 1 - i)) + " = " +
             coefficients[i] + "\r\n";
  }
  return bytes;
}

TEST(SolveCertified, EveryFigureAndVerdictOfTheTableAsWorkedOutAtHighPrecision) {
  std::istringstream table(ReadFile(kTestData + "certain_table.txt"));
  std::string reports;
  int cases = 0;
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name;
    words >> name;
    std::vector<std::string> coefficients;
    for (std::string word; words >> word;) coefficients.push_back(word);
    const auto parsed = ParseEurekaFile(EurekaFileBytes(name, coefficients));
    ASSERT_TRUE(std::holds_alternative<EurekaFile>(parsed)) << name;
    const auto& file = std::get<EurekaFile>(parsed);
    const auto roots = SolveCertified(file.exact);
    ASSERT_TRUE(roots.has_value()) << name;
    if (cases++ > 0) reports += "\n";
    for (const auto& report_line : RootReport(name + ".EKA", file, *roots)) {
      reports += report_line + "\n";
    }
  }
  EXPECT_EQ(cases, 11);
  EXPECT_EQ(reports, ReadFile(kTestData + "certain_reports.txt"));
}

// Moduli that differ from 1 by 1E-10500: no ball of the budget tells their
// side, the exact test of each factor does, for the verdict and each root.
TEST(SolveCertified, EachRootsSideOfTheCircleIsExactWhereNoBallTellsIt) {
  // (x^2 - 1.2x + 1 + e)(x^2 + 1.6x + 1 - e) with e = 1E-10500, x^0 first:
  // 1 - e^2, 0.4 + 2.8e, 0.08, 0.4, 1.
  const std::string c0 = "0." + std::string(21000, '9');
  const std::string c1 = "0.4" + std::string(10498, '0') + "28";
  const auto parsed = ParseEurekaFile(EurekaFileBytes("sides", {c0, c1, "0.08", "0.4", "1"}));
  ASSERT_TRUE(std::holds_alternative<EurekaFile>(parsed));
  const auto roots = SolveCertified(std::get<EurekaFile>(parsed).exact);
  ASSERT_TRUE(roots.has_value());
  ASSERT_EQ(roots->roots.size(), 4u);
  EXPECT_TRUE(roots->on_or_inside);
  for (const auto& root : roots->roots) {
    // The pair on the left, -0.8 +- 0.6i, lies inside; the pair on the right outside.
    EXPECT_EQ(root.outside, !root.real.negative) << root.value;
  }
}

}  // namespace
}  // namespace polydiv
