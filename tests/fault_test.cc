// The program under faults from outside: a standard output that fails part
// way, an output directory that fills up, and the stop signals at the menu,
// in the middle of a file and while a plot waits. Whatever happens, every
// output file is whole or absent, and the terminal is as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/terminal_settings.h"
#include "tests/support/pty_session.h"
#include "tests/support/run_program.h"

namespace polydiv::testing {
namespace {

const std::string kOpened =
    "Fil \x86"
    "bnet: ";

// The model of ar1 under another name.
std::string Ar1Named(const std::string& name) {
  return "#OUTPUT=" + name + "\r\n#N= 1\r\n#D= 1 -0.5\r\n#RUN\r\n";
}

// The bytes the file `name` must have when it holds Ar1Named's model.
std::string WholeFile(const std::string& name) {
  const std::string base = name.substr(0, name.find('.'));
  if (name.ends_with(".PRN")) return ReadFile(kGolden + "ar1.PRN");
  std::string eka = ReadFile(kGolden + "ar1.EKA");
  const std::string line = "; fil:ar1.EKA";
  return eka.replace(eka.find(line), line.size(), "; fil:" + base + ".EKA");
}

struct StopSignal {
  int number;
  int exit_code;
  std::string last_words;  // what the program says after the stop
};

const StopSignal kStopSignals[] = {
    {.number = SIGINT, .exit_code = 255, .last_words = "^C\n"},
    {.number = SIGTERM, .exit_code = 128 + SIGTERM, .last_words = ""},
    {.number = SIGHUP, .exit_code = 128 + SIGHUP, .last_words = ""},
};

class Faults : public ::testing::Test {
 protected:
  void SetUp() override { ::mkdir(Out().c_str(), 0755); }

  std::string Out() const { return dir_ / "out"; }
  RunOptions Options(const std::string& data, const std::string& input) {
    WriteFile(dir_ / "data.dat", data);
    RunOptions options;
    options.args = {"data.dat", "out"};
    options.input = input;
    options.cwd = dir_.path();
    options.env = {{"POLYDIV_GRAPHICS", "auto"}};
    return options;
  }
  void ExpectOnlyWholeFiles() const {
    for (const std::string& name : ListDir(Out())) {
      EXPECT_EQ(ReadFile(Out() + "/" + name), WholeFile(name)) << name;
    }
  }
  void EmptyOut() const {
    for (const std::string& name : ListDir(Out())) ::unlink((Out() + "/" + name).c_str());
  }

  // Comment lines that fill the console's 64 KiB buffer up to the console
  // line of the first .PRN file of `blocks` (with choice 1), so that the
  // program stalls on a reader that does not read while that file is open.
  std::string FillerUpToTheFirstFile(const std::string& blocks) {
    std::string filler;
    for (int i = 0; i < 300; ++i) filler += ";" + std::string(199, 'x') + "\r\n";
    RunResult dry = RunPolydiv(Options(filler + blocks, "1"));
    EXPECT_NE(dry.out.find(kOpened), std::string::npos) << dry.out;
    // Each comment line adds its bytes and a line end to the console's buffer.
    long room = 65536 - 10 - static_cast<long>(dry.out.find(kOpened) - kMenu.size());
    EXPECT_GT(room, 0);
    while (room > 0) {
      const long line = std::min(room, 201L) - 1;
      filler += std::string(static_cast<std::size_t>(line), 'y') + "\r\n";
      room -= line + 1;
    }
    EmptyOut();
    return filler;
  }

