// The front door end to end: the options, the locale the console writes in,
// and the word on standard error about graphics that cannot be had.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace polydiv::testing {
namespace {

const std::string kUsage =
    "Usage: polydiv [--choice=K] [--terms=K] [--csv] [--strict] [--english] [DATAFILE [OUTDIR]]\n"
    "       polydiv --help | --version\n";
const std::string kNoGraphics = "Fejl - grafikdriver ( BGI fil ) mangler / passer ikke \n";

using Env = std::vector<std::pair<std::string, std::string>>;

class FrontDoor : public ::testing::Test {
 protected:
  RunResult Run(std::vector<std::string> args, std::string input, Env env = {}) {
    RunOptions options;
    options.args = std::move(args);
    options.input = std::move(input);
    options.cwd = dir_.path();
    options.env = std::move(env);
    options.env.emplace_back("POLYDIV_GRAPHICS", "auto");
    return RunPolydiv(options);
  }
  std::string MakeDir(const std::string& name) {
    ::mkdir((dir_ / name).c_str(), 0755);
    return name;
  }

  TempDir dir_;
};

// Real process: main answers these itself, before any run.
TEST_F(FrontDoor, HelpAndVersionOnStandardOutput) {
  RunResult r = Run({"--help", "--bogus"}, "");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(r.out.starts_with(kUsage)) << r.out;
  for (const char* word : {"--choice=K", "--terms=K", "--csv", "--english", "POLYDIV_LANG=en",
                           "Esc", "POLYDIV_GRAPHICS", "POLYDIV_PLOT_DIR", " 64 ", " 65 ", " 66 ",
                           " 73 ", "255", "man polydiv"}) {
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
  }
  r = Run({"--version"}, "");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(r.out.starts_with("polydiv 1.")) << r.out;
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);
}

// Real process: main reads POLYDIV_LANG from the environment; "en" asks for
// English as --english does, any other value keeps the Danish texts without
// a word.
TEST_F(FrontDoor, PolydivLangEnIsEnglish) {
  const struct {
    std::vector<std::string> args;
    const char* lang;
    std::string out;
  } cases[] = {
      {.args = {"nope.dat"},
       .lang = "en",
       .out = "Error - data file <nope.dat> cannot be opened\n"},
      {.args = {"--english", "nope.dat"},
       .lang = "da",
       .out = "Error - data file <nope.dat> cannot be opened\n"},
      {.args = {"nope.dat"},
       .lang = "EN",
       .out = "Fejl - datafil <nope.dat> kan ikke \x86"
              "bnes\n"},
  };
  for (const auto& c : cases) {
    const RunResult r = Run(c.args, "", {{"POLYDIV_LANG", c.lang}});
    EXPECT_EQ(r.exit_code, 66) << c.lang;
    EXPECT_EQ(r.out, c.out) << c.lang;
    EXPECT_EQ(r.err, "polydiv: nope.dat: No such file or directory\n") << c.lang;
  }
}

// --help and --version on a standard output that fails: each program's own
// line for a failed write of standard output, and its exit code.
// Real process: /dev/full, a closed descriptor, a closed pipe.
TEST_F(FrontDoor, HelpAndVersionOnAFailingStandardOutputSaySo) {
  const std::string roots_failed = "polydiv-roots: standarduddata kan ikke skrives\n";
  const struct {
    std::string binary;
    const char* option;
    int how;  // 0 /dev/full, 1 closed, 2 a closed pipe
    int exit_code;
    std::string err;
  } cases[] = {
      {.binary = "",
       .option = "--help",
       .how = 0,
       .exit_code = 101,
       .err =
           "Runtime error 101 at polydiv.\npolydiv: (standard output): No space left on device\n"},
      {.binary = "",
       .option = "--version",
       .how = 1,
       .exit_code = 101,
       .err = "Runtime error 101 at polydiv.\npolydiv: (standard output): Bad file descriptor\n"},
      {.binary = "",
       .option = "--help",
       .how = 2,
       .exit_code = 101,
       .err = "Runtime error 101 at polydiv.\npolydiv: (standard output): Broken pipe\n"},
      {.binary = POLYDIV_ROOTS_BINARY,
       .option = "--help",
       .how = 0,
       .exit_code = 74,
       .err = roots_failed},
      {.binary = POLYDIV_ROOTS_BINARY,
       .option = "--version",
       .how = 1,
       .exit_code = 74,
       .err = roots_failed},
      {.binary = POLYDIV_ROOTS_BINARY,
       .option = "--help",
       .how = 2,
       .exit_code = 74,
       .err = roots_failed},
  };
  for (const auto& c : cases) {
    RunOptions options;
    options.binary = c.binary;
    options.args = {c.option};
    options.cwd = dir_.path();
    options.stdout_to_full = c.how == 0;
    options.no_stdout = c.how == 1;
    options.close_stdout = c.how == 2;
    const RunResult r = RunPolydiv(options);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.binary << " " << c.option << " " << c.how;
    EXPECT_EQ(r.err, c.err) << c.binary << " " << c.option << " " << c.how;
  }
}

