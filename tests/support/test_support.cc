/*
 * Gives tests scratch files, waits with a deadline, and forked children whose state is read from
 * /proc. The waits build on one another: WaitUntil repeats a condition, WaitUntilProcess feeds it
 * fresh ActivityOf snapshots, and CtrlCDuring uses that to signal a child from StartChild only
 * once it sleeps. An ended child stays a zombie until WaitForChild reaps it, and ActivityOf
 * reports that zombie as ended. Failed file reads and commands come back as empty strings, failed
 * waits as assertion results.
 */
#include "tests/support/test_support.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/interrupt.h"

namespace polydiv {

TempDir::TempDir() {
  // An array rather than a pointer to a literal, because mkdtemp writes the chosen name over the
  // X's in place.
  char pattern[] = "/tmp/polydiv-test-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) std::abort();
  path_ = pattern;
}

// The chmod comes first because rm cannot list or empty a directory whose owner lacks the
// permissions.
TempDir::~TempDir() {
  // A directory left behind fails no test.
  const int status =
      std::system(("chmod -R u+rwx '" + path_ + "'; rm -rf '" + path_ + "'").c_str());
  (void)status;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes can be read back right
  // after the call.
  std::ofstream(path, std::ios::binary) << bytes;
}

bool FileExists(const std::string& path) {
  struct stat st;
  // stat follows symbolic links, so a dangling link counts as absent.
  return ::stat(path.c_str(), &st) == 0;
}

std::vector<std::string> ListDir(const std::string& path) {
  std::vector<std::string> names;
  DIR* d = ::opendir(path.c_str());
  if (d == nullptr) return names;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  ::closedir(d);
  // readdir promises no order; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

::testing::AssertionResult WaitUntil(const std::function<bool()>& condition, std::string_view what,
                                     std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  // Short pauses first, as most conditions come soon; longer ones later, so a
  // slow condition takes little of the machine.
  std::chrono::milliseconds pause{1};
  // The condition is tested before the clock, so it is tried at least once even with a zero
  // deadline. The pauses run 1, 2, 4, 8, 16 and then 20 ms.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) {
      return ::testing::AssertionFailure()
             << "waited " << std::chrono::duration<double>(deadline).count() << " s for " << what
             << ", in vain";
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds{20});
  }
  return ::testing::AssertionSuccess();
}

bool ProcessActivity::WaitsForInput() const {
  if (state != State::kInSystemCall) return false;
  if (system_call == SYS_read) return first_argument == STDIN_FILENO;
#ifdef SYS_poll
  if (system_call == SYS_poll) return true;
#endif
#ifdef SYS_select
  if (system_call == SYS_select) return true;
#endif
  return system_call == SYS_ppoll || system_call == SYS_pselect6;
}

bool ProcessActivity::WritesTo(int fd) const {
  return state == State::kInSystemCall && system_call == SYS_write && first_argument == fd;
}

std::string ProcessActivity::Describe() const {
  switch (state) {
    case State::kInSystemCall:
      return "it sleeps in system call " + std::to_string(system_call) + " (first argument " +
             std::to_string(first_argument) + ")";
    case State::kRunning:
      return "it runs";
    case State::kEnded:
      return "it ended";
    case State::kUnknown:
      break;
  }
  return "/proc does not tell what it does";
}

ProcessActivity ActivityOf(pid_t pid) {
  ProcessActivity activity;
  const std::string proc = "/proc/" + std::to_string(pid);
  // The state follows the command's name in parentheses: "Z" for a zombie.
  const std::string stat = ReadFile(proc + "/stat");
  // The last parenthesis is sought because a command name may contain some itself: in "7 (a) b) Z
  // 1" only the last one precedes the state. An empty text, from a process already reaped, has
  // none and also counts as ended.
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos || stat.compare(name_end, 3, ") Z") == 0) {
    activity.state = ProcessActivity::State::kEnded;
    return activity;
  }
  std::istringstream io(ReadFile(proc + "/io"));
  for (std::string field; io >> field;) {
    if (field == "rchar:") io >> activity.bytes_read;
  }
  // "NR ARG1 ARG2 ..." with the arguments in hexadecimal, or "running".
  std::istringstream call(ReadFile(proc + "/syscall"));
  std::string number;
  std::string first;
  if (!(call >> number)) return activity;
  // The kernel writes -1 for a process blocked outside a system call; it is counted as running, so
  // no wait for a particular call matches it.
  if (number == "running" || number == "-1") {
    activity.state = ProcessActivity::State::kRunning;
    return activity;
  }
  if (!(call >> first)) return activity;
  activity.state = ProcessActivity::State::kInSystemCall;
  activity.system_call = std::strtol(number.c_str(), nullptr, 10);
  // Base 16 accepts the 0x prefix, so "0x1" gives 1, which WritesTo can compare with a descriptor.
  activity.first_argument = static_cast<long>(std::strtoul(first.c_str(), nullptr, 16));
  return activity;
}