  TempDir dir_;
};

// Real process: standard output a closed pipe, /dev/full, or closed at the start.
TEST_F(Faults, AFailingStandardOutputIsRuntimeError101OnStandardError) {
  for (int how : {0, 1, 2}) {
    EmptyOut();
    RunOptions options = Options(kAr1, "3");
    options.close_stdout = how == 0;
    options.stdout_to_full = how == 1;
    options.no_stdout = how == 2;  // and the files opened later must not take its place
    RunResult r = RunPolydiv(options);
    EXPECT_EQ(r.exit_code, 101) << how;
    EXPECT_TRUE(r.err.starts_with("Runtime error 101 at ")) << r.err;
    ExpectOnlyWholeFiles();  // whatever was written is complete
  }
}

// Real process: a pipe closed part way, SIGPIPE, a disk with real files.
TEST_F(Faults, AStandardOutputClosedPartWayIsError101AndLeavesOnlyWholeFiles) {
  std::string data;
  char name[16];
  for (int i = 0; i < 1000; ++i) {
    std::snprintf(name, sizeof name, "b%03d", i);
    data += Ar1Named(name);
  }
  // "2" writes the console in large blocks, "3" at every plot.
  for (const std::string choice : {"2", "3"}) {
    EmptyOut();
    RunOptions options = Options(data, choice);
    options.close_stdout_after = 20000;
    RunResult r = RunPolydiv(options);
    EXPECT_EQ(r.exit_code, 101) << choice;  // not killed by SIGPIPE
    EXPECT_TRUE(r.err.starts_with("Runtime error 101 at ")) << r.err;
    const std::size_t files = ListDir(Out()).size();
    EXPECT_GT(files, 0u);
    EXPECT_LT(files, choice == "2" ? 1000u : 2000u);  // it stopped part way
    ExpectOnlyWholeFiles();
  }
}

// A directory with room for one small file: a tmpfs of one page where the
// test may mount one, and in any case a limit on the size of a file.
class FullDirectory : public Faults {
 protected:
  // In a mount namespace of this test's own, so that no mount outlives it.
  bool MountTinyFilesystem() {
    mounted_ = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount("tmpfs", Out().c_str(), "tmpfs", 0, "size=4k") == 0;
    return mounted_;
  }
  void TearDown() override {
    if (mounted_) ::umount2(Out().c_str(), MNT_DETACH);
  }
  bool mounted_ = false;
};

// Real disk: a file size limit and a full tmpfs.
TEST_F(FullDirectory, StopsWithError101AndKeepsTheEarlierFiles) {
  // ar1.EKA takes 112 bytes; the .EKA file of a degree-20 D is over 500.
  std::string big = kAr1 + "#OUTPUT=big\r\n#N=1\r\n#D=1";
  for (int i = 0; i < 20; ++i) big += " 0.01";
  big += "\r\n#RUN\r\n" + Ar1Named("after");
  struct Case {
    const char* what;
    long file_size_limit;
    bool tmpfs;
    bool old_file;  // big.EKA is there: replaced through a temporary file
  };
  for (const Case& c :
       {Case{
            .what = "a file size limit", .file_size_limit = 400, .tmpfs = false, .old_file = false},
        Case{.what = "a file size limit over an old file",
        .file_size_limit = 400,
        .tmpfs = false,
        .old_file = true},
        Case{.what = "a full tmpfs", .file_size_limit = -1, .tmpfs = true, .old_file = false}}) {
    if (c.tmpfs && !MountTinyFilesystem()) {
      std::printf("no tmpfs could be mounted: only the file size limit is tried\n");
      continue;
    }
    EmptyOut();
    if (c.old_file) WriteFile(Out() + "/big.EKA", "old bytes");
    RunOptions options = Options(big, "2");
    options.file_size_limit = c.file_size_limit;
    RunResult r = RunPolydiv(options);
    EXPECT_EQ(r.exit_code, 101) << c.what;
    EXPECT_TRUE(r.out.ends_with("Runtime error 101 at WriteEurekaFile.\n")) << c.what << r.out;
    // The file was never complete under its name: no success line.
    EXPECT_EQ(r.out.find("fil: big.EKA"), std::string::npos) << c.what;
    std::vector<std::string> left = {"ar1.EKA"};
    if (c.old_file) left.push_back("big.EKA");  // with its old bytes, no temporary file beside
    EXPECT_EQ(ListDir(Out()), left) << c.what;
    EXPECT_EQ(ReadFile(Out() + "/ar1.EKA"), ReadFile(kGolden + "ar1.EKA")) << c.what;
    if (c.old_file) {
      EXPECT_EQ(ReadFile(Out() + "/big.EKA"), "old bytes");
    }
  }
}

// Real process: the stop signals.
TEST_F(Faults, AStopSignalAtTheMenuEndsTheRunAtOnce) {
  for (const StopSignal& s : kStopSignals) {
    RunOptions options = Options(kAr1, "");
    options.hold_input = true;
    options.signal = s.number;
    options.signal_after_output = kMenu;
    RunResult r = RunPolydiv(options);
    EXPECT_EQ(r.exit_code, s.exit_code) << s.number;
    EXPECT_EQ(r.out, kMenu + s.last_words) << s.number;
    EXPECT_TRUE(ListDir(Out()).empty());
  }
}

// Real process: the stop signals while the plot waits.
TEST_F(Faults, AStopSignalWhileThePlotWaitsKeepsTheFileBeforeIt) {
  for (const StopSignal& s : kStopSignals) {
    EmptyOut();
    RunOptions options = Options(kAr1 + Ar1Named("next"), "1");
    options.hold_input = true;  // the off-screen plot waits for its Enter
    options.signal = s.number;
    options.signal_after_output = "Tal til regneark ligger i fil: ar1.PRN\n";
    RunResult r = RunPolydiv(options);
    EXPECT_EQ(r.exit_code, s.exit_code) << s.number;
    EXPECT_TRUE(r.out.ends_with(options.signal_after_output + s.last_words)) << r.out;
    EXPECT_EQ(ListDir(Out()), std::vector<std::string>{"ar1.PRN"});
    ExpectOnlyWholeFiles();
  }
}

// Real process and disk: a stop signal while a file is open.
TEST_F(Faults, AStopSignalInTheMiddleOfAFileLeavesNoFile) {
  // The console gathers 64 KiB before it writes. Comment lines fill it up to
  // the console line of a.PRN, so that the program stalls on a reader that
  // does not read while that file is open and its terms are listed.
  // (A block with its #N=: a block without one is warned about on standard
  // error, which writes out the console before it.)
  const std::string block = "#OUTPUT=a\r\n#N=1\r\n#D=1\r\n#RUN\r\n" + kAr1;
  const std::string filler = FillerUpToTheFirstFile(block);
  RunResult full = RunPolydiv(Options(filler + block, "1"));
  const std::string before = full.out.substr(0, full.out.find(kOpened) + kOpened.size());
  EmptyOut();

  for (const StopSignal& s : kStopSignals) {
    RunOptions options = Options(filler + block, "1");
    options.stall_stdout = true;
    options.signal = s.number;
    options.signal_when_stalled = true;  // a.PRN is open, not yet complete
    RunResult r = RunPolydiv(options);
    EXPECT_EQ(r.exit_code, s.exit_code) << s.number;
    EXPECT_EQ(r.out, before + s.last_words) << s.number;
    EXPECT_TRUE(ListDir(Out()).empty()) << s.number;
  }
}

// Many blocks, so that a run takes a while and writes many files.
std::string ManyBlocks(int count) {
  std::string data;
  char name[16];
  for (int i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, "b%04d", i);
    data += Ar1Named(name);
  }
  return data;
}

// Real process: a stop signal while a write to a pipe is stalled.
TEST_F(Faults, AStopSignalEndsTheRunWithinASecondOnAPipeNobodyReads) {
  const std::string data = ManyBlocks(2000);
  for (const StopSignal& s : kStopSignals) {
    EmptyOut();
    RunOptions options = Options(data, "2");
    options.stall_stdout = true;
    options.never_read_stdout = true;
    options.signal = s.number;
    options.signal_when_stalled = true;
    RunResult r = RunPolydiv(options);
    EXPECT_EQ(r.exit_code, s.exit_code) << s.number;
    EXPECT_LT(r.stop_ms, 1000) << s.number;
    ExpectOnlyWholeFiles();
  }
}

// Real terminal: a stop signal while the terminal takes no output.
TEST_F(Faults, AStopSignalEndsTheRunWithinASecondOnAStoppedTerminal) {
  WriteFile(dir_ / "many.dat", ManyBlocks(2000));
  for (const StopSignal& s : kStopSignals) {
    EmptyOut();
    PtySession session({"many.dat", "out"}, dir_.path(), {{"POLYDIV_GRAPHICS", "terminal"}});
    const termios before = session.InitialSettings();
    ASSERT_TRUE(session.WaitFor(kMenu));
    session.Type("\x13");  // Ctrl-S: the terminal takes no more output
    session.Type("2");
    ASSERT_TRUE(session.WaitUntilStalledInWrite());
    const auto sent = std::chrono::steady_clock::now();
    session.Signal(s.number);
    EXPECT_EQ(session.Wait(std::chrono::seconds(1)), s.exit_code) << s.number;
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(1)) << s.number;
    EXPECT_TRUE(SameTerminalSettings(before, session.Settings())) << s.number;
    ExpectOnlyWholeFiles();
  }
}

