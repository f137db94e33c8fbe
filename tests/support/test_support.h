// What the tests share: a temporary directory, whole files read and written,
// the names in a directory, waits on a condition, test steps in a child
// process and what a process is waiting for. They live in the program's
// namespace, so that the unit tests and the end-to-end tests
// (polydiv::testing) name them alike.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace polydiv {

// How long a test waits for anything that should come at once: long enough
// for a machine under any load, so a wait that passes it is a fault.
inline constexpr std::chrono::seconds kWaitDeadline{30};

// Waits until `condition` holds, looking again every few milliseconds, at
// most for `deadline`. The failure says what was waited for, as `what` (a
// phrase such as "the PNG file").
::testing::AssertionResult WaitUntil(const std::function<bool()>& condition, std::string_view what,
                                     std::chrono::milliseconds deadline = kWaitDeadline);

// A fresh directory under /tmp, removed with its content at destruction
// (also where a test took its permissions away).
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// The names in a directory, sorted; empty when it does not exist.
std::vector<std::string> ListDir(const std::string& path);

// The exit code of a process from its wait status: 128 + the signal's number
// for one killed by a signal.
int ExitCodeOf(int wait_status);

// The signals as a user's shell starts a program: every one at its default
// and none blocked, whatever the tests themselves were started with (an
// ignored SIGINT in a background job, SIGHUP under nohup). Only calls that
// are safe between fork and exec.
void StartWithDefaultSignals();

// Test steps in a forked child process, started with the default signals, for steps that change the
// process for good (a stop signal stays pending) or that must survive a signal. The child's exit
// code comes back (ExitCodeOf); an exception that escapes the step gives 98. A child that hangs is
// killed after a minute (SIGALRM), so that it never outlives the test.
pid_t StartChild(const std::function<int()>& step);
int WaitForChild(pid_t pid);
int RunInChild(const std::function<int()>& step);

// Runs `wait` in a child process with the stop signals handled and sends the
// child a Ctrl-C (SIGINT) once it sleeps in the wait (a poll or a read of
// standard input). 0 when the wait ended in Interrupted with exit code 255, 2
// when it returned, 3 for another code.
int CtrlCDuring(const std::function<void()>& wait);

// What a process is doing, as /proc tells: sleeping in a system call (its
// number, as in <sys/syscall.h>, and its first argument), running, or ended;
// and how many bytes it has read so far, from files, pipes and terminals.
struct ProcessActivity {
  enum class State { kInSystemCall, kRunning, kEnded, kUnknown };
  State state = State::kUnknown;
  long system_call = -1;
  long first_argument = -1;
  long bytes_read = -1;

  // It sleeps waiting for input: in a read of standard input, or in a poll or
  // select on anything.
  bool WaitsForInput() const;
  // It sleeps in a write to `fd`.
  bool WritesTo(int fd) const;
  std::string Describe() const;
};
ProcessActivity ActivityOf(pid_t pid);

// Waits until the process `pid` is `doing` what `what` says ("waiting for
// input"); fails at once where it ended instead.
::testing::AssertionResult WaitUntilProcess(
    pid_t pid, const std::function<bool(const ProcessActivity&)>& doing, std::string_view what);

// A pipe, both ends closed at destruction (or before, one by one).
struct Pipe {
  Pipe();
  ~Pipe();
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  void CloseRead();
  void CloseWrite();
  int read_fd() const { return fds[0]; }
  int write_fd() const { return fds[1]; }
  int fds[2] = {-1, -1};
};

// The bytes that can be read from `fd` now, without waiting for more.
std::string ReadAvailable(int fd);

// The standard output of a shell command (a tmux command line, say).
std::string Shell(const std::string& command);

// The program that the shell of the tmux session's pane runs: its first
// child. `tmux` is the tmux command with the server's socket, ending in a
// blank.
pid_t TmuxPaneProgram(const std::string& tmux);

// Waits until the tmux session's pane shows `text`; `screen` keeps the pane's last capture.
::testing::AssertionResult WaitForPane(const std::string& tmux, const std::string& text,
                                       std::string& screen);

}  // namespace polydiv