// Real process: main writes the usage error (the complaints: command_line_test.cc).
TEST_F(FrontDoor, UsageErrorsGoToStandardErrorWithExit64) {
  WriteFile(dir_ / "ar1.dat", kAr1);
  MakeDir("out");
  const struct {
    std::vector<std::string> args;
    std::string complaint;
  } cases[] = {
      {.args = {"--bogus", "ar1.dat"}, .complaint = "unknown option --bogus"},
      {.args = {"--choice=4", "ar1.dat"}, .complaint = "--choice 4: K is one of 1, 2, 3"},
      {.args = {"--terms=0", "ar1.dat"},
       .complaint = "--terms 0: K is a whole number from 1 to 100000"},
      {.args = {"ar1.dat", "out", "extra"}, .complaint = "one argument too many: extra"},
  };
  for (const auto& c : cases) {
    RunResult r = Run(c.args, "3");
    EXPECT_EQ(r.exit_code, 64) << c.complaint;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "polydiv: " + c.complaint + "\n" + kUsage + "Try 'polydiv --help' for more.\n");
  }
  EXPECT_TRUE(ListDir(dir_ / "out").empty());
}

// The locale decides how the console writes, whatever standard output is (a
// pipe here): UTF-8 renders the code page and lets UTF-8 text pass, any other
// character set keeps the code page's bytes with '?' for the control bytes.
// Real process: the locale comes from the environment it starts with.
TEST_F(FrontDoor, TheConsoleWritesInTheLocale) {
  const std::string controls = "\x01\x1b[2J\x7f\tx";
  WriteFile(dir_ / "utf8.dat", "; T\xc3\xa6ller p\xc3\xa5 " + controls + "\r\n");
  WriteFile(dir_ / "cp865.dat", "; T\x91ller p\x86 " + controls + "\r\n");
  const std::string rest = "\nmax N:-1 max D:-1\nN:\nD:\nEfter Hentdata\nIngen behandling\n";
  const std::string c_prompt = "Indtast navn p\x86 datafil: " + kMenu;
  const std::string utf8_prompt = "Indtast navn p\xc3\xa5 datafil: " + kMenu;
  const std::string utf8_line =
      "; T\xc3\xa6ller p\xc3\xa5 \xe2\x98\xba\xe2\x86\x90[2J\xe2\x8c\x82\tx";
  const Env c_locale = {{"LC_ALL", "C"}};
  const Env posix = {{"LC_ALL", "POSIX"}};
  const Env utf8 = {{"LC_ALL", "C.UTF-8"}};
  const Env lang_utf8 = {{"LC_ALL", ""}, {"LANG", "C.UTF-8"}};
  const struct {
    Env env;
    std::string input;
    std::string out;
  } cases[] = {
      {.env = c_locale,
       .input = "utf8.dat\n3",
       .out = c_prompt + "; T\xc3\xa6ller p\xc3\xa5 ??[2J?\tx" + rest},
      {.env = c_locale,
       .input = "cp865.dat\n3",
       .out = c_prompt + "; T\x91ller p\x86 ??[2J?\tx" + rest},
      {.env = posix,
       .input = "utf8.dat\n3",
       .out = c_prompt + "; T\xc3\xa6ller p\xc3\xa5 ??[2J?\tx" + rest},
      {.env = posix,
       .input = "cp865.dat\n3",
       .out = c_prompt + "; T\x91ller p\x86 ??[2J?\tx" + rest},
      {.env = utf8, .input = "utf8.dat\n3", .out = utf8_prompt + utf8_line + rest},
      {.env = utf8, .input = "cp865.dat\n3", .out = utf8_prompt + utf8_line + rest},
      {.env = lang_utf8, .input = "cp865.dat\n3", .out = utf8_prompt + utf8_line + rest},
      // A typed name comes back the same way.
      {.env = c_locale,
       .input = "n\x07\x9b.dat\n",
       .out = "Indtast navn p\x86 datafil: Fejl - datafil <n?\x9b.dat> kan ikke \x86"
              "bnes\n"},
      {.env = utf8,
       .input = "n\x07\x9b.dat\n",
       .out = "Indtast navn p\xc3\xa5 datafil: Fejl - datafil <n\xe2\x80\xa2\xc3\xb8.dat> kan ikke "
              "\xc3\xa5"
              "bnes\n"},
  };
  for (const auto& c : cases) {
    RunResult r = Run({}, c.input, c.env);
    EXPECT_EQ(r.out, c.out) << c.env[0].second << " " << c.input;
  }
}