// Real processes on one disk: two runs, one stopped.
TEST_F(Faults, AStoppedRunLeavesTheFileAnotherRunCompleted) {
  // Run A stalls on its standard output while its a.PRN is open; run B
  // writes a.PRN completely; then A is stopped.
  const std::string model_b = "#OUTPUT=a\r\n#N= 1\r\n#D= 1 -0.5\r\n#RUN\r\n";
  WriteFile(dir_ / "b.dat", model_b);
  const std::string block_a = "#OUTPUT=a\r\n#N=1\r\n#D=1\r\n#RUN\r\n";
  const std::string filler = FillerUpToTheFirstFile(block_a);
  RunOptions a = Options(filler + block_a, "1");
  a.stall_stdout = true;
  a.signal = SIGTERM;
  a.signal_when_stalled = true;
  a.before_signal = [&] {
    RunOptions b = Options(model_b, "1");
    b.args = {"b.dat", "out"};
    EXPECT_EQ(RunPolydiv(b).exit_code, 0);
  };
  RunResult r = RunPolydiv(a);
  EXPECT_EQ(r.exit_code, 143);
  EXPECT_TRUE(r.out.ends_with(kOpened));  // stopped with a.PRN open
  EXPECT_EQ(ListDir(Out()), std::vector<std::string>{"a.PRN"});
  EXPECT_EQ(ReadFile(Out() + "/a.PRN"), ReadFile(kGolden + "ar1.PRN"));  // B's file
}

