/*
 * Pins down, byte for byte, what a block leaves behind: the names made from its output name, its
 * .PRN and .EKA files, and the lines told on the console. NameOutputs turns the output name and a
 * directory into targets; the fixture's helpers pass those to the writers, which work on a file
 * system and a console held in memory. A test then compares the stored contents, the console's
 * output and its separate failure text with literals, so a changed space or line end fails here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "series/eureka_file.h"
#include "series/output_name.h"
#include "series/series_expansion.h"
#include "series/spreadsheet_file.h"
#include "tests/doubles/platform/memory_file_system.h"
#include "tests/doubles/platform/string_console.h"
#include "tests/support/test_block.h"

namespace polydiv {
namespace {

// The 251-letter name becomes 255 characters with its extension, a common limit for a file name,
// and must come through whole. "A.B.C" loses ".B.C", not just its last part.
TEST(NameOutputs, EverythingFromTheFirstPointIsDroppedAndNothingIsCut) {
  const struct {
    std::string output_name, dir, prn, base;
  } cases[] = {
      {.output_name = "RESULT", .dir = "", .prn = "RESULT.PRN", .base = "RESULT"},
      {.output_name = "A.B.C", .dir = "", .prn = "A.PRN", .base = "A"},
      {.output_name = "ar1.PRN", .dir = "out/", .prn = "ar1.PRN", .base = "ar1"},
      {.output_name = "..X", .dir = "", .prn = ".PRN", .base = ""},
      {.output_name = std::string(251, 'n'),
       .dir = "",
       .prn = std::string(251, 'n') + ".PRN",
       .base = std::string(251, 'n')},
      {.output_name = "abcdefghijklmnopqrstuvwxyz",
       .dir = std::string(200, 'd') + "/",
       .prn = "abcdefghijklmnopqrstuvwxyz.PRN",
       .base = "abcdefghijklmnopqrstuvwxyz"},
  };
  for (const auto& c : cases) {
    const BlockOutputs outputs = NameOutputs(c.output_name, c.dir);
    EXPECT_EQ(outputs.spreadsheet.name, c.prn);
    EXPECT_EQ(outputs.spreadsheet.path, c.dir + c.prn);
    EXPECT_EQ(outputs.eureka.name, c.base + ".EKA");
    EXPECT_EQ(outputs.eureka.path, c.dir + c.base + ".EKA");
    EXPECT_EQ(outputs.picture, c.base);
  }
}

// A name empty before its first "." in the file's own part of the path
// would be a hidden file: it is refused, and its picture has no name.
TEST(NameOutputs, ANameEmptyBeforeItsPointIsRefused) {
  // The first point counts in the whole name, directories included: "a/../b" is cut to "a/", which
  // leaves nothing after the last slash, although "b" itself has no point.
  for (const char* name : {".hidden", ".", "../model", "a/../b", "..X", "a/"}) {
    const BlockOutputs outputs = NameOutputs(name, "out/");
    EXPECT_EQ(outputs.spreadsheet.refusal, kEmptyName) << name;
    EXPECT_EQ(outputs.eureka.refusal, kEmptyName) << name;
    EXPECT_EQ(outputs.picture, "") << name;
  }
  for (const char* name : {"a", "a/b", "a/b.c", "/x"}) {
    const BlockOutputs outputs = NameOutputs(name, "");
    EXPECT_EQ(outputs.spreadsheet.refusal, nullptr) << name;
    EXPECT_EQ(outputs.eureka.refusal, nullptr) << name;
  }
}

class OutputFilesTest : public ::testing::Test {
 protected:
  // The .PRN file of `block` as the run writes it, from the block's expansion.
  FileOutcome WriteSpreadsheet(const BlockState& block, const std::string& dir = "") {
    const OutputTarget target = NameOutputs(block.output_name, dir).spreadsheet;
    SeriesExpansion series(block);
    // Open comes before the first term is asked for, so a refused target returns without any
    // listing.
    std::optional<SpreadsheetFile> file = SpreadsheetFile::Open(target, files_, console_);
    if (!file) return FileOutcome::kNotCreated;
    // Terms go in from k = 0 upwards and Finish comes last; an exception in this loop skips
    // Finish, which the out-of-range test relies on.
    for (int k = 0; k < kSpreadsheetTerms; ++k) file->Add(k, series.Term(k));
    return file->Finish();
  }
  FileOutcome WriteEureka(const BlockState& block, const std::string& dir = "") {
    return WriteEurekaFile(block, NameOutputs(block.output_name, dir).eureka, files_, console_);
  }
  // Indexing adds an empty entry for a name that was not written, so tests that expect no file
  // check files().empty() without calling Read first.
  const std::string& Read(const std::string& path) { return files_.files()[path]; }

  MemoryFileSystem files_;
  StringConsole console_;
};

TEST_F(OutputFilesTest, SpreadsheetFileHas41TermLinesAndTheListing) {
  EXPECT_EQ(WriteSpreadsheet(TestBlock("ar1", {1}, {1, -0.5})), FileOutcome::kWritten);
  const std::string& prn = Read("ar1.PRN");
  // 41 terms of 19 bytes each: 17 for the number with its sign column, 2 for the line end. Hence
  // three lines take 57 bytes and the last begins at 40 * 19 = 760.
  ASSERT_EQ(prn.size(), 779u);
  EXPECT_EQ(prn.substr(0, 57), " 1.0000000000E+00\r\n 5.0000000000E-01\r\n 2.5000000000E-01\r\n");
  EXPECT_EQ(prn.substr(760), " 9.0949470177E-13\r\n");  // 0.5^40
  const std::string& out = console_.output();
  EXPECT_TRUE(
      out.starts_with("Fil \x86"
                      "bnet: ar1.PRN\nB^ 0 1.0000000\nB^ 1 0.5000000\n"
                      "B^ 2 0.2500000\n"))
      << out;
  // 0.5^40 is about 9.1E-13, which the listing's seven decimals show as zero while the file keeps
  // its digits.
  EXPECT_NE(out.find("\nB^40 0.0000000\nTal til regneark ligger i fil: ar1.PRN\n"),
            std::string::npos);
  // One line for the opened file, 41 terms and the closing line.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 43);
}

TEST_F(OutputFilesTest, AFileThatCannotBeCreatedIsReportedAndNothingIsListed) {
  const BlockState block = TestBlock("R", {1}, {1});
  EXPECT_EQ(WriteSpreadsheet(block, "missing/"), FileOutcome::kNotCreated);
  EXPECT_EQ(console_.output(), "Fejl i filnavn - ikke dannet <R.PRN>\n");
  EXPECT_EQ(WriteEureka(block, "missing/"), FileOutcome::kNotCreated);
  // The console gathers output over both calls, so the first complaint is expected again before
  // the second.
  EXPECT_EQ(console_.output(),
            "Fejl i filnavn - ikke dannet <R.PRN>\nFejl i filnavn - ikke dannet <R.EKA>\n");
  // Standard error gets the whole path as tried and the reason, once each.
  EXPECT_EQ(console_.failures(),
            "polydiv: missing/R.PRN: No such file or directory\n"
            "polydiv: missing/R.EKA: No such file or directory\n");
  EXPECT_TRUE(files_.files().empty());
}

TEST_F(OutputFilesTest, ASeriesOutOfRangeLeavesNoFile) {
  // Term k is 1E10^k, which passes the largest double (about 1.8E308) by k = 31 at the latest, so
  // the 41 terms cannot be completed.
  EXPECT_THROW(WriteSpreadsheet(TestBlock("grow", {1}, {1, -1e10})), RuntimeError);
  EXPECT_TRUE(files_.files().empty());
}

TEST_F(OutputFilesTest, ABlockWithoutAPowerSeriesIsToldInsteadOfItsFile) {
  ReportNoPowerSeries(NameOutputs("z", "out/").spreadsheet, console_);
  EXPECT_EQ(console_.output(), "Fejl - ingen potensr\x91kke (D[0] = 0) - ikke dannet <z.PRN>\n");
  EXPECT_EQ(console_.failures(), "");  // the block loop's, with the place in the data
}

TEST_F(OutputFilesTest, EurekaFileWithAPolynomial) {
  EXPECT_EQ(WriteEureka(TestBlock("ar1.PRN", {1}, {1, -0.5})), FileOutcome::kWritten);
  // D[0] = 1 stands under b and D[1] = -0.5 under a, because D[i] gets the letter max_d - i places
  // after a.
  EXPECT_EQ(Read("ar1.EKA"),
            "; \r\n; \r\n; fil:ar1.EKA\r\n\r\n$ COMPLEX = YES\r\nP(x) := Poly(x, a, b)\r\n"
            "b =  1.0000000000E+00\r\na = -5.0000000000E-01\r\n");
  EXPECT_EQ(console_.output(), "Tal til Eureka ligger i fil: ar1.EKA\n");
}

TEST_F(OutputFilesTest, EurekaFileLettersAndDegreeZero) {
  // The zero at the end of D still counts towards the degree: it is written as a, and three
  // letters are listed.
  BlockState b = TestBlock("x", {}, {1, -0.5, 0});
  b.tekst1 = "f\x86rste";
  b.tekst2 = "anden";
  WriteEureka(b);
  EXPECT_EQ(Read("x.EKA"),
            "; f\x86rste\r\n; anden\r\n; fil:x.EKA\r\n\r\n$ COMPLEX = YES\r\n"
            "P(x) := Poly(x, a, b, c)\r\nc =  1.0000000000E+00\r\nb = -5.0000000000E-01\r\n"
            "a =  0.0000000000E+00\r\n");

  // Degree 20 needs 21 letters, a to u; D[0] = 0 is written first, as u, and D[20] = 2 last, as a.
  std::vector<double> d(21, 0.0);
  d[20] = 2;
  WriteEureka(TestBlock("u", {}, d));
  const std::string& eka = Read("u.EKA");
  EXPECT_NE(eka.find("P(x) := Poly(x, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, "
                     "t, u)\r\nu =  0.0000000000E+00\r\n"),
            std::string::npos);
  EXPECT_TRUE(eka.ends_with("\r\na =  2.0000000000E+00\r\n"));

  // With degree 0 there is no polynomial, only the equation line; its two spaces are the one in
  // the text and the number's empty sign column.
  WriteEureka(TestBlock("z4", {}, {4}));
  EXPECT_EQ(Read("z4.EKA"),
            "; \r\n; \r\n; fil:z4.EKA\r\n\r\n0`gradsligning:  4.0000000000E+00\r\n");
  WriteEureka(TestBlock("z", {1, 2}, {}));  // no "#D=" line
  EXPECT_EQ(Read("z.EKA"), "; \r\n; \r\n; fil:z.EKA\r\n\r\n0`gradsligning:  0.0000000000E+00\r\n");
}

TEST_F(OutputFilesTest, ALongNameGetsBothFilesWithTheirExtensions) {
  const std::string name(64, 'n');
  const BlockState block = TestBlock(name, {1}, {1, -0.5});
  EXPECT_EQ(WriteSpreadsheet(block), FileOutcome::kWritten);
  EXPECT_EQ(WriteEureka(block), FileOutcome::kWritten);
  EXPECT_EQ(Read(name + ".PRN").size(), 779u);
  EXPECT_NE(Read(name + ".EKA").find("; fil:" + name + ".EKA\r\n"), std::string::npos);
}

}  // namespace
}  // namespace polydiv
