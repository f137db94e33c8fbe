// The text program end to end: dialogue, data input and both output files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace polydiv::testing {
namespace {

// Runs the polydiv binary with its input supplied up front and checks the exit code, the
// transcript and the files left on disk. Each test writes its data files into a temporary
// directory, starts the program there, and compares the results with literal text or with golden
// files. The input string carries everything a user would type, in order: a file name if the
// prompt appears, the menu key, then the data if they come from standard input. The echoed text
// uses bare \n although the data files end their lines with \r\n.
const std::string kAr1Echo =
    "#OUTPUT=ar1\n#N= 1\n#D= 1 -0.5\n#RUN\nmax N:0 max D:1\nN: 1.00000\nD: 1.00000-0.50000\n"
    "Efter Hentdata\n";

// Googletest builds a new fixture for each test, so no files pass between tests. Several runs
// within one test do share the directory, and a later file list still shows what earlier runs
// wrote.
class TextProgram : public ::testing::Test {
 protected:
  // The program does not create OUTDIR itself: a run into a directory that does not exist reports
  // each file as not created.
  void SetUp() override { ::mkdir((dir_ / "out").c_str(), 0755); }

  // Data file and OUTDIR names in `args` are relative, so the working directory must be dir_ for
  // them to be found.
  RunResult Run(std::vector<std::string> args, std::string input) {
    RunOptions options;
    options.args = std::move(args);
    options.input = std::move(input);
    options.cwd = dir_.path();
    options.env = {{"POLYDIV_GRAPHICS", "auto"}};
    return RunPolydiv(options);
  }
  std::string Out(const std::string& name) const { return ReadFile(dir_ / ("out/" + name)); }
  std::vector<std::string> OutFiles() const { return ListDir(dir_ / "out"); }

  TempDir dir_;
};

// Choice 3 writes both files; choice 1 gives only the .PRN and choice 2 only the .EKA.
TEST_F(TextProgram, TheRoadOfOneBlockWithAllOutputs) {
  WriteFile(dir_ / "ar1.dat", kAr1);
  RunResult r = Run({"ar1.dat", "out"}, "3");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, ReadFile(kGolden + "road.out"));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Out("ar1.PRN"), ReadFile(kGolden + "ar1.PRN"));
  EXPECT_EQ(Out("ar1.EKA"), ReadFile(kGolden + "ar1.EKA"));
  EXPECT_EQ(OutFiles(), (std::vector<std::string>{"ar1.EKA", "ar1.PRN"}));
}

TEST_F(TextProgram, TheChoiceSelectsTheFiles) {
  WriteFile(dir_ / "ar1.dat", kAr1);
  // The literal is split because 2 is a hex digit and would otherwise become part of the \x7f
  // escape.
  RunResult r = Run({"ar1.dat", "out/"},
                    "x0 4\x7f"
                    "2");  // other keys are dropped
  EXPECT_EQ(r.out, kMenu + kAr1Echo + "Tal til Eureka ligger i fil: ar1.EKA\n");
  EXPECT_EQ(OutFiles(), std::vector<std::string>{"ar1.EKA"});
  r = Run({"ar1.dat", "out"}, "1");
  // Choice 1 must print a leading part of the choice 3 transcript. A prefix match alone would also
  // accept output cut short, so the next check pins the last line.
  EXPECT_EQ(r.out, ReadFile(kGolden + "road.out").substr(0, r.out.size()));
  EXPECT_TRUE(r.out.ends_with("Tal til regneark ligger i fil: ar1.PRN\n"));
  EXPECT_EQ(Out("ar1.PRN"), ReadFile(kGolden + "ar1.PRN"));
}

TEST_F(TextProgram, ThePromptAsksForTheFileAndEnterAloneReadsStandardInput) {
  WriteFile(dir_ / "ar1.dat", kAr1);
  RunResult r = Run({}, "ar1.dat\n2");
  // The å comes out as the single code page byte 0x86 here, not as the UTF-8 pair the terminal
  // tests expect.
  EXPECT_EQ(r.out, "Indtast navn p\x86 datafil: " + kMenu + kAr1Echo +
                       "Tal til Eureka ligger i fil: ar1.EKA\n");
  EXPECT_EQ(ReadFile(dir_ / "ar1.EKA"), ReadFile(kGolden + "ar1.EKA"));  // no OUTDIR: here

  // An empty DATAFILE argument brings up the prompt while OUTDIR still counts. The empty line
  // picks standard input, 2 answers the menu, and the rest of the same stream is the data.
  r = Run({"", "out"}, "\r\n2" + kAr1);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "Indtast navn p\x86 datafil: " + kMenu + kAr1Echo +
                       "Tal til Eureka ligger i fil: ar1.EKA\n");
  EXPECT_EQ(Out("ar1.EKA"), ReadFile(kGolden + "ar1.EKA"));
}