// Starts polydiv with `args` in `cwd`, as a shell would (default signal
// dispositions, nothing blocked), standard input and output /dev/null and
// standard error the file `err`; its pid.
pid_t StartPolydiv(const std::vector<std::string>& args, const std::string& cwd,
                   const std::string& err) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addchdir_np(&files, cwd.c_str());
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all;
  sigset_t none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::string binary = POLYDIV_BINARY;
  std::vector<std::string> words = args;
  std::vector<char*> argv = {binary.data()};
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::string locale = "LC_ALL=C";
  std::string graphics = "POLYDIV_GRAPHICS=auto";
  char* env[] = {locale.data(), graphics.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, binary.c_str(), &files, &attributes, argv.data(), env) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  return pid;
}

// Real processes on one disk: runs side by side on the same names replace
// each other's files, whose inode numbers the file system hands out again;
// none refuses a file another wrote, and every file is one run's whole file.
TEST_F(Faults, ConcurrentRunsOnTheSameNamesRefuseNoFileOfAnother) {
  constexpr int kRuns = 4;
  constexpr int kBlocks = 2000;
  // Each run its own comment and numerator, so that a file tells whose it is.
  const auto data = [](int run) {
    std::string blocks;
    for (int i = 0; i < kBlocks; ++i) {
      blocks += "#OUTPUT=m" + std::to_string(i) + "\r\n#TEKST1=run " + std::to_string(run) +
                "\r\n#N= " + std::to_string(run + 1) + "\r\n#D= 1 -0.5\r\n#RUN\r\n";
    }
    return blocks;
  };
  // Each run's files, written alone first.
  std::vector<pid_t> pids;
  for (int run = 0; run < kRuns; ++run) {
    const std::string name = "run" + std::to_string(run);
    WriteFile(dir_ / (name + ".dat"), data(run));
    ::mkdir((dir_ / name).c_str(), 0755);
    pids.push_back(
        StartPolydiv({"--choice=3", name + ".dat", name}, dir_.path(), dir_ / (name + ".alone")));
  }
  for (int run = 0; run < kRuns; ++run) {
    pids.push_back(StartPolydiv({"--choice=3", "run" + std::to_string(run) + ".dat", "out"},
                                dir_.path(), dir_ / ("run" + std::to_string(run) + ".err")));
  }
  for (std::size_t i = 0; i < pids.size(); ++i) {
    int status = -1;
    ASSERT_GT(pids[i], 0);
    ASSERT_EQ(::waitpid(pids[i], &status, 0), pids[i]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "run " << i << ": " << status;
  }
  for (int run = 0; run < kRuns; ++run) {
    const std::string name = "run" + std::to_string(run);
    EXPECT_EQ(ReadFile(dir_ / (name + ".err")), "") << name;
    EXPECT_EQ(ReadFile(dir_ / (name + ".alone")), "") << name;
  }
  const std::vector<std::string> names = ListDir(Out());
  EXPECT_EQ(names.size(), 2U * kBlocks);  // no temporary left
  for (const std::string& name : names) {
    const std::string bytes = ReadFile(Out() + "/" + name);
    bool whole = false;
    for (int run = 0; run < kRuns && !whole; ++run) {
      whole = bytes == ReadFile(dir_ / ("run" + std::to_string(run) + "/" + name));
    }
    EXPECT_TRUE(whole) << name;
  }
}

// A SIGKILL at one moment of a run of many blocks, each moment a case of its
// own, so that they run side by side: as soon as the .EKA file of block
// `block` is in place, so the kill lands wherever the run is by then. The
// .EKA alone and all three outputs (the .PRN made and committed apart) take
// turns; the moments lie in the first two thirds of the run, which is still
// going long after.
struct KillPoint {
  int block;
  const char* choice;
};

void PrintTo(const KillPoint& point, std::ostream* out) {
  *out << "block " << point.block << ", choice " << point.choice;
}

// Real process and disk: SIGKILL.
class Sigkill : public Faults, public ::testing::WithParamInterface<KillPoint> {};

TEST_P(Sigkill, LeavesEveryFinalNameOldOrWhole) {
  const int k_blocks = 3000;
  const KillPoint& point = GetParam();
  // Every other block finds old files; the block of the kill does not.
  char name[24];
  for (int i = 0; i < k_blocks; i += 2) {
    for (const char* extension : {"EKA", "PRN"}) {
      std::snprintf(name, sizeof name, "/b%04d.%s", i, extension);
      WriteFile(Out() + name, "old bytes");
    }
  }
  RunOptions options = Options(ManyBlocks(k_blocks), point.choice);
  options.signal = SIGKILL;
  std::snprintf(name, sizeof name, "/b%04d.EKA", point.block);
  options.signal_after_path = Out() + name;
  options.signal_after_us = 0;  // looked for without a pause
  EXPECT_EQ(RunPolydiv(options).exit_code, 128 + SIGKILL);
  for (const std::string& file : ListDir(Out())) {
    if (file.starts_with(".")) continue;  // a temporary file, allowed
    const std::string bytes = ReadFile(Out() + "/" + file);
    EXPECT_TRUE(bytes == "old bytes" || bytes == WholeFile(file)) << file;
  }
}

std::vector<KillPoint> KillPoints() {
  std::vector<KillPoint> points;
  for (int run = 0; run < 30; ++run)
    points.push_back({.block = 1 + 66 * run, .choice = run % 2 == 0 ? "2" : "3"});
  return points;
}

INSTANTIATE_TEST_SUITE_P(Moments, Sigkill, ::testing::ValuesIn(KillPoints()),
                         [](const ::testing::TestParamInfo<KillPoint>& param_info) {
                           return "after_block_" + std::to_string(param_info.param.block) +
                                  "_choice_" + param_info.param.choice;
                         });

// SIGTERM and SIGHUP on a terminal (Ctrl-C is in terminal_test.cc): the
// terminal's settings and its text screen come back.
// Real terminal and process: the stop signals.
TEST_F(Faults, SigtermAndSighupOnATerminalRestoreIt) {
  WriteFile(dir_ / "ar1.dat", kAr1);
  for (const StopSignal& s : kStopSignals) {
    if (s.number == SIGINT) continue;
    for (bool plot : {false, true}) {
      EmptyOut();
      PtySession session({"ar1.dat", "out"}, dir_.path(), {{"POLYDIV_GRAPHICS", "terminal"}});
      const termios& before = session.InitialSettings();
      ASSERT_TRUE(session.WaitFor(kMenu));
      if (plot) {
        session.Type("3");
        ASSERT_TRUE(session.WaitFor("Tryk Enter"));
        ASSERT_TRUE(session.WaitUntilWaitingForInput());
      }
      session.Signal(s.number);
      EXPECT_EQ(session.Wait(), s.exit_code) << s.number << " plot " << plot;
      EXPECT_TRUE(SameTerminalSettings(before, session.Settings())) << s.number << " plot " << plot;
      if (plot) {  // the text screen is back
        const std::string out = session.output();
        ASSERT_NE(out.rfind("\x1b[?1049l"), std::string::npos);
        EXPECT_GT(out.rfind("\x1b[?1049l"), out.rfind("\x1b[?1049h"));
      }
      EXPECT_EQ(ListDir(Out()),
                plot ? std::vector<std::string>{"ar1.PRN"} : std::vector<std::string>{});
    }
  }
}

// A stop signal the program was started with ignored (SIGHUP under nohup,
// SIGINT in a background job) stays ignored: the run goes on to the end of
// its input, which at the menu is Esc. One the tests' own process ignores
// is not passed on: the program starts as a shell starts it.
// Real process: the signals and their dispositions at exec.
TEST_F(Faults, AStopSignalStartedIgnoredStaysIgnored) {
  struct Case {
    int signal;
    bool ignored_at_start;
    int exit_code;
    std::string last_words;
  };
  const Case cases[] = {
      {.signal = SIGHUP,
       .ignored_at_start = true,
       .exit_code = 0,
       .last_words = "\nProgram afbrudt\n"},
      {.signal = SIGINT,
       .ignored_at_start = true,
       .exit_code = 0,
       .last_words = "\nProgram afbrudt\n"},
      {.signal = SIGTERM,
       .ignored_at_start = true,
       .exit_code = 0,
       .last_words = "\nProgram afbrudt\n"},
      {.signal = SIGINT, .ignored_at_start = false, .exit_code = 255, .last_words = "^C\n"},
  };
  struct sigaction before = {};
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGINT, &ignore, &before);
  for (const Case& c : cases) {
    RunOptions options = Options(kAr1, "");
    if (c.ignored_at_start) options.ignored_signals = {c.signal};
    options.hold_input = true;  // closed once the signal is sent
    options.signal = c.signal;
    options.signal_after_output = kMenu;
    RunResult r = RunPolydiv(options);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.signal << " " << c.ignored_at_start;
    EXPECT_EQ(r.out, kMenu + c.last_words) << c.signal << " " << c.ignored_at_start;
  }
  ::sigaction(SIGINT, &before, nullptr);
}

