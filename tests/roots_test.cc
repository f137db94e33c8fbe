// polydiv-roots end to end: .EKA files written by the real polydiv, solved by
// the real polydiv-roots, with the report compared byte for byte or root by
// root against the known roots.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "painting/png_image.h"
#include "tests/support/pty_session.h"
#include "tests/support/run_program.h"
#include "tests/support/test_support.h"

namespace polydiv::testing {
namespace {

// polydiv-roots on the tests' terminal.
const PtyStreams kRootsOnTerminal = [] {
  PtyStreams streams;
  streams.binary = POLYDIV_ROOTS_BINARY;
  return streams;
}();

using Complex = std::complex<double>;
const std::string kSource = POLYDIV_SOURCE_DIR;

class Roots : public ::testing::Test {
 protected:
  void SetUp() override { ::mkdir((dir_ / "out").c_str(), 0755); }

  // polydiv with the choice 2: the .EKA files only.
  void WriteEurekaFiles(const std::string& data_file) {
    RunOptions options;
    options.args = {data_file, "out"};
    options.input = "2";
    options.cwd = dir_.path();
    const RunResult r = RunPolydiv(options);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  }
  RunResult Solve(std::vector<std::string> args, std::string input = "") {
    RunOptions options;
    options.binary = POLYDIV_ROOTS_BINARY;
    options.args = std::move(args);
    options.input = std::move(input);
    options.cwd = dir_.path();
    return RunPolydiv(options);
  }

