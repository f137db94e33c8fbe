// What the tests share: a temporary directory, whole files read and written,
// the names in a directory, and test steps in a child process. They live in
// the program's namespace, so that the unit tests and the end-to-end tests
// (polydiv::testing) name them alike.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace polydiv {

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

// Test steps in a forked child process, for steps that change the process
// for good (a stop signal stays pending) or that must survive a signal. The
// child's exit code comes back (ExitCodeOf); an exception that escapes the
// step gives 98. A child that hangs is killed after a minute (SIGALRM), so
// that it never outlives the test.
pid_t StartChild(const std::function<int()>& step);
int WaitForChild(pid_t pid);
int RunInChild(const std::function<int()>& step);

// Runs `wait` in a child process with the stop signals handled and sends the
// child a Ctrl-C (SIGINT) once it is about to wait. 0 when the wait ended in
// Interrupted with exit code 255, 2 when it returned, 3 for another code.
int CtrlCDuring(const std::function<void()>& wait);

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

// A pseudo-terminal: the program's side is `slave`, the test plays the
// terminal at `master`.
struct PseudoTerminal {
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  // Keys typed at the terminal.
  void Type(std::string_view keys) const;
  termios Settings() const;
  // What the terminal shows now: echo and output.
  std::string Shown() const;
  int master = -1;
  int slave = -1;
};

}  // namespace polydiv