// Ctrl-C while the runtime error's line is being written out ends the run
// as any Ctrl-C does, and the .PRN file open at the error is not there.
// Real process: SIGINT during a stalled write.
TEST_F(Faults, CtrlCWhileARuntimeErrorIsReportedEndsWith255) {
  // Under 64 KiB of console text, so that it all goes out with the error's
  // line, into a pipe of one page that is not read.
  std::string filler;
  for (int i = 0; i < 40; ++i) filler += ";" + std::string(199, 'x') + "\r\n";
  const std::string overflow = "#OUTPUT=big\r\n#N=1\r\n#D=1 -10000000000\r\n#RUN\r\n";
  RunResult plain = RunPolydiv(Options(filler + overflow, "1"));
  ASSERT_EQ(plain.exit_code, 205);
  ASSERT_TRUE(plain.out.ends_with("\nRuntime error 205 at SeriesTerm.\n")) << plain.out;
  RunOptions options = Options(filler + overflow, "1");
  options.stall_stdout = true;
  options.signal = SIGINT;
  options.signal_when_stalled = true;
  RunResult r = RunPolydiv(options);
  EXPECT_EQ(r.exit_code, 255);
  EXPECT_EQ(r.out, plain.out + "^C\n");
  EXPECT_TRUE(ListDir(Out()).empty());
}

