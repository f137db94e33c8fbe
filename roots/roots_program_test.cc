#include "roots/roots_program.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

namespace polydiv {
namespace {

// The polynomial 1 - 0.5x, whose only root is 2. The line for a is the eighth, which the tests of
// a cut-off file rely on.
const std::string kAr1 =
    "; \r\n; \r\n; fil:ar1.EKA\r\n\r\n$ COMPLEX = YES\r\nP(x) := Poly(x, a, b)\r\n"
    "b =  1.0000000000E+00\r\na = -5.0000000000E-01\r\n";
// The literals are split after \x9B because a hex escape takes in every hex digit that follows,
// and the "dde" of the next word would be swallowed.
const std::vector<std::string> kAr1Report = {
    "out Fil: ar1.EKA",
    "out TEKST1: ",
    "out TEKST2: ",
    "out Grad: 1",
    "out R\x9B"
    "dder efter modul:",
    "out          Realdel      Imagin\x91rdel            Modul",
    "out  2.000000000E+00  0.000000000E+00  2.000000000E+00",
    "out stabil: alle r\x9B"
    "dder ligger uden for enhedscirklen; mindste modul 2.000000000E+00",
};

class MemoryFiles : public RootsFiles {
 public:
  // std::less<> lets find take a string_view without building a std::string first.
  std::map<std::string, ReadResult, std::less<>> files;
  ReadResult Read(std::string_view name) override {
    const auto it = files.find(name);
    // A name that was not put in the map fails like a file that does not exist.
    return it == files.end() ? ReadResult{ReadResult::kCannotOpen, "", ENOENT} : it->second;
  }
};

// Both streams in one list, in the order written.
class MemoryOutput : public RootsOutput {
 public:
  std::vector<std::string> lines;
  // The prefixes "out " and "err " tell the streams apart; the empty line between two reports
  // therefore appears as "out ".
  void Report(std::string_view line) override { lines.push_back("out " + std::string(line)); }
  void Problem(std::string_view line) override { lines.push_back("err " + std::string(line)); }
};

// The pictures shown, as "picture NAME: TEKST1, N roots, stable or not" lines
// among the others.
class MemoryPictures : public RootsPictures {
 public:
  explicit MemoryPictures(MemoryOutput& output) : output_(output) {}
  bool graphics = true;
  bool stored = true;
  bool Show(std::string_view name, const EkaFile& file, const CertifiedRoots& roots) override {
    // Returns before writing a line, so a refused picture leaves no trace in the list.
    if (!graphics) return false;
    output_.lines.push_back("picture " + std::string(name) + ": " + file.tekst1 + ", " +
                            std::to_string(roots.roots.size()) + " roots, " +
                            (roots.on_or_inside ? "not stable" : "stable"));
    return true;
  }
  bool StoredEveryPicture() const override { return stored; }

 private:
  MemoryOutput& output_;
};

class RootsProgram : public ::testing::Test {
 protected:
  int Run(std::vector<std::string_view> args) {
    // Each Run starts from an empty list, so the lines checked after it are its own; files_ and
    // pictures_ keep what the test has set.
    output_.lines.clear();
    return RunRoots(args, files_, output_, pictures_);
  }
  void SetUp() override {
    files_.files["ar1.EKA"] = {ReadResult::kOk, kAr1};
    files_.files["-"] = {ReadResult::kOk, kAr1};
    files_.files["bad.EKA"] = {ReadResult::kOk, kAr1.substr(0, kAr1.find("a ="))};
    files_.files["big.EKA"] = {ReadResult::kTooLarge, ""};
    // A directory can be opened but not read, hence the status for a failed read with EISDIR.
    files_.files["dir"] = {ReadResult::kCannotRead, "", EISDIR};
  }
  std::vector<std::string> Lines() const { return output_.lines; }