TEST_F(TextProgram, EndsBeforeTheBlocks) {
  ::mkdir((dir_ / "folder.dat").c_str(), 0755);
  WriteFile(dir_ / "ar1.dat", kAr1);
  WriteFile(dir_ / "empty.dat", "");
  // 0x1A ends the data at the first byte, so the #OUTPUT line behind it is never echoed.
  WriteFile(dir_ / "ctrlz.dat", "\x1A#OUTPUT=x\r\n");
  const std::string long_name(70, 'f');
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string out;
    int exit_code = 0;
  };
  // A data file that cannot be read ends the run with 66 before the menu appears. The \x86
  // literals are split because the b that follows is a hex digit.
  const Case cases[] = {
      {{"nope.dat"},
       "3",
       "Fejl - datafil <nope.dat> kan ikke \x86"
       "bnes\n",
       66},
      {{"folder.dat"},
       "3",
       "Fejl - datafil <folder.dat> kan ikke \x86"
       "bnes\n",
       66},
      {{},
       long_name + "\n",
       "Indtast navn p\x86 datafil: Fejl - datafil <" + long_name +
           "> kan ikke \x86"
           "bnes\n",
       66},
      {{"ar1.dat"}, "\x1b", kMenu + "\nProgram afbrudt\n"},
      {{"ar1.dat"}, "", kMenu + "\nProgram afbrudt\n"},  // end of input acts as Esc
      {{}, "", "Indtast navn p\x86 datafil: " + kMenu + "\nProgram afbrudt\n"},
      {{"empty.dat"}, "3", kMenu},  // the prompt line stays open
      {{"ctrlz.dat"}, "3", kMenu},
  };
  for (const auto& c : cases) {
    RunResult r = Run(c.args, c.input);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.out;
    EXPECT_EQ(r.out, c.out);
  }
  EXPECT_TRUE(OutFiles().empty());
}

// Only the block with a #D= line leaves a file. Skipped blocks do not change the exit code.
TEST_F(TextProgram, IncompleteBlocksAreReportedAndSkipped) {
  WriteFile(dir_ / "blocks.dat",
            "#OUTPUT=nonum\r\n#N=\r\n#RUN\r\n"
            "#N=1\r\n#RUN\r\n"
            "#OUTPUT=onlyd\r\n#D=0.5\r\n#RUN\r\n"
            "\r\n; after the last run\r\n");
  RunResult r = Run({"blocks.dat", "out"}, "2");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, ReadFile(kGolden + "incomplete.out"));
  EXPECT_EQ(OutFiles(), std::vector<std::string>{"onlyd.EKA"});
}

TEST_F(TextProgram, ABadNumberEndsTheRunAndKeepsEarlierFiles) {
  WriteFile(dir_ / "bad.dat", kAr1 + "#OUTPUT=b\r\n#N=1 1-2\r\n#RUN\r\n");
  RunResult r = Run({"bad.dat", "out"}, "3");
  EXPECT_EQ(r.exit_code, 65);
  EXPECT_TRUE(r.out.ends_with("#OUTPUT=b\n#N=1 1-2\nFejl i inddata tal:1-2\n")) << r.out;
  EXPECT_EQ(OutFiles(), (std::vector<std::string>{"ar1.EKA", "ar1.PRN"}));
}

// Dividing 1 by 1 -10000000000 makes each term 10^10 times the one before, so term 2 is 10^20: a 1
// and 20 zeros. The run stops there, and the existing grow.PRN must keep its old contents.
TEST_F(TextProgram, ASeriesOutOfRangeIsRuntimeError205WithoutAPartialFile) {
  WriteFile(dir_ / "grow.dat", kAr1 + "#OUTPUT=grow\r\n#N=1\r\n#D=1 -10000000000\r\n#RUN\r\n");
  WriteFile(dir_ / "out/grow.PRN", "old bytes");
  RunResult r = Run({"grow.dat", "out"}, "1");
  EXPECT_EQ(r.exit_code, 205);
  EXPECT_TRUE(r.out.ends_with("\nB^ 2 1" + std::string(20, '0') +
                              ".0000000\nRuntime error 205 at SeriesTerm.\n"))
      << r.out;
  EXPECT_EQ(Out("grow.PRN"), "old bytes");
  EXPECT_EQ(OutFiles(), (std::vector<std::string>{"ar1.PRN", "grow.PRN"}));
}