// Under a limit on the address space, polydiv either runs to its end or
// stops where memory ran out with runtime error 203: its line on the
// console, "Cannot allocate memory" on standard error, only whole files.
// Between the limit at which the program cannot even be loaded and the one
// at which it runs to its end, every limit is tried in steps of 64 KiB.
// Real process: RLIMIT_AS.
TEST_F(Faults, OutOfMemoryIsRuntimeError203AndLeavesOnlyWholeFiles) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer needs more address space than any limit here leaves";
#endif
  ::mkdir((dir_ / "plots").c_str(), 0755);
  const auto run = [&](long limit) {
    EmptyOut();
    RunOptions options = Options(kAr1 + Ar1Named("next"), "3");
    options.env = {{"POLYDIV_GRAPHICS", "png:plots"}};
    options.address_space_limit = limit;
    return RunPolydiv(options);
  };
  // Ends before main: the loader cannot map a library, or GLib, which aborts
  // where its own start-up cannot allocate.
  const auto not_started = [](const RunResult& r) {
    return (r.exit_code == 127 &&
            r.err.find("error while loading shared libraries") != std::string::npos) ||
           (r.exit_code == 128 + SIGABRT && r.err.starts_with("GLib"));
  };
  const auto check = [&](long limit, const RunResult& r) {
    ExpectOnlyWholeFiles();
    if (r.exit_code == 0) return;
    EXPECT_EQ(r.exit_code, 203) << limit << "\n" << r.err;
    EXPECT_TRUE(r.out.ends_with("\nRuntime error 203 at PlotResult.\n") ||
                r.out.ends_with("\nRuntime error 203 at polydiv.\n") ||
                r.out == "Runtime error 203 at polydiv.\n")
        << limit << "\n"
        << r.out;
    // Within a block the run also names where in the data it stopped.
    const std::string cause = "polydiv: Cannot allocate memory\n";
    EXPECT_TRUE(
        r.err == cause ||
        r.err == cause + "polydiv: data.dat:3: ar1: stopped by runtime error 203 at PlotResult\n")
        << limit << "\n"
        << r.err;
  };
  EXPECT_GT(SweepAddressSpace(256L << 20, run, not_started, check), 0);
}

}  // namespace
}  // namespace polydiv::testing
