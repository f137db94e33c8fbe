#include "roots_program/roots_program.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "tests/doubles/platform/memory_byte_source.h"
#include "tests/doubles/platform/memory_file_system.h"
#include "tests/doubles/platform/transcript_console.h"
#include "tests/doubles/roots_program/memory_pictures.h"

namespace polydiv {
namespace {

// A report of a model of degree 1 as the transcript holds it: the root's
// line and the verdict.
std::vector<std::string> DegreeOneReport(const std::string& name, const std::string& root,
                                         const std::string& verdict) {
  return {
      "out Fil: " + name,
      "out TEKST1: ",
      "out TEKST2: ",
      "out Grad: 1",
      "out R\x9B"
      "dder efter modul:",
      "out          Realdel      Imagin\x91rdel            Modul",
      "out " + root,
      "out " + verdict,
  };
}

// D(B) = 1 - 0.5B as polydiv writes it: the root 2 lies outside the unit circle.
const std::string kAr1 =
    "; \r\n; \r\n; fil:ar1.EKA\r\n\r\n$ COMPLEX = YES\r\nP(x) := Poly(x, a, b)\r\n"
    "b =  1.0000000000E+00\r\na = -5.0000000000E-01\r\n";
const std::vector<std::string> kAr1Report =
    DegreeOneReport("ar1.EKA", " 2.000000000E+00  0.000000000E+00  2.000000000E+00",
                    "stabil: alle r\x9B"
                    "dder ligger uden for enhedscirklen; mindste modul 2.000000000E+00");

class RootsProgram : public ::testing::Test {
 protected:
  int Run(std::vector<std::string_view> args) {
    transcript_.clear_lines();
    MemoryByteSource standard_input(standard_input_);
    return RunRoots(args, {.files = files_,
                           .standard_input = standard_input,
                           .console = transcript_,
                           .diagnostics = transcript_.diagnostics(),
                           .pictures = pictures_});
  }
  void SetUp() override {
    files_.files()["ar1.EKA"] = kAr1;
    files_.files()["bad.EKA"] = kAr1.substr(0, kAr1.find("a ="));
    files_.files()["big.EKA"] = std::string(kRootsMaxFileSize + 1, ' ');
    files_.directories().insert("dir");
  }
  // --english holds for the process, as main sets it once.
  void TearDown() override { SetTextLanguage(Language::kDanish); }
  std::vector<std::string> Lines() { return transcript_.lines(); }

  MemoryFileSystem files_;
  std::string standard_input_ = kAr1;
  TranscriptConsole transcript_{kRootsProgramName};
  MemoryPictures pictures_{transcript_};
};

std::vector<std::string> Join(const std::vector<std::vector<std::string>>& parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(RootsProgram, EveryFileIsSolvedAndABadOneIsReportedWithItsLine) {
  EXPECT_EQ(Run({"ar1.EKA"}), 0);
  EXPECT_EQ(Lines(), kAr1Report);

  EXPECT_EQ(Run({"bad.EKA", "ar1.EKA", "big.EKA", "ar1.EKA"}), kExitDataError);
  EXPECT_EQ(Lines(), Join({{"err bad.EKA:8: linjen mangler: ventede \"a = tal\""},
                           kAr1Report,
                           {"err big.EKA: filen er for stor til at v\x91re en .EKA-fil", "out "},
                           kAr1Report}));
}

// The report and the complaints in English, checked by hand against the
// glossary; the figures and the layout as in Danish.
TEST_F(RootsProgram, EnglishReport) {
  EXPECT_EQ(Run({"--english", "bad.EKA", "ar1.EKA", "big.EKA", "missing.EKA"}), kExitNoInput);
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "err bad.EKA:8: the line is missing: expected \"a = number\"",
                         "out File: ar1.EKA",
                         "out TEKST1: ",
                         "out TEKST2: ",
                         "out Degree: 1",
                         "out Roots by modulus:",
                         "out        Real part   Imaginary part          Modulus",
                         "out  2.000000000E+00  0.000000000E+00  2.000000000E+00",
                         "out stable: all roots lie outside the unit circle; smallest modulus "
                         "2.000000000E+00",
                         "err big.EKA: the file is too large to be a .EKA file",
                         "err polydiv-roots: missing.EKA: the file cannot be opened: No such "
                         "file or directory",
                     }));
}

