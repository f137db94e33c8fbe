#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/disk_file_system.h"
#include "series/eureka_file.h"
#include "series/spreadsheet_file.h"
#include "series/test_block.h"
#include "tests/doubles/platform/string_console.h"
#include "tests/support/test_support.h"

namespace polydiv {
namespace {

class OutputFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Paths are cut at 79 characters, so the tests work in the directory itself.
    ::getcwd(old_cwd_, sizeof old_cwd_);
    ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(::chdir(old_cwd_), 0); }

  std::string Read(const std::string& name) const { return ReadFile(dir_ / name); }
  bool Exists(const std::string& name) const { return FileExists(dir_ / name); }
  static BlockState Block(std::string_view name, const std::vector<double>& n,
                          const std::vector<double>& d) {
    return TestBlock(name, n, d);
  }

  TempDir dir_;
  char old_cwd_[4096];
  StringConsole console_;
  // The cases write some names more than once.
  DiskFileSystem files_{{.keep_written = false}};
};

TEST_F(OutputFilesTest, SpreadsheetFileHas41TermLinesAndTheListing) {
  BlockState b = Block("ar1", {1}, {1, -0.5});
  WriteSpreadsheetFile(b, "", files_, console_);
  EXPECT_EQ(b.OutputName, "ar1.PRN");
  std::string prn = Read("ar1.PRN");
  ASSERT_EQ(prn.size(), 779u);
  EXPECT_EQ(prn.substr(0, 57), " 1.0000000000E+00\r\n 5.0000000000E-01\r\n 2.5000000000E-01\r\n");
  EXPECT_EQ(prn.substr(760), " 9.0949470177E-13\r\n");  // 0.5^40
  const std::string& out = console_.output();
  EXPECT_TRUE(
      out.starts_with("Fil \x86"
                      "bnet: ar1.PRN\nB^ 0 1.0000000\nB^ 1 0.5000000\n"
                      "B^ 2 0.2500000\n"))
      << out;
  EXPECT_NE(out.find("\nB^40 0.0000000\nTal til regneark ligger i fil: ar1.PRN\n"),
            std::string::npos);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 43);
}

TEST_F(OutputFilesTest, FileNamesDropEverythingFromTheFirstPointAndAreNeverCut) {
  struct Case {
    std::string output_name, prn;
  };
  const Case cases[] = {
      {"RESULT", "RESULT.PRN"},
      {"A.B.C", "A.PRN"},
      {"..X", ".PRN"},
      {std::string(62, 'n'), std::string(62, 'n') + ".PRN"},
      {std::string(251, 'n'), std::string(251, 'n') + ".PRN"},
  };
  for (const auto& c : cases) {
    BlockState b = Block("", {1}, {1});
    b.OutputName = c.output_name;
    WriteSpreadsheetFile(b, "", files_, console_);
    EXPECT_EQ(b.OutputName, c.prn);
    EXPECT_EQ(Read(c.prn).size(), 779u) << c.prn;
  }
}

TEST_F(OutputFilesTest, AFileThatCannotBeCreatedIsReportedAndNothingIsListed) {
  BlockState b = Block("R", {1}, {1});
  WriteSpreadsheetFile(b, "missing/", files_, console_);
  EXPECT_EQ(console_.output(), "Fejl i filnavn - ikke dannet <R.PRN>\n");
  EXPECT_EQ(b.OutputName, "R.PRN");
  WriteEurekaFile(b, "missing/", files_, console_);
  EXPECT_EQ(console_.output(),
            "Fejl i filnavn - ikke dannet <R.PRN>\nFejl i filnavn - ikke dannet <R.EKA>\n");
  // Standard error gets the whole path as tried and the reason, once each.
  EXPECT_EQ(console_.failures(),
            "polydiv: missing/R.PRN: No such file or directory\n"
            "polydiv: missing/R.EKA: No such file or directory\n");
}

TEST_F(OutputFilesTest, ASeriesOutOfRangeLeavesNoPartialFile) {
  BlockState b = Block("grow", {1}, {1, -1e10});
  EXPECT_THROW(WriteSpreadsheetFile(b, "", files_, console_), RuntimeError);
  EXPECT_FALSE(Exists("grow.PRN"));
}

TEST_F(OutputFilesTest, EurekaFileWithAPolynomial) {
  BlockState b = Block("ar1.PRN", {1}, {1, -0.5});
  WriteEurekaFile(b, "", files_, console_);
  EXPECT_EQ(Read("ar1.EKA"),
            "; \r\n; \r\n; fil:ar1.EKA\r\n\r\n$ COMPLEX = YES\r\nP(x) := Poly(x, a, b)\r\n"
            "b =  1.0000000000E+00\r\na = -5.0000000000E-01\r\n");
  EXPECT_EQ(console_.output(), "Tal til Eureka ligger i fil: ar1.EKA\n");
}