TEST_F(TextProgram, AFileThatCannotBeCreatedIsReportedAndTheRunGoesOn) {
  WriteFile(dir_ / "two.dat", kAr1 + "#OUTPUT=second\r\n#N=2\r\n#D=4\r\n#RUN\r\n");
  ::mkdir((dir_ / "out/ar1.PRN").c_str(), 0755);  // a directory of that name
  RunResult r = Run({"two.dat", "out"}, "3");
  // The failure in the first block still decides the exit code, although the second block writes
  // both its files.
  EXPECT_EQ(r.exit_code, 73);
  EXPECT_NE(r.out.find("Efter Hentdata\nFejl i filnavn - ikke dannet <ar1.PRN>\n"
                       "Tal til Eureka ligger i fil: ar1.EKA\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(OutFiles(),
            (std::vector<std::string>{"ar1.EKA", "ar1.PRN", "second.EKA", "second.PRN"}));

  r = Run({"two.dat", "missing"}, "2");
  EXPECT_EQ(r.out, kMenu + kAr1Echo + "Fejl i filnavn - ikke dannet <ar1.EKA>\n" +
                       "#OUTPUT=second\n#N=2\n#D=4\n#RUN\nmax N:0 max D:0\nN: 2.00000\n"
                       "D: 4.00000\nEfter Hentdata\nFejl i filnavn - ikke dannet <second.EKA>\n");
  EXPECT_EQ(r.exit_code, 73);
}

TEST_F(TextProgram, AFailingStandardOutputIsRuntimeError101OnStandardError) {
  WriteFile(dir_ / "ar1.dat", kAr1);
  // Each pass sets exactly one of the three flags.
  for (int how : {0, 1, 2}) {
    RunOptions options;
    options.args = {"ar1.dat", "out"};
    options.input = "3";
    options.cwd = dir_.path();
    options.close_stdout = how == 0;
    options.stdout_to_full = how == 1;
    options.no_stdout = how == 2;  // and the files opened later must not take its place
    RunResult r = RunPolydiv(options);
    EXPECT_EQ(r.exit_code, 101);
    EXPECT_TRUE(r.err.starts_with("Runtime error 101 at ")) << r.err;
    // The files are not listed by name, since the test does not fix how far a run gets before the
    // failure ends it.
    for (const auto& name : OutFiles()) {  // whatever was written is complete
      EXPECT_EQ(Out(name), ReadFile(kGolden + name)) << name;
    }
  }
}

TEST_F(TextProgram, HostileBytesNeverCrashOrHang) {
  std::string binary;
  for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
  WriteFile(dir_ / "binary.dat", binary + binary + "\r\n#RUN");
  // A line is cut at 255 bytes: "#N=1 " takes 5, which leaves 250 digits in the message.
  WriteFile(dir_ / "long.dat", "#OUTPUT=long\r\n#N=1 " + std::string(10'000'000, '5') + "\r\n");
  WriteFile(dir_ / "wide.dat", "#TEKST1=" + std::string(10'000'000, 'x') + "\r\n#RUN\r\n");
  RunResult r = Run({"binary.dat", "out"}, "3");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(r.out.ends_with("Efter Hentdata\nIngen behandling\n"));
  r = Run({"long.dat", "out"}, "3");
  EXPECT_EQ(r.exit_code, 65);
  // The whole run as the line's 255 bytes hold it.
  EXPECT_TRUE(r.out.ends_with("Fejl i inddata tal:" + std::string(250, '5') + "\n"));
  r = Run({"wide.dat", "out"}, "3");
  EXPECT_EQ(r.exit_code, 0);
  // "#TEKST1=" takes 8 of the 255 bytes, leaving 247. The excess is dropped, not read as another
  // line, and a polynomial that was never given shows as max -1.
  EXPECT_EQ(r.out, kMenu + "#TEKST1=" + std::string(247, 'x') +
                       "\n#RUN\nmax N:-1 max D:-1\nN:\nD:\nEfter Hentdata\nIngen behandling\n");
}

TEST_F(TextProgram, HelpAndVersion) {
  RunResult r = Run({"--help"}, "");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(r.out.starts_with("Usage: polydiv [--choice=K] [DATAFILE [OUTDIR]]\n"));
  r = Run({"--version"}, "");
  EXPECT_EQ(r.exit_code, 0);
  // Only the prefix is compared, so a new version number does not break the test.
  EXPECT_TRUE(r.out.starts_with("polydiv "));
}

}  // namespace
}  // namespace polydiv::testing