TEST_F(RootsProgram, AFileThatCannotBeReadOutranksABadOne) {
  EXPECT_EQ(Run({"bad.EKA", "missing.EKA", "dir", "ar1.EKA"}), kExitNoInput);
  EXPECT_EQ(Lines(), Join({{"err bad.EKA:8: linjen mangler: ventede \"a = tal\"",
                            "err polydiv-roots: missing.EKA: filen kan ikke \x86"
                            "bnes: No such file or directory",
                            "err polydiv-roots: dir: filen kan ikke l\x91ses: Is a directory"},
                           kAr1Report}));
}

TEST_F(RootsProgram, DashIsStandardInput) {
  EXPECT_EQ(Run({"-"}), 0);
  auto expected = kAr1Report;
  expected[0] = "out Fil: (standardinddata)";
  EXPECT_EQ(Lines(), expected);
}

TEST_F(RootsProgram, CommandLine) {
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(Lines(), std::vector<std::string>{"out polydiv-roots " POLYDIV_VERSION});
  EXPECT_EQ(Run({"--help", "ar1.EKA"}), 0);
  EXPECT_EQ(Lines().front(), "out Usage: polydiv-roots [--plot] [--check] [--english] FILE.EKA...");
  EXPECT_EQ(Lines().size(), 10u);

  EXPECT_EQ(Run({}), kExitUsage);
  EXPECT_EQ(Lines(), std::vector<std::string>{
                         "err Usage: polydiv-roots [--plot] [--check] [--english] FILE.EKA..."});
  EXPECT_EQ(Run({"-x", "ar1.EKA"}), kExitUsage);
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "err polydiv-roots: unknown option -x",
                         "err Usage: polydiv-roots [--plot] [--check] [--english] FILE.EKA..."}));
  // After "--" every argument is a file.
  files_.files()["--help"] = kAr1;
  EXPECT_EQ(Run({"--", "--help"}), 0);
  EXPECT_EQ(Lines()[0], "out Fil: --help");
}

// A .EKA file of P(x) with the coefficients of x^0, x^1, ... as written.
std::string EurekaFileOf(const std::vector<std::string>& coefficients) {
  std::string text = "; \r\n; \r\n; fil:m.EKA\r\n\r\n$ COMPLEX = YES\r\nP(x) := Poly(x";
  for (std::size_t i = 0; i < coefficients.size(); ++i) {
    text += std::string(", ") + static_cast<char>('a' + i);
  }
  text += ")\r\n";
  for (std::size_t i = 0; i < coefficients.size(); ++i) {
    text += std::string(1, static_cast<char>('a' + coefficients.size() - 1 - i)) + " = " +
            coefficients[i] + "\r\n";
  }
  return text;
}

// D(B) = 1 - 2B: the root 0.5 lies inside the unit circle.
const std::string kExplosive = EurekaFileOf({"1.0000000000E+00", "-2.0000000000E+00"});
const std::vector<std::string> kExplosiveReport =
    DegreeOneReport("up.EKA", " 5.000000000E-01  0.000000000E+00  5.000000000E-01",
                    "ikke stabil: en rod ligger p\x86 eller inden for enhedscirklen; mindste modul "
                    "5.000000000E-01");