// The files keep the data's bytes whatever the locale.
// Real process and disk: the locale from the environment, the files on disk.
TEST_F(FrontDoor, FilesDoNotDependOnTheLocale) {
  WriteFile(dir_ / "t.dat", "#OUTPUT=t\r\n#TEKST1=p\x86 \x01\r\n#D= 1 -0.5\r\n#RUN\r\n");
  for (const char* locale : {"C", "C.UTF-8"}) {
    const std::string out = MakeDir(std::string("out-") + locale);
    RunResult r = Run({"--choice=2", "t.dat", out}, "", {{"LC_ALL", locale}});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(ReadFile(dir_ / (out + "/t.EKA")).starts_with("; p\x86 \x01\r\n")) << locale;
  }
}

// Real process: main chooses the surface from the environment.
TEST_F(FrontDoor, GraphicsThatCannotBeHadAreNamedOnStandardError) {
  WriteFile(dir_ / "ar1.dat", kAr1);
  MakeDir("out");
  const struct {
    Env env;
    std::string err;
  } cases[] = {
      {.env = {{"POLYDIV_GRAPHICS", "png"}},
       .err =
           "polydiv: POLYDIV_GRAPHICS=png is not understood (auto, terminal, png:DIR or none)\n"},
      {.env = {{"POLYDIV_GRAPHICS", "termnial"}},
       .err = "polydiv: POLYDIV_GRAPHICS=termnial is not understood (auto, terminal, png:DIR or "
              "none)\n"},
      {.env = {{"POLYDIV_GRAPHICS", "png:nodir"}},
       .err = "polydiv: nodir: No such file or directory\n"},
      {.env = {{"POLYDIV_GRAPHICS", "png:ar1.dat"}}, .err = "polydiv: ar1.dat: Not a directory\n"},
      {.env = {{"POLYDIV_GRAPHICS", "png:"}}, .err = "polydiv: : no directory given\n"},
      // nothing to explain
      {.env = {{"POLYDIV_GRAPHICS", "none"}, {"POLYDIV_PLOT_DIR", "nodir"}}, .err = ""},
  };
  for (const auto& c : cases) {
    RunOptions options;
    options.args = {"--choice=1", "ar1.dat", "out"};
    options.cwd = dir_.path();
    options.env = c.env;
    RunResult r = RunPolydiv(options);
    EXPECT_EQ(r.exit_code, 1) << c.err;
    EXPECT_EQ(r.err, c.err);
    EXPECT_TRUE(r.out.ends_with("Tal til regneark ligger i fil: ar1.PRN\n" + kNoGraphics)) << r.out;
  }
}

// A plot directory that cannot be written ends the run before the menu:
// nothing is written, its reason is on standard error.
// Real process and disk: main checks the directory before the run.
TEST_F(FrontDoor, APlotDirectoryThatCannotBeWrittenEndsTheRunBeforeTheMenu) {
  WriteFile(dir_ / "ar1.dat", kAr1);
  MakeDir("out");
  for (const char* dir : {"nodir", "ar1.dat"}) {
    RunResult r = Run({"--choice=3", "ar1.dat", "out"}, "", {{"POLYDIV_PLOT_DIR", dir}});
    EXPECT_EQ(r.exit_code, 73) << dir;
    EXPECT_EQ(r.out, "") << dir;
    EXPECT_EQ(r.err, "polydiv: " + std::string(dir) + ": " +
                         (dir == std::string("nodir") ? "No such file or directory\n"
                                                      : "Not a directory\n"));
  }
  EXPECT_TRUE(ListDir(dir_ / "out").empty());
}

}  // namespace
}  // namespace polydiv::testing