TEST_F(OutputFilesTest, EurekaFileLettersAndDegreeZero) {
  BlockState b = Block("x", {}, {1, -0.5, 0});
  b.Tekst1 = "f\x86rste";
  b.Tekst2 = "anden";
  WriteEurekaFile(b, "", files_, console_);
  EXPECT_EQ(Read("x.EKA"),
            "; f\x86rste\r\n; anden\r\n; fil:x.EKA\r\n\r\n$ COMPLEX = YES\r\n"
            "P(x) := Poly(x, a, b, c)\r\nc =  1.0000000000E+00\r\nb = -5.0000000000E-01\r\n"
            "a =  0.0000000000E+00\r\n");

  std::vector<double> d(21, 0.0);
  d[20] = 2;
  b = Block("u", {}, d);
  WriteEurekaFile(b, "", files_, console_);
  std::string eka = Read("u.EKA");
  EXPECT_NE(eka.find("P(x) := Poly(x, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, "
                     "t, u)\r\nu =  0.0000000000E+00\r\n"),
            std::string::npos);
  EXPECT_TRUE(eka.ends_with("\r\na =  2.0000000000E+00\r\n"));

  const char* degree_zero = "; \r\n; \r\n; fil:z.EKA\r\n\r\n0`gradsligning:  4.0000000000E+00\r\n";
  b = Block("z", {}, {4});
  WriteEurekaFile(b, "", files_, console_);
  EXPECT_EQ(Read("z.EKA"), degree_zero);
  b = Block("z", {1, 2}, {});  // no "#D=" line
  WriteEurekaFile(b, "", files_, console_);
  EXPECT_EQ(Read("z.EKA"), "; \r\n; \r\n; fil:z.EKA\r\n\r\n0`gradsligning:  0.0000000000E+00\r\n");
}

TEST_F(OutputFilesTest, ALongNameGetsBothFilesWithTheirExtensions) {
  const std::string name(64, 'n');
  BlockState b = Block(name, {1}, {1, -0.5});
  EXPECT_EQ(WriteSpreadsheetFile(b, "", files_, console_), FileOutcome::kWritten);
  EXPECT_EQ(WriteEurekaFile(b, "", files_, console_), FileOutcome::kWritten);
  EXPECT_EQ(Read(name + ".PRN").size(), 779u);
  EXPECT_NE(Read(name + ".EKA").find("; fil:" + name + ".EKA\r\n"), std::string::npos);
}

TEST_F(OutputFilesTest, NamesTheFileSystemRefusesAreNotCreated) {
  BlockState b = Block(std::string(300, 'n'), {1}, {1});
  EXPECT_EQ(WriteSpreadsheetFile(b, "", files_, console_), FileOutcome::kNotCreated);
  EXPECT_EQ(console_.output(),
            "Fejl i filnavn - ikke dannet <" + std::string(300, 'n') + ".PRN>\n");
}

TEST_F(OutputFilesTest, CommonLeadingZerosCancelAndADStartingWithZeroHasNoSeries) {
  struct Case {
    std::vector<double> n, d;
    const char* first_terms;  // nullptr: no power series
  };
  const Case cases[] = {
      {{0, 1}, {0, 2}, " 5.0000000000E-01\r\n 0.0000000000E+00\r\n"},
      {{0}, {0, 1}, " 0.0000000000E+00\r\n 0.0000000000E+00\r\n"},  // the zero series
      {{0, 0, 3}, {0, 0, 1, -1}, " 3.0000000000E+00\r\n 3.0000000000E+00\r\n"},
      {{1}, {0, 1}, nullptr},
      {{}, {0, 1}, nullptr},  // no N given: nothing cancels
      {{1}, {0}, nullptr},
      {{0}, {0}, nullptr},
  };
  for (const Case& c : cases) {
    console_.clear_output();
    BlockState b = Block("z", c.n, c.d);
    ::unlink("z.PRN");
    const FileOutcome outcome = WriteSpreadsheetFile(b, "", files_, console_);
    if (c.first_terms == nullptr) {
      EXPECT_EQ(outcome, FileOutcome::kNoPowerSeries);
      EXPECT_EQ(console_.output(),
                "Fejl - ingen potensr\x91kke (D[0] = 0) - ikke dannet <z.PRN>\n");
      EXPECT_FALSE(Exists("z.PRN"));
      continue;
    }
    EXPECT_EQ(outcome, FileOutcome::kWritten);
    EXPECT_EQ(Read("z.PRN").substr(0, 38), c.first_terms);
  }
}

TEST_F(OutputFilesTest, TheOutputDirectoryIsPutInFrontAndThePathNeverCut) {
  std::string sub(200, 'd');
  ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
  BlockState b = Block("abcdefghijklmnopqrstuvwxyz", {1}, {1});
  WriteSpreadsheetFile(b, sub + "/", files_, console_);
  EXPECT_EQ(b.OutputName, "abcdefghijklmnopqrstuvwxyz.PRN");
  EXPECT_EQ(Read(sub + "/abcdefghijklmnopqrstuvwxyz.PRN").size(), 779u);
}

}  // namespace
}  // namespace polydiv