// --check: after every report as without it, 1 when a model is not stable;
// a file's failure still has the larger code.
TEST_F(RootsProgram, CheckExitsWithOneWhenAModelIsNotStable) {
  files_.files()["up.EKA"] = kExplosive;
  // 4 alone is a constant, stable; no #D= at all gives P(x) = 0, not stable.
  files_.files()["constant.EKA"] =
      "; \r\n; \r\n; fil:c.EKA\r\n\r\n0`gradsligning:  "
      "4.0000000000E+00\r\n";
  files_.files()["zero.EKA"] =
      "; \r\n; \r\n; fil:z.EKA\r\n\r\n0`gradsligning:  "
      "0.0000000000E+00\r\n";
  EXPECT_EQ(Run({"up.EKA", "ar1.EKA"}), 0);  // without --check the verdicts do not count
  EXPECT_EQ(Run({"--check", "ar1.EKA", "up.EKA"}), kExitNotStable);
  EXPECT_EQ(Lines(), Join({kAr1Report, {"out "}, kExplosiveReport}));
  const struct {
    std::vector<std::string_view> args;
    int code;
  } cases[] = {
      {.args = {"--check", "ar1.EKA"}, .code = 0},
      {.args = {"ar1.EKA", "--check", "-"}, .code = 0},  // an option may follow the files
      {.args = {"--check", "ar1.EKA", "constant.EKA"}, .code = 0},
      {.args = {"--check", "zero.EKA", "ar1.EKA"}, .code = kExitNotStable},
      {.args = {"--plot", "--check", "up.EKA"}, .code = kExitNotStable},
      {.args = {"--check", "up.EKA", "bad.EKA"}, .code = kExitDataError},
      {.args = {"--check", "missing.EKA", "up.EKA"}, .code = kExitNoInput},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.args), c.code) << c.args[1];
  pictures_.graphics = false;
  EXPECT_EQ(Run({"--check", "--plot", "up.EKA"}), kExitUnavailable);
}

TEST_F(RootsProgram, PlotShowsAPictureAfterEachReportNamedAfterItsFile) {
  files_.files()["out/ar1.v2.EKA"] = kAr1;
  EXPECT_EQ(Run({"ar1.EKA"}), 0);
  EXPECT_EQ(Lines(), kAr1Report);  // no picture without --plot

  EXPECT_EQ(Run({"--plot", "out/ar1.v2.EKA", "bad.EKA", "-"}), kExitDataError);
  auto first = kAr1Report;
  first[0] = "out Fil: out/ar1.v2.EKA";
  auto last = kAr1Report;
  last[0] = "out Fil: (standardinddata)";
  EXPECT_EQ(Lines(), Join({first,
                           {"picture ar1: , 1 roots, stable",
                            "err bad.EKA:8: linjen mangler: ventede \"a = tal\"", "out "},
                           last,
                           {"picture standardinddata: , 1 roots, stable"}}));
}

TEST_F(RootsProgram, WithoutGraphicsThePlotIsToldOnceAndTheReportsGoOn) {
  pictures_.graphics = false;
  EXPECT_EQ(Run({"--plot", "ar1.EKA", "ar1.EKA"}), kExitUnavailable);
  EXPECT_EQ(Lines(), Join({kAr1Report,
                           {"err polydiv-roots: ingen grafik - billederne kan ikke vises", "out "},
                           kAr1Report}));
  pictures_.graphics = true;
  pictures_.stored = false;  // a PNG file that could not be created
  EXPECT_EQ(Run({"--plot", "ar1.EKA"}), kExitCannotCreate);
}

TEST_F(RootsProgram, PicturesThatCannotBeStoredEndThePlotBeforeTheFirstFile) {
  pictures_.prepared = false;  // POLYDIV_PLOT_DIR cannot be written
  EXPECT_EQ(Run({"--plot", "ar1.EKA"}), kExitCannotCreate);
  EXPECT_EQ(Lines(), std::vector<std::string>{});
  EXPECT_EQ(Run({"ar1.EKA"}), 0);  // no pictures, nothing to store
  EXPECT_EQ(Lines(), kAr1Report);
}