  MemoryFiles files_;
  MemoryOutput output_;
  // Keeps a reference to output_, which is declared before it and so outlives it.
  MemoryPictures pictures_{output_};
};

// Lets an expected output be put together from whole reports and single lines between them.
std::vector<std::string> Join(const std::vector<std::vector<std::string>>& parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(RootsProgram, EveryFileIsSolvedAndABadOneIsReportedWithItsLine) {
  EXPECT_EQ(Run({"ar1.EKA"}), 0);
  EXPECT_EQ(Lines(), kAr1Report);

  // Two failures and two solved files: the run goes on past each failure and still ends with the
  // failure's code.
  EXPECT_EQ(Run({"bad.EKA", "ar1.EKA", "big.EKA", "ar1.EKA"}), kExitDataError);
  // No empty line follows the first error, as no report came before it. The error for big.EKA
  // stands above the empty line, because that line is written only when the next file has been
  // solved.
  EXPECT_EQ(Lines(), Join({{"err bad.EKA:8: linjen mangler: ventede \"a = tal\""},
                           kAr1Report,
                           {"err big.EKA: filen er for stor til at v\x91re en .EKA-fil", "out "},
                           kAr1Report}));
}

TEST_F(RootsProgram, AFileThatCannotBeReadOutranksABadOne) {
  // The worse code comes from the middle files, so neither the data error before them nor the
  // success after them may replace it.
  EXPECT_EQ(Run({"bad.EKA", "missing.EKA", "dir", "ar1.EKA"}), kExitNoInput);
  // System failures begin with the program's name and end with the system's reason, while a parse
  // error begins with the file's name and line.
  EXPECT_EQ(Lines(), Join({{"err bad.EKA:8: linjen mangler: ventede \"a = tal\"",
                            "err polydiv-roots: missing.EKA: filen kan ikke \x86"
                            "bnes: No such file or directory",
                            "err polydiv-roots: dir: filen kan ikke l\x91ses: Is a directory"},
                           kAr1Report}));
}

TEST_F(RootsProgram, DashIsStandardInput) {
  EXPECT_EQ(Run({"-"}), 0);
  // Only the heading differs from the report of ar1.EKA, since both names hold the same text.
  auto expected = kAr1Report;
  expected[0] = "out Fil: (standardinddata)";
  EXPECT_EQ(Lines(), expected);
}

TEST_F(RootsProgram, CommandLine) {
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(Lines(), std::vector<std::string>{"out polydiv-roots " POLYDIV_VERSION});
  EXPECT_EQ(Run({"--help", "ar1.EKA"}), 0);
  EXPECT_EQ(Lines().front(), "out Usage: polydiv-roots [--plot] [--check] FILE.EKA...");
  EXPECT_EQ(Lines().size(), 9u);

  EXPECT_EQ(Run({}), kExitUsage);
  EXPECT_EQ(Lines(),
            std::vector<std::string>{"err Usage: polydiv-roots [--plot] [--check] FILE.EKA..."});
  // The unknown option ends the run during parsing, so the file after it is never read.
  EXPECT_EQ(Run({"-x", "ar1.EKA"}), kExitUsage);
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"err polydiv-roots: unknown option -x",
                                      "err Usage: polydiv-roots [--plot] [--check] FILE.EKA..."}));
  // After "--" every argument is a file.
  files_.files["--help"] = {ReadResult::kOk, kAr1};
  // Without the leading "--" the same argument would print the usage text instead of naming a
  // file.
  EXPECT_EQ(Run({"--", "--help"}), 0);
  EXPECT_EQ(Lines()[0], "out Fil: --help");
}

// D(B) = 1 - 2B: the root 0.5 lies inside the unit circle.
const std::string kExplosive =
    "; \r\n; \r\n; fil:up.EKA\r\n\r\n$ COMPLEX = YES\r\nP(x) := Poly(x, a, b)\r\n"
    "b =  1.0000000000E+00\r\na = -2.0000000000E+00\r\n";
// Solving 1 - 2x = 0 gives 0.5, which is both the real part and the smallest modulus in the
// verdict. The last two literals join into one line.
const std::vector<std::string> kExplosiveReport = {
    "out Fil: up.EKA",
    "out TEKST1: ",
    "out TEKST2: ",
    "out Grad: 1",
    "out R\x9B"
    "dder efter modul:",
    "out          Realdel      Imagin\x91rdel            Modul",
    "out  5.000000000E-01  0.000000000E+00  5.000000000E-01",
    "out ikke stabil: en rod ligger p\x86 eller inden for enhedscirklen; mindste modul "
    "5.000000000E-01",
};