  TempDir dir_;
};

// Real processes: the files polydiv writes, solved by polydiv-roots.
TEST_F(Roots, TheExampleModels) {
  WriteEurekaFiles(kSource + "/examples/models.dat");
  const RunResult r = Solve({"out/ar2.EKA", "out/arma11.EKA", "out/delay.EKA"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, ReadFile(kSource + "/tests/golden/models.roots"));
}

struct Model {
  std::string name;
  std::string d_line;
  std::vector<Complex> roots;
  std::string verdict;  // the last line
};

std::vector<Complex> TwentiethRootsOfTen() {
  std::vector<Complex> roots;
  for (int k = 0; k < 20; ++k) {
    roots.push_back(std::polar(std::pow(10.0, 0.05), 2 * std::numbers::pi * k / 20));
  }
  return roots;
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos;) {
    parts.push_back(text.substr(start, end - start));
    start = end + separator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Real processes: models polydiv writes, their roots against the known ones.
TEST_F(Roots, GeneratedStableAndUnstableModels) {
  const std::string k_stable =
      "stabil: alle r\x9B"
      "dder ligger uden for enhedscirklen; mindste modul ";
  const std::string k_unstable =
      "ikke stabil: en rod ligger p\x86 eller inden for enhedscirklen; mindste modul ";
  const std::vector<Model> models = {
      {.name = "real2",
       .d_line = "1 -0.25 -0.125",
       .roots = {2.0, -4.0},
       .verdict = k_stable + "2.000000000E+00"},
      {.name = "unstab2",
       .d_line = "1 -2.25 0.5",
       .roots = {0.5, 4.0},
       .verdict = k_unstable + "5.000000000E-01"},
      {.name = "pair",
       .d_line = "1 -0.8 0.2",
       .roots = {{2.0, 1.0}, {2.0, -1.0}},
       .verdict = k_stable + "2.236067977E+00"},
      {.name = "unitroot",
       .d_line = "1 -1.5 0.5",
       .roots = {1.0, 2.0},
       .verdict = k_unstable + "1.000000000E+00"},
      {.name = "alt",
       .d_line = "1 0.9",
       .roots = {-1.0 / 0.9},
       .verdict = k_stable + "1.111111111E+00"},
      {.name = "lowered",
       .d_line = "1 -0.5 0",
       .roots = {2.0},
       .verdict = k_stable + "2.000000000E+00"},
      {.name = "zeroroot",
       .d_line = "0 1 -0.5",
       .roots = {0.0, 2.0},
       .verdict = k_unstable + "0.000000000E+00"},
      {.name = "deg20",
       .d_line = "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -0.1",
       .roots = TwentiethRootsOfTen(),
       .verdict = k_stable + "1.122018454E+00"},
      {.name = "constant",
       .d_line = "2",
       .roots = {},
       .verdict = "stabil: ingen r\x9B"
                  "dder"},
      {.name = "noD", .d_line = "", .roots = {}, .verdict = "ikke stabil: P(x) er 0 for alle x"},
  };
  std::string data;
  std::vector<std::string> files;
  for (const auto& m : models) {
    data += "#OUTPUT=" + m.name + "\r\n#TEKST1=" + m.name + "\r\n#N= 1\r\n";
    if (!m.d_line.empty()) data += "#D= " + m.d_line + "\r\n";
    data += "#RUN\r\n";
    files.push_back("out/" + m.name + ".EKA");
  }
  WriteFile(dir_ / "models.dat", data);
  WriteEurekaFiles("models.dat");

  const RunResult r = Solve(files);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.err, "");
  const auto reports = Split(r.out, "\n\n");
  ASSERT_EQ(reports.size(), models.size()) << r.out;
  for (std::size_t i = 0; i < models.size(); ++i) {
    const Model& m = models[i];
    SCOPED_TRACE(m.name);
    auto lines = Split(reports[i], "\n");
    if (lines.back().empty()) lines.pop_back();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Fil: " + files[i]);
    EXPECT_EQ(lines[1], "TEKST1: " + m.name);
    EXPECT_EQ(lines.back(), m.verdict);
    EXPECT_TRUE(lines[3].starts_with("Grad: " + std::to_string(m.roots.size()))) << lines[3];
    // The root lines: real part, imaginary part, modulus, by modulus.
    std::vector<Complex> found;
    double last_modulus = 0.0;
    for (std::size_t k = 6; k + 1 < lines.size(); ++k) {
      std::istringstream numbers(lines[k]);
      double re = NAN, im = NAN, modulus = NAN;
      numbers >> re >> im >> modulus;
      EXPECT_NEAR(modulus, std::abs(Complex(re, im)), 1e-9 * modulus + 1e-300) << lines[k];
      EXPECT_GE(modulus, last_modulus) << lines[k];
      last_modulus = modulus;
      found.emplace_back(re, im);
    }
    ASSERT_EQ(found.size(), m.roots.size()) << reports[i];
    for (const Complex expected : m.roots) {
      double nearest = INFINITY;
      for (const Complex f : found) nearest = std::min(nearest, std::abs(f - expected));
      EXPECT_LE(nearest, 1e-9 * std::abs(expected)) << expected;
    }
    // --check says the verdict in the exit code, the report unchanged.
    const RunResult checked = Solve({"--check", files[i]});
    EXPECT_EQ(checked.exit_code, m.verdict.starts_with("stabil") ? 0 : 1);
    EXPECT_EQ(checked.out, reports[i] + (i + 1 < models.size() ? "\n" : ""));
  }
  // One model not stable among them is enough.
  EXPECT_EQ(Solve(files).exit_code, 0);
  std::vector<std::string> checked = files;
  checked.insert(checked.begin(), "--check");
  EXPECT_EQ(Solve(checked).exit_code, 1);
}

// Real processes and files: polydiv's files, spoilt on disk, and standard input.
TEST_F(Roots, MalformedFilesAreReportedAndTheNextFileIsStillSolved) {
  WriteEurekaFiles(kSource + "/examples/models.dat");
  const std::string good = ReadFile(dir_ / "out/arma11.EKA");
  const auto replace = [&](const std::string& from, const std::string& to) {
    std::string bytes = good;
    bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
  };
  WriteFile(dir_ / "missing.EKA", replace("$ COMPLEX = YES\r\n", ""));
  WriteFile(dir_ / "order.EKA", replace("b =", "a =").replace(good.rfind("a ="), 3, "b ="));
  WriteFile(dir_ / "number.EKA", replace("-8.0000000000E-01", "-8.0000000000E-O1"));
  WriteFile(dir_ / "empty.EKA", "");

  const RunResult r =
      Solve({"missing.EKA", "out/arma11.EKA", "order.EKA", "number.EKA", "empty.EKA", "-"}, good);
  EXPECT_EQ(r.exit_code, 65);
  EXPECT_EQ(r.err,
            "missing.EKA:5: ventede \"$ COMPLEX = YES\" eller \"0`gradsligning: \" og et tal\n"
            "order.EKA:7: ventede bogstavet b, men linjen har a (linjerne g\x86r fra sidste "
            "bogstav op til a)\n"
            "number.EKA:8: \"-8.0000000000E-O1\" er ikke et tal\n"
            "empty.EKA:1: filen er tom\n");
  const auto reports = Split(r.out, "\n\n");
  ASSERT_EQ(reports.size(), 2u) << r.out;
  EXPECT_TRUE(reports[0].starts_with("Fil: out/arma11.EKA\nTEKST1: ARMA(1,1)\n")) << reports[0];
  EXPECT_TRUE(reports[1].starts_with("Fil: (standardinddata)\nTEKST1: ARMA(1,1)\n")) << reports[1];
  EXPECT_TRUE(reports[1].ends_with("mindste modul 1.250000000E+00\n")) << reports[1];
}

// Real process and disk: the system's reasons, main's command line.
TEST_F(Roots, FilesThatCannotBeReadAndTheCommandLine) {
  ::mkdir((dir_ / "folder.EKA").c_str(), 0755);
  RunResult r = Solve({"nowhere.EKA", "folder.EKA"});
  EXPECT_EQ(r.exit_code, 66);
  EXPECT_EQ(r.err,
            "polydiv-roots: nowhere.EKA: filen kan ikke \x86"
            "bnes: No such file or directory\n"
            "polydiv-roots: folder.EKA: filen kan ikke l\x91ses: Is a directory\n");
  EXPECT_EQ(r.out, "");

  r = Solve({"--version"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "polydiv-roots 1.0.0\n");
  r = Solve({"--help"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(
      r.out.starts_with("Usage: polydiv-roots [--plot] [--check] [--english] FILE.EKA...\n"))
      << r.out;
  r = Solve({});
  EXPECT_EQ(r.exit_code, 64);
  EXPECT_EQ(r.err, "Usage: polydiv-roots [--plot] [--check] [--english] FILE.EKA...\n");
}

// Real process: main reads POLYDIV_LANG from the environment; "en" alone
// asks for English, any other value keeps the Danish texts without a word.
TEST_F(Roots, PolydivLangEnIsEnglish) {
  const struct {
    const char* lang;
    std::string err;
  } cases[] = {
      {.lang = "en",
       .err = "polydiv-roots: nowhere.EKA: the file cannot be opened: No such file or directory\n"},
      {.lang = "english",
       .err = "polydiv-roots: nowhere.EKA: filen kan ikke \x86"
              "bnes: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    RunOptions options;
    options.binary = POLYDIV_ROOTS_BINARY;
    options.args = {"nowhere.EKA"};
    options.cwd = dir_.path();
    options.env = {{"POLYDIV_LANG", c.lang}};
    const RunResult r = RunPolydiv(options);
    EXPECT_EQ(r.exit_code, 66) << c.lang;
    EXPECT_EQ(r.err, c.err) << c.lang;
  }
}

// Real process: standard output on /dev/full.
TEST_F(Roots, AFailedWriteOfTheReportIsAnError) {
  WriteEurekaFiles(kSource + "/examples/models.dat");
  RunOptions options;
  options.binary = POLYDIV_ROOTS_BINARY;
  options.args = {"out/ar2.EKA"};
  options.cwd = dir_.path();
  options.stdout_to_full = true;
  const RunResult r = RunPolydiv(options);
  EXPECT_EQ(r.exit_code, 74);
  EXPECT_EQ(r.err, "polydiv-roots: standarduddata kan ikke skrives\n");
}

// A reader that quits early (`polydiv-roots *.EKA | head -c 10`) and a
// report beyond the file size limit are a standard output that cannot be
// written: 74 with its line, never the end by SIGPIPE or SIGXFSZ.
// Real process: a closed pipe, RLIMIT_FSIZE.
TEST_F(Roots, AReaderThatQuitsOrAFileSizeLimitIs74) {
  WriteEurekaFiles(kSource + "/examples/models.dat");
  for (int how : {0, 1, 2}) {
    RunOptions options;
    options.binary = POLYDIV_ROOTS_BINARY;
    options.args.assign(2000, "out/ar2.EKA");  // about 800 KB of reports
    options.cwd = dir_.path();
    options.close_stdout = how == 0;
    if (how == 1) options.close_stdout_after = 10;
    if (how == 2) {
      options.stdout_file = dir_ / "report";
      options.file_size_limit = 4096;
    }
    const RunResult r = RunPolydiv(options);
    EXPECT_EQ(r.exit_code, 74) << how;
    EXPECT_EQ(r.err, "polydiv-roots: standarduddata kan ikke skrives\n") << how;
  }
}

// Under a limit on the address space, polydiv-roots either solves every
// file or stops where memory ran out, inside FLINT as in its own code: its
// runtime error 203 and the reason on standard error, exit 203. Every limit
// from the lowest at which it can be loaded to one at which it ends is tried
// in steps of 64 KiB. Real process: RLIMIT_AS.
TEST_F(Roots, OutOfMemoryIsRuntimeError203) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer needs more address space than any limit here leaves";
#endif
  WriteEurekaFiles(kSource + "/examples/models.dat");
  // Coefficients of 20,000 digits each: the solver's numbers need far more
  // memory than the program's start, so some limit falls between the two.
  std::string wide = "; \r\n; \r\n; fil:wide.EKA\r\n\r\n$ COMPLEX = YES\r\nP(x) := Poly(x, a";
  for (char letter = 'b'; letter <= 'u'; ++letter) wide += std::string(", ") + letter;
  wide += ")\r\n";
  for (char letter = 'u'; letter >= 'a'; --letter) {
    wide += std::string(1, letter) + " = 1.";
    for (int k = 0; k < 20000; ++k) wide += static_cast<char>('1' + (k * 7 + letter) % 9);
    wide += "\r\n";
  }
  WriteFile(dir_ / "out/wide.EKA", wide);
  const auto run = [&](long limit) {
    RunOptions options;
    options.binary = POLYDIV_ROOTS_BINARY;
    options.args = {"out/ar2.EKA", "out/arma11.EKA", "out/delay.EKA", "out/wide.EKA"};
    options.cwd = dir_.path();
    options.address_space_limit = limit;
    return RunPolydiv(options);
  };
  // Before main: the loader cannot map a library, or GLib, which aborts
  // where its own start-up cannot allocate.
  const auto not_started = [](const RunResult& r) {
    return r.exit_code == 127 || (r.exit_code == 128 + SIGABRT && r.err.starts_with("GLib"));
  };
  const auto check = [](long limit, const RunResult& r) {
    if (r.exit_code == 0) return;
    EXPECT_EQ(r.exit_code, 203) << limit << "\n" << r.err;
    EXPECT_TRUE(r.err.starts_with("polydiv-roots: Runtime error 203 at ")) << r.err;
    EXPECT_TRUE(r.err.ends_with(".\npolydiv-roots: Cannot allocate memory\n")) << r.err;
  };
  EXPECT_GT(SweepAddressSpace(512L << 20, run, not_started, check), 0);
}

// D(B) = (1 - 1.2B + 0.5B^2)(1 - 0.5B)^2: the model of the golden picture.
const std::string kAr4 =
    "#OUTPUT=ar4\r\n#TEKST1=AR(4) med r\x9B"
    "dder i par\r\n#N= 1\r\n#D= 1 -2.2 1.95 -0.8 0.125\r\n#RUN\r\n";

// Real process and disk: the picture's PNG file from the environment's png:DIR.
TEST_F(Roots, PlotDrawsTheInverseRootsPixelForPixelIntoAPngFile) {
  WriteFile(dir_ / "ar4.dat", kAr4);
  WriteEurekaFiles("ar4.dat");
  ::mkdir((dir_ / "plots").c_str(), 0755);
  RunOptions options;
  options.binary = POLYDIV_ROOTS_BINARY;
  options.args = {"--plot", "out/ar4.EKA"};
  options.cwd = dir_.path();
  options.env = {{"POLYDIV_GRAPHICS", "png:plots"}};
  RunResult r = RunPolydiv(options);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(
      r.out.ends_with("stabil: alle r\x9B"
                      "dder ligger uden for enhedscirklen; mindste modul "
                      "1.414213562E+00\n"))
      << r.out;
  const auto drawn = ReadPng(dir_ / "plots/ar4.png");
  const auto golden = ReadPng(kSource + "/rootplot/testdata/inverse_roots_model.png");
  ASSERT_TRUE(drawn.has_value());
  ASSERT_TRUE(golden.has_value());
  EXPECT_TRUE(drawn->pixels == golden->pixels);

  // Without graphics the reports still come, and the run says so once.
  options.args = {"--plot", "out/ar4.EKA", "out/ar4.EKA"};
  options.env = {{"POLYDIV_GRAPHICS", "none"}};
  r = RunPolydiv(options);
  EXPECT_EQ(r.exit_code, 69);
  EXPECT_EQ(r.err, "polydiv-roots: ingen grafik - billederne kan ikke vises\n");
  EXPECT_EQ(r.out.find("Fil: out/ar4.EKA"), 0u);
  EXPECT_NE(r.out.rfind("\n\nFil: out/ar4.EKA"), std::string::npos) << r.out;

  // A picture's file beyond the file size limit is a picture not stored:
  // named on standard error, the next file still solved and shown, 73.
  ::unlink((dir_ / "plots/ar4.png").c_str());
  options.args = {"--plot", "out/ar4.EKA", "out/ar4.EKA"};
  options.env = {{"POLYDIV_GRAPHICS", "png:plots"}};
  options.file_size_limit = 1000;
  r = RunPolydiv(options);
  EXPECT_EQ(r.exit_code, 73);
  EXPECT_EQ(r.err,
            "polydiv-roots: plots/ar4.png: File too large\n"
            "polydiv-roots: plots/ar4.png: File too large\n");
  EXPECT_NE(r.out.rfind("\n\nFil: out/ar4.EKA"), std::string::npos) << r.out;
  EXPECT_EQ(ListDir(dir_ / "plots"), std::vector<std::string>{});
}

// Real terminal: under the C locale a terminal gets ASCII, '?' for each
// letter it lacks, and never a byte 0x80-0x9F: the report's "Rødder" (ø is
// 0x9B, CSI to a terminal that reads 8-bit controls), its file's text, and
// the picture's captions in symbols.
TEST_F(Roots, UnderTheCLocaleATerminalGetsNoControlOfTheCodePage) {
  WriteFile(dir_ / "ar4.dat", kAr4);
  WriteEurekaFiles("ar4.dat");
  PtySession s({"--plot", "out/ar4.EKA"}, dir_.path(),
               {{"LC_ALL", "C"}, {"POLYDIV_GRAPHICS", "terminal"}}, kRootsOnTerminal);
  ASSERT_TRUE(s.WaitFor("Tryk Enter"));
  ASSERT_TRUE(s.WaitUntilWaitingForInput());  // an Enter typed before the wait is dropped
  s.Type("\r");
  ASSERT_EQ(s.Wait(), 0);
  const std::string out = s.output();
  for (const char* text : {"R?dder efter modul:", "AR(4) med r?dder i par",
                           "Inverse r?dder 1/z og enhedscirklen", "Imagin?rdel"}) {
    EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
  }
  const auto high = std::find_if(out.begin(), out.end(),
                                 [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
  EXPECT_EQ(high, out.end()) << "byte " << int{static_cast<unsigned char>(*high)} << " at "
                             << high - out.begin() << "\n"
                             << out;
}

// Real terminal: the picture and the wait share it, so the hint stands once,
// under the picture, and nothing goes to standard error.
TEST_F(Roots, APictureOnTheTerminalHasOneHint) {
  WriteFile(dir_ / "ar4.dat", kAr4);
  WriteEurekaFiles("ar4.dat");
  PtySession s({"--plot", "out/ar4.EKA"}, dir_.path(), {{"POLYDIV_GRAPHICS", "terminal"}},
               kRootsOnTerminal);
  ASSERT_TRUE(s.WaitFor("Tryk Enter"));
  ASSERT_TRUE(s.WaitUntilWaitingForInput());
  s.Type("\r");
  EXPECT_EQ(s.Wait(), 0);
  const std::string out = s.output();
  const std::size_t first = out.find("Tryk Enter");
  EXPECT_EQ(out.find("Tryk Enter", first + 1), std::string::npos) << out.substr(first);
}

// Real disk: the pictures' files under polydiv's rules, which know files by
// their identity on the disk. A second picture of the same name is refused,
// not written over the first; an input is never replaced by its picture; a
// plot directory that cannot be written ends the run before the first file.
TEST_F(Roots, PicturesNeverReplaceAFileOfTheRun) {
  WriteFile(dir_ / "ar4.dat", kAr4);
  WriteEurekaFiles("ar4.dat");
  ::mkdir((dir_ / "a").c_str(), 0755);
  ::mkdir((dir_ / "b").c_str(), 0755);
  const std::string ar4 = ReadFile(dir_ / "out/ar4.EKA");
  WriteFile(dir_ / "a/x.EKA", ar4);
  WriteFile(dir_ / "b/x.EKA", ar4);
  RunOptions options;
  options.binary = POLYDIV_ROOTS_BINARY;
  options.cwd = dir_.path();
  options.env = {{"POLYDIV_GRAPHICS", "png:."}};

  options.args = {"--plot", "b/x.EKA", "a/x.EKA"};
  RunResult r = RunPolydiv(options);
  EXPECT_EQ(r.exit_code, 73);
  EXPECT_EQ(r.err, "polydiv-roots: ./x.png: was written earlier in this run; not replaced\n");
  EXPECT_NE(r.out.find("\n\nFil: a/x.EKA\n"), std::string::npos) << r.out;  // the run went on
  EXPECT_TRUE(ReadPng(dir_ / "x.png").has_value());

  WriteFile(dir_ / "q.png", ar4);
  options.args = {"--plot", "q.png"};
  r = RunPolydiv(options);
  EXPECT_EQ(r.exit_code, 73);
  EXPECT_EQ(r.err, "polydiv-roots: ./q.png: is the data file of this run; not replaced\n");
  EXPECT_EQ(ReadFile(dir_ / "q.png"), ar4);

  // A file read earlier in the run stays, though another was read since.
  ::mkdir((dir_ / "s").c_str(), 0755);
  WriteFile(dir_ / "s/q.EKA", ar4);
  options.args = {"--plot", "q.png", "s/q.EKA"};
  r = RunPolydiv(options);
  EXPECT_EQ(r.exit_code, 73);
  EXPECT_EQ(r.err,
            "polydiv-roots: ./q.png: is the data file of this run; not replaced\n"
            "polydiv-roots: ./q.png: is the data file of this run; not replaced\n");
  EXPECT_EQ(ReadFile(dir_ / "q.png"), ar4);

  options.args = {"--plot", "a/x.EKA"};
  options.env = {{"POLYDIV_GRAPHICS", "png:."}, {"POLYDIV_PLOT_DIR", "nowhere"}};
  r = RunPolydiv(options);
  EXPECT_EQ(r.exit_code, 73);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "polydiv-roots: nowhere: No such file or directory\n");
}

// The picture in symbols as tmux shows it, after the report: its captions are
// text, and Enter ends it.
// Real terminal: tmux shows the picture.
TEST_F(Roots, TmuxShowsThePictureWithItsCaptionsAsText) {
  WriteFile(dir_ / "ar4.dat", kAr4);
  WriteEurekaFiles("ar4.dat");
  const std::string tmux = "tmux -L polydiv-roots-" + std::to_string(::getpid()) + " ";
  Shell(tmux +
        "new-session -d -x 160 -y 50 -e TERM=xterm-256color -e LC_ALL=C.UTF-8 "
        "-e POLYDIV_GRAPHICS=terminal 'cd " +
        dir_.path() + " && " + POLYDIV_ROOTS_BINARY +
        " --plot out/ar4.EKA; echo roots ended; exec cat'");
  std::string screen;
  EXPECT_TRUE(WaitForPane(tmux, "Tryk Enter", screen));
  // An Enter typed before polydiv-roots's wait would be dropped.
  EXPECT_TRUE(WaitUntilProcess(
      TmuxPaneProgram(tmux),
      [](const ProcessActivity& activity) { return activity.WaitsForInput(); },
      "to wait for Enter"));
  Shell(tmux + "send-keys Enter");
  std::string after;
  EXPECT_TRUE(WaitForPane(tmux, "roots ended", after));
  Shell(tmux + "kill-server");
  for (const char* caption : {"AR(4) med r\xC3\xB8"
                              "dder i par",
                              "polydiv 1.0",
                              "Inverse r\xC3\xB8"
                              "dder 1/z og enhedscirklen",
                              "Realdel", "Imagin\xC3\xA6rdel", "Skala:0.2500000", "n=4",
                              "stabil: alle 1/z inden for enhedscirklen", "Tryk Enter"}) {
    EXPECT_NE(screen.find(caption), std::string::npos) << caption << "\n" << screen;
  }
  // The report is back on the text screen once the picture is closed.
  EXPECT_NE(after.find("mindste modul 1.414213562E+00"), std::string::npos) << after;
  EXPECT_NE(after.find("roots ended"), std::string::npos) << after;
}

}  // namespace
}  // namespace polydiv::testing