// 1 + 10^-k or 1 - 10^-k exactly, in decimals.
std::string OneAnd(int k, bool plus) {
  return plus ? "1." + std::string(static_cast<std::size_t>(k - 1), '0') + "1"
              : "0." + std::string(static_cast<std::size_t>(k), '9');
}

// The verdicts and a real root's row at 1, as the hard files below print them.
const std::string kStableAtOne =
    "stabil: alle r\x9B"
    "dder ligger uden for enhedscirklen; mindste modul 1.000000000E+00";
const std::string kNotStableAtOne =
    "ikke stabil: en rod ligger p\x86 eller inden for enhedscirklen; mindste modul "
    "1.000000000E+00";
const std::string kRealOneRow = " 1.000000000E+00  0.000000000E+00  1.000000000E+00";

// Files written by hand that the balls alone could not settle in bounded
// work: the verdict exact arithmetic decides, each figure from a disc of its
// own, a part below 1E-99 in a wider column that keeps the columns straight.
TEST_F(RootsProgram, HardFilesGetTheirFiguresAndTheVerdictExactArithmeticDecides) {
  struct Case {
    const char* what;
    std::vector<std::string> coefficients;  // x^0 first
    std::vector<std::string> rows;          // the roots' lines and the verdict
  };
  const Case cases[] = {
      {.what =
           "x^2 - 1.2x + (1 + 1E-10500): c/a > 1 decides it, though the moduli are 1 to 35000 bits",
       .coefficients = {OneAnd(10500, true), "-1.2", "1"},
       .rows = {" 6.000000000E-01  8.000000000E-01  1.000000000E+00",
                " 6.000000000E-01 -8.000000000E-01  1.000000000E+00", kStableAtOne}},
      {.what = "x^2 - 2x + (1 + 1E-800): the pair 1 +- 1E-400 i",
       .coefficients = {OneAnd(800, true), "-2", "1"},
       .rows = {"  1.000000000E+00  1.000000000E-400   1.000000000E+00",
                "  1.000000000E+00 -1.000000000E-400   1.000000000E+00", kStableAtOne}},
      {.what = "x^2 - 2x + (1 - 1E-800): the real roots 1 +- 1E-400",
       .coefficients = {OneAnd(800, false), "-2", "1"},
       .rows = {kRealOneRow, kRealOneRow, kNotStableAtOne}},
      {.what = "x^2 - 2x + (1 - 2E-1400): the real roots 1 +- 1.414E-700, no rational factor",
       .coefficients = {"0." + std::string(1399, '9') + "8", "-2", "1"},
       .rows = {kRealOneRow, kRealOneRow, kNotStableAtOne}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files_.files()["m.EKA"] = EurekaFileOf(c.coefficients);
    EXPECT_EQ(Run({"m.EKA"}), 0);
    const auto lines = Lines();
    ASSERT_GE(lines.size(), c.rows.size());
    std::vector<std::string> rows(lines.end() - static_cast<long>(c.rows.size()), lines.end());
    for (auto& row : rows) row.erase(0, 4);  // "out "
    EXPECT_EQ(rows, c.rows);
  }
}

// Roots 1 +- 1.41E-4000 of an irreducible x^2 - 2x + (1 - 2E-8000): their
// discs would need some 13000 bits and as many steps, beyond the budget of
// work, so the file ends with 70, the same on every machine, and the next
// file is still solved.
TEST_F(RootsProgram, AFigureTheBudgetCannotSettleIsSeventy) {
  files_.files()["m.EKA"] = EurekaFileOf({"0." + std::string(7999, '9') + "8", "-2", "1"});
  EXPECT_EQ(Run({"m.EKA", "ar1.EKA"}), kExitSoftware);
  EXPECT_EQ(Lines(), Join({{"err m.EKA: r\x9B"
                            "dderne kunne ikke beregnes"},
                           kAr1Report}));
}

}  // namespace
}  // namespace polydiv
