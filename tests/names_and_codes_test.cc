// Whole names and paths, and the failures' reasons and exit codes: end to
// end on real files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "painting/png_image.h"
#include "tests/support/run_program.h"

namespace polydiv::testing {
namespace {

std::string Ar1Named(const std::string& name) {
  return "#OUTPUT=" + name + "\r\n#N= 1\r\n#D= 1 -0.5\r\n#RUN\r\n";
}

std::string EurekaFileNamed(const std::string& base) {
  std::string eka = ReadFile(kGolden + "ar1.EKA");
  const std::string line = "; fil:ar1.EKA";
  return eka.replace(eka.find(line), line.size(), "; fil:" + base + ".EKA");
}

class NamesAndCodes : public ::testing::Test {
 protected:
  // The plots go to plots/ as PNG files unless `graphics` says otherwise.
  RunResult Run(std::vector<std::string> args, std::string input,
                const std::string& graphics = "") {
    RunOptions options;
    options.args = std::move(args);
    options.input = std::move(input);
    options.cwd = dir_.path();
    options.env = {{"POLYDIV_GRAPHICS", graphics.empty() ? "png:" + (dir_ / "plots") : graphics}};
    return RunPolydiv(options);
  }

  TempDir dir_;
};

// Real disk: paths and names of every length the file system takes.
TEST_F(NamesAndCodes, LongPathsAndNamesAreKeptWhole) {
  // An output directory of 200 characters and a data file path of 150.
  // o/ddd.../ddd... in components of 60 and one of 15.
  const std::string component(60, 'd');
  std::string out = "o";
  ::mkdir((dir_ / out).c_str(), 0755);
  for (const std::size_t length : {60u, 60u, 60u, 15u}) {
    out.append("/").append(component, 0, length);
    ::mkdir((dir_ / out).c_str(), 0755);
  }
  ASSERT_EQ(out.size(), 200u);
  ::mkdir((dir_ / "plots").c_str(), 0755);
  ::mkdir((dir_ / std::string(100, 'p')).c_str(), 0755);
  const std::string data_path = std::string(100, 'p') + "/" + std::string(45, 'f') + ".dat";
  ASSERT_EQ(data_path.size(), 150u);
  std::vector<std::string> names;
  for (std::size_t length = 60; length <= 70; ++length) names.push_back(std::string(length, 'n'));
  names.push_back(std::string(250, 'l'));
  names.push_back("quarterly_model_a");
  names.push_back("quarterly_model_b");
  std::string data;
  for (const std::string& name : names) data += Ar1Named(name);
  WriteFile(dir_ / data_path, data);

  RunResult r = Run({data_path, out}, "3");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  std::vector<std::string> expected;
  for (const std::string& name : names) {
    EXPECT_NE(r.out.find("Tal til regneark ligger i fil: " + name + ".PRN\n"), std::string::npos);
    EXPECT_EQ(ReadFile(dir_ / (out + "/" + name + ".PRN")), ReadFile(kGolden + "ar1.PRN"));
    EXPECT_EQ(ReadFile(dir_ / (out + "/" + name + ".EKA")), EurekaFileNamed(name));
    expected.push_back(name + ".EKA");
    expected.push_back(name + ".PRN");
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ListDir(dir_ / out), expected);
  EXPECT_EQ(ListDir(dir_ / "plots").size(), names.size());
}

// A plot's PNG file whose name is taken by a directory: named on standard
// error (its control byte shown as '?', as on the console), the picture shown
// without it, the run goes on, 73 at the end.
// Real process and disk: a PNG file refused, and main's exit code for it.
TEST_F(NamesAndCodes, APlotFileTheFileSystemRefusesIsNamedAndTheRunGoesOn) {
  ::mkdir((dir_ / "plots").c_str(), 0755);
  ::mkdir((dir_ / "plots/first\a.png").c_str(), 0755);
  WriteFile(dir_ / "two.dat", Ar1Named("first\a") + Ar1Named("second"));
  RunResult r = Run({"two.dat"}, "3");
  EXPECT_EQ(r.exit_code, 73);
  EXPECT_EQ(r.err, "polydiv: " + (dir_ / "plots/first?.png") + ": Is a directory\n");
  EXPECT_TRUE(r.out.ends_with("Tal til Eureka ligger i fil: second.EKA\n")) << r.out;
  EXPECT_EQ(ListDir(dir_.path()),
            (std::vector<std::string>{"first\a.EKA", "first\a.PRN", "plots", "second.EKA",
                                      "second.PRN", "two.dat"}));
  EXPECT_EQ(ListDir(dir_ / "plots"), (std::vector<std::string>{"first\a.png", "second.png"}));
  EXPECT_TRUE(ReadPng(dir_ / "plots/second.png").has_value());
}

// Real disk: names the file system refuses (too long, a NUL byte).
TEST_F(NamesAndCodes, NamesTheFileSystemRefusesAreNotCreatedAndTouchNothingElse) {
  const std::string data = Ar1Named(std::string(300, 'n')) + Ar1Named(std::string("mydata\0", 7));
  WriteFile(dir_ / "mydata", data);
  RunResult r = Run({"mydata"}, "3", "auto");
  EXPECT_EQ(r.exit_code, 73);
  for (const char* extension : {".PRN>\n", ".EKA>\n"}) {
    EXPECT_NE(r.out.find("Fejl i filnavn - ikke dannet <" + std::string(300, 'n') + extension),
              std::string::npos);
  }
  // The whole name, its NUL byte shown as the console shows a control byte
  // outside a UTF-8 locale.
  for (const char* extension : {".PRN>\n", ".EKA>\n"}) {
    EXPECT_NE(r.out.find(std::string("Fejl i filnavn - ikke dannet <mydata?") + extension),
              std::string::npos)
        << r.out;
  }
  EXPECT_EQ(r.out.find('\0'), std::string::npos);
  EXPECT_EQ(r.out.find("Tal til"), std::string::npos);
  EXPECT_EQ(ReadFile(dir_ / "mydata"), data);
  EXPECT_EQ(ListDir(dir_.path()), std::vector<std::string>{"mydata"});
}

// Every failure also names, on standard error and once, the whole path as
// tried and the system's reason; the console's lines stay as they are.
// Real disk and process: the system's own reasons, as another user, with a size limit.
TEST_F(NamesAndCodes, EveryFailureNamesItsPathAndReasonOnStandardError) {
  ::chmod(dir_.path().c_str(), 0755);  // for the runs as nobody
  ::mkdir((dir_ / "out").c_str(), 0755);
  ::mkdir((dir_ / "out/ar1.PRN").c_str(), 0755);
  ::mkdir((dir_ / "ro").c_str(), 0555);
  ::mkdir((dir_ / "plots").c_str(), 0755);
  WriteFile(dir_ / "ar1.dat", Ar1Named("ar1"));
  std::string big = "#OUTPUT=big\r\n#D=1";
  for (int i = 0; i < 20; ++i) big += " 0.01";
  WriteFile(dir_ / "big.dat", big + "\r\n#RUN\r\n");
  const std::string not_created = "Fejl i filnavn - ikke dannet <ar1.";
  const std::string ar1_echo = "#OUTPUT=ar1\n#N= 1\n#D= 1 -0.5\n#RUN\n";
  struct Faults {
    const char* key = "3";
    bool as_nobody = false;
    long file_size_limit = -1;
    bool stdout_to_full = false;
  };
  const struct Case {
    const char* what;
    std::vector<std::string> args;
    Faults faults;
    int exit_code;
    std::string out_ends;  // the console's last lines, as before
    std::string err;
  } cases[] = {
      {.what = "a missing OUTDIR",
       .args = {"ar1.dat", "missing"},
       .faults = {},
       .exit_code = 73,
       .out_ends = not_created + "EKA>\n",
       .err = "polydiv: missing/ar1.PRN: No such file or directory\n"
              "polydiv: missing/ar1.EKA: No such file or directory\n"},
      {.what = "a directory of the output's name",
       .args = {"ar1.dat", "out"},
       .faults = {},
       .exit_code = 73,
       .out_ends = "Tal til Eureka ligger i fil: ar1.EKA\n",
       .err = "polydiv: out/ar1.PRN: Is a directory\n"},
      {.what = "no permission",
       .args = {"ar1.dat", "ro"},
       .faults = {.as_nobody = true},
       .exit_code = 73,
       .out_ends = not_created + "EKA>\n",
       .err = "polydiv: ro/ar1.PRN: Permission denied\npolydiv: ro/ar1.EKA: Permission denied\n"},
      {.what = "a data file that cannot be opened",
       .args = {"nope.dat", "out"},
       .faults = {},
       .exit_code = 66,
       .out_ends = "Fejl - datafil <nope.dat> kan ikke \x86"
                   "bnes\n",
       .err = "polydiv: nope.dat: No such file or directory\n"},
      {.what = "a directory as the data file",
       .args = {"out", "out"},
       .faults = {},
       .exit_code = 66,
       .out_ends = "Fejl - datafil <out> kan ikke \x86"
                   "bnes\n",
       .err = "polydiv: out: Is a directory\n"},
      {.what = "a file too large to write",
       .args = {"big.dat", "plots"},
       .faults = {.key = "2", .file_size_limit = 400},
       .exit_code = 101,
       .out_ends = "Runtime error 101 at WriteEurekaFile.\n",
       .err = "polydiv: plots/big.EKA: File too large\n"
              "polydiv: big.dat:2: big: stopped by runtime error 101 at WriteEurekaFile\n"},
      {.what = "standard output on a full device",
       .args = {"ar1.dat", "plots"},
       .faults = {.stdout_to_full = true},
       .exit_code = 101,
       .out_ends = "",
       .err =
           "Runtime error 101 at polydiv.\npolydiv: (standard output): No space left on device\n"},
  };
  for (const Case& c : cases) {
    if (c.faults.as_nobody && ::geteuid() != 0 && ::access((dir_ / "ro").c_str(), W_OK) == 0) {
      continue;  // a user who may write anything
    }
    RunOptions options;
    options.args = c.args;
    options.input = c.faults.key;
    options.as_nobody = c.faults.as_nobody;
    options.file_size_limit = c.faults.file_size_limit;
    options.stdout_to_full = c.faults.stdout_to_full;
    options.cwd = dir_.path();
    options.env = {{"POLYDIV_GRAPHICS", "auto"}};
    RunResult r = RunPolydiv(options);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.what;
    EXPECT_EQ(r.err, c.err) << c.what;
    EXPECT_TRUE(r.out.ends_with(c.out_ends)) << c.what << "\n" << r.out;
    if (c.exit_code == 73) {
      EXPECT_EQ(r.out.find(ar1_echo), kMenu.size()) << c.what;  // the transcript as before
    }
  }
  EXPECT_EQ(ListDir(dir_ / "ro"), std::vector<std::string>{});
}

// Nothing a run reads or wrote is replaced by it, and a replacement the
// system refuses is a file not created: each is the console's "Fejl i
// filnavn", its reason on standard error and 73, and the run goes on.
// Real disk: the data file under other names, a sticky directory.
TEST_F(NamesAndCodes, TheRunsOwnFilesAndRefusedReplacementsAreNotCreated) {
  ::chmod(dir_.path().c_str(), 0755);
  ::mkdir((dir_ / "S").c_str(), 0755);
  const std::string ar1 = Ar1Named("ar1");
  WriteFile(dir_ / "S/ar1.PRN", ar1 + Ar1Named("next"));  // a data file, named like an output
  ASSERT_EQ(::symlink("S/ar1.PRN", (dir_ / "link.dat").c_str()), 0);
  WriteFile(dir_ / "versions.dat", Ar1Named("model.v1") + Ar1Named("model.v2"));
  const bool root = ::geteuid() == 0;
  if (root) {
    ::mkdir((dir_ / "sticky").c_str(), 0755);
    ::chmod((dir_ / "sticky").c_str(), 01777);
    WriteFile(dir_ / "sticky/ar1.PRN", "another user's");
    ::chmod((dir_ / "sticky/ar1.PRN").c_str(), 0666);
  }
  WriteFile(dir_ / "sticky.dat", ar1 + Ar1Named("next"));
  const std::string k_data_file = ": is the data file of this run; not replaced\n";
  const std::string k_written = ": was written earlier in this run; not replaced\n";
  const std::string k_data = ar1 + Ar1Named("next");
  const struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string err;
    std::string kept;  // the file not replaced, and its bytes
    std::string bytes;
    std::string went_on;  // the run's other file, written
  } cases[] = {
      {.what = "the data file",
       .args = {"S/ar1.PRN", "S"},
       .err = "polydiv: S/ar1.PRN" + k_data_file,
       .kept = "S/ar1.PRN",
       .bytes = k_data,
       .went_on = "next.PRN"},
      {.what = "the data file by ./",
       .args = {"S/ar1.PRN", "./S"},
       .err = "polydiv: ./S/ar1.PRN" + k_data_file,
       .kept = "S/ar1.PRN",
       .bytes = k_data,
       .went_on = "next.PRN"},
      {.what = "the data file through a link",
       .args = {"link.dat", "S"},
       .err = "polydiv: S/ar1.PRN" + k_data_file,
       .kept = "S/ar1.PRN",
       .bytes = k_data,
       .went_on = "next.PRN"},
      {.what = "two blocks of one name",
       .args = {"versions.dat", "S"},
       .err = "polydiv: S/model.PRN" + k_written + "polydiv: S/model.EKA" + k_written,
       .kept = "S/model.PRN",
       .bytes = ReadFile(kGolden + "ar1.PRN"),
       .went_on = "model.PRN"},
      {.what = "a sticky directory's file of another user",
       .args = {"sticky.dat", "sticky"},
       .err = "polydiv: sticky/ar1.PRN: Operation not permitted\n",
       .kept = "sticky/ar1.PRN",
       .bytes = "another user's",
       .went_on = "next.PRN"},
  };
  for (const Case& c : cases) {
    const bool sticky = c.args[1] == "sticky";
    if (sticky && !root) continue;  // no other user's file can be made
    RunOptions options;
    options.args = c.args;
    options.input = sticky ? "1" : "3";
    options.cwd = dir_.path();
    options.env = {{"POLYDIV_GRAPHICS", "auto"}};
    options.as_nobody = sticky;
    RunResult r = RunPolydiv(options);
    EXPECT_EQ(r.exit_code, 73) << c.what << "\n" << r.out;
    EXPECT_EQ(r.err, c.err) << c.what;
    EXPECT_EQ(ReadFile(dir_ / c.kept), c.bytes) << c.what;
    const std::string name = c.kept.substr(c.kept.find('/') + 1);
    EXPECT_NE(r.out.find("Fejl i filnavn - ikke dannet <" + name + ">\n"), std::string::npos)
        << c.what;
    EXPECT_NE(r.out.find("Tal til regneark ligger i fil: " + c.went_on + "\n"), std::string::npos)
        << c.what;
  }
  if (root) {
    EXPECT_EQ(ListDir(dir_ / "sticky"), (std::vector<std::string>{"ar1.PRN", "next.PRN"}));
  }
}

}  // namespace
}  // namespace polydiv::testing