::testing::AssertionResult WaitUntilProcess(
    pid_t pid, const std::function<bool(const ProcessActivity&)>& doing, std::string_view what) {
  ProcessActivity last;
  ::testing::AssertionResult waited = WaitUntil(
      [&] {
        last = ActivityOf(pid);
        // An ended process also stops the wait, so the failure below comes at once instead of
        // after the deadline.
        return last.state == ProcessActivity::State::kEnded || doing(last);
      },
      "the program " + std::string(what));
  if (!waited) return waited << "; at the end " << last.Describe();
  if (last.state == ProcessActivity::State::kEnded) {
    return ::testing::AssertionFailure()
           << "the program ended while the test waited for it " << what;
  }
  return waited;
}

int ExitCodeOf(int wait_status) {
  // An exit with 3 gives 3; death by SIGINT, number 2, gives 130.
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

void StartWithDefaultSignals() {
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  // Those that cannot be changed (SIGKILL, SIGSTOP, the C library's own)
  // refuse, and keep their default.
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    sigaction(signal_number, &action, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  // Unblocked only after the handlers are reset, so a signal pending until now meets its default
  // action and not an inherited handler.
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

pid_t StartChild(const std::function<int()>& step) {
  const pid_t pid = fork();
  if (pid == 0) {
    StartWithDefaultSignals();
    // Needs the reset above: an inherited ignored or blocked SIGALRM would never end a hanging
    // child.
    alarm(60);
    int code = 98;
    try {
      code = step();
    } catch (...) {
    }
    // _exit skips exit handlers and the flushing of stdio buffers copied from the parent, whose
    // output would otherwise appear twice.
    _exit(code);
  }
  return pid;
}

int WaitForChild(pid_t pid) {
  int status = 0;
  // -1 lies outside the exit codes 0 to 255, so a failed wait cannot pass for a child's result.
  if (waitpid(pid, &status, 0) != pid) return -1;
  return ExitCodeOf(status);
}

int RunInChild(const std::function<int()>& step) { return WaitForChild(StartChild(step)); }

int CtrlCDuring(const std::function<void()>& wait) {
  Pipe ready;
  const pid_t child = StartChild([&] {
    InstallSignalHandlers();
    // Sent only once the handlers are installed, so the parent's read below returns when a SIGINT
    // can no longer kill the child by default.
    if (write(ready.write_fd(), "w", 1) != 1) return 1;
    try {
      wait();
    } catch (const Interrupted& interrupted) {
      return interrupted.exit_code() == 255 ? 0 : 3;
    }
    return 2;
  });
  char byte;
  if (read(ready.read_fd(), &byte, 1) != 1) ADD_FAILURE() << "the child did not start";
  // The Ctrl-C comes during the wait, not before it.
  EXPECT_TRUE(WaitUntilProcess(
      child, [](const ProcessActivity& activity) { return activity.WaitsForInput(); },
      "to wait for input"));
  kill(child, SIGINT);
  return WaitForChild(child);
}

std::string ReadAvailable(int fd) {
  std::string bytes;
  char buffer[4096];
  // The zero timeout makes poll only look. A closed writer with bytes left still reports POLLIN,
  // so the rest is read before the loop ends.
  for (pollfd ready{fd, POLLIN, 0}; ::poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN) != 0;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

Pipe::Pipe() {
  if (pipe(fds) != 0) ADD_FAILURE() << "pipe";
}

Pipe::~Pipe() {
  CloseRead();
  CloseWrite();
}

void Pipe::CloseRead() {
  if (fds[0] >= 0) close(fds[0]);
  // The -1 marks the end as closed, so the destructor does not close a number that may since
  // belong to another descriptor.
  fds[0] = -1;
}

void Pipe::CloseWrite() {
  if (fds[1] >= 0) close(fds[1]);
  fds[1] = -1;
}

std::string Shell(const std::string& command) {
  std::string out;
  // Only standard output is captured; the command's standard error goes where the test's own goes,
  // and its exit status is dropped.
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    out.append(buffer, got);
  }
  pclose(pipe);
  return out;
}

pid_t TmuxPaneProgram(const std::string& tmux) {
  const std::string shell =
      std::to_string(std::atol(Shell(tmux + "display -p '#{pane_pid}'").c_str()));
  // The file lists child pids separated by blanks, and atol stops after the first. Without a
  // child, or without an answer from tmux, the result is 0.
  return static_cast<pid_t>(
      std::atol(ReadFile("/proc/" + shell + "/task/" + shell + "/children").c_str()));
}

::testing::AssertionResult WaitForPane(const std::string& tmux, const std::string& text,
                                       std::string& screen) {
  return WaitUntil(
      [&] {
        screen = Shell(tmux + "capture-pane -p");
        return screen.find(text) != std::string::npos;
      },
      "tmux to show \"" + text + "\"");
}

}  // namespace polydiv