// --check: after every report as without it, 1 when a model is not stable;
// a file's failure still has the larger code.
TEST_F(RootsProgram, CheckExitsWithOneWhenAModelIsNotStable) {
  files_.files["up.EKA"] = {ReadResult::kOk, kExplosive};
  // 4 alone is a constant, stable; no #D= at all gives P(x) = 0, not stable.
  files_.files["constant.EKA"] = {ReadResult::kOk,
                                  "; \r\n; \r\n; fil:c.EKA\r\n\r\n0`gradsligning:  "
                                  "4.0000000000E+00\r\n"};
  // Its single coefficient is 0, so the degree is -1 and the model counts as not stable although
  // there is no root to list.
  files_.files["zero.EKA"] = {ReadResult::kOk,
                              "; \r\n; \r\n; fil:z.EKA\r\n\r\n0`gradsligning:  "
                              "0.0000000000E+00\r\n"};
  EXPECT_EQ(Run({"up.EKA", "ar1.EKA"}), 0);  // without --check the verdicts do not count
  EXPECT_EQ(Run({"--check", "ar1.EKA", "up.EKA"}), kExitNotStable);
  // The reports are the same with --check; only the exit code changes.
  EXPECT_EQ(Lines(), Join({kAr1Report, {"out "}, kExplosiveReport}));
  // The last two cases put the failure after and before the unstable model, so the larger code
  // must win in either order.
  const struct {
    std::vector<std::string_view> args;
    int code;
  } cases[] = {
      {{"--check", "ar1.EKA"}, 0},
      {{"ar1.EKA", "--check", "-"}, 0},  // an option may follow the files
      {{"--check", "ar1.EKA", "constant.EKA"}, 0},
      {{"--check", "zero.EKA", "ar1.EKA"}, kExitNotStable},
      {{"--plot", "--check", "up.EKA"}, kExitNotStable},
      {{"--check", "up.EKA", "bad.EKA"}, kExitDataError},
      {{"--check", "missing.EKA", "up.EKA"}, kExitNoInput},
  };
  // The second argument labels a failed case, so every case needs at least two arguments.
  for (const auto& c : cases) EXPECT_EQ(Run(c.args), c.code) << c.args[1];
  pictures_.graphics = false;
  // Missing graphics is a failure too and outranks the verdict.
  EXPECT_EQ(Run({"--check", "--plot", "up.EKA"}), kExitUnavailable);
}

TEST_F(RootsProgram, PlotShowsAPictureAfterEachReportNamedAfterItsFile) {
  // The picture's name drops the directory and everything from the first dot, so "ar1" is expected
  // and not "ar1.v2".
  files_.files["out/ar1.v2.EKA"] = {ReadResult::kOk, kAr1};
  EXPECT_EQ(Run({"ar1.EKA"}), 0);
  EXPECT_EQ(Lines(), kAr1Report);  // no picture without --plot

  EXPECT_EQ(Run({"--plot", "out/ar1.v2.EKA", "bad.EKA", "-"}), kExitDataError);
  auto first = kAr1Report;
  first[0] = "out Fil: out/ar1.v2.EKA";
  auto last = kAr1Report;
  last[0] = "out Fil: (standardinddata)";
  // bad.EKA gets neither report nor picture. Nothing stands between "picture ar1: " and the comma
  // because TEKST1 is empty in these files.
  EXPECT_EQ(Lines(), Join({first,
                           {"picture ar1: , 1 roots, stable",
                            "err bad.EKA:8: linjen mangler: ventede \"a = tal\"", "out "},
                           last,
                           {"picture standardinddata: , 1 roots, stable"}}));
}

TEST_F(RootsProgram, WithoutGraphicsThePlotIsToldOnceAndTheReportsGoOn) {
  pictures_.graphics = false;
  EXPECT_EQ(Run({"--plot", "ar1.EKA", "ar1.EKA"}), kExitUnavailable);
  // The message comes after the first report, as the picture is tried only then; the second file
  // is reported without another try.
  EXPECT_EQ(Lines(), Join({kAr1Report,
                           {"err polydiv-roots: ingen grafik - billederne kan ikke vises", "out "},
                           kAr1Report}));
  pictures_.graphics = true;
  // Show still succeeds in this case, so the code can come only from the question asked after the
  // last file.
  pictures_.stored = false;  // a PNG file that could not be created
  EXPECT_EQ(Run({"--plot", "ar1.EKA"}), kExitCannotCreate);
}

}  // namespace
}  // namespace polydiv
