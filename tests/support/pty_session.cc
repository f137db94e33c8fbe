/*
 * Runs a program in a child process on a PseudoTerminal and follows it through its output, its
 * process activity and its exit status. The constructor prepares everything, forks, and connects
 * the pipes asked for; a thread collects piped output. pid_ is positive while the child still has
 * to be reaped and -1 once Wait has done so. The output is complete only after the child has
 * ended, the terminal's program side is closed and the pipe's thread is joined.
 */
#include "tests/support/pty_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace polydiv::testing {
namespace {

// The environment of the test with a UTF-8 locale, an xterm and no tmux,
// then `env`.
std::vector<std::string> SessionEnvironment(
    const std::vector<std::pair<std::string, std::string>>& env) {
  std::vector<std::string> variables;
  const auto set = [&](const std::string& name, const std::string& value) {
    // Removes an older entry first, so a name never appears twice. The "=" in the prefix keeps
    // TERM from also matching TERMINFO.
    std::erase_if(variables, [&](const std::string& v) { return v.starts_with(name + "="); });
    variables.push_back(name + "=" + value);
  };
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view entry = *variable;
    const std::string_view name = entry.substr(0, entry.find('='));
    // LC_ALL and LC_CTYPE would take precedence over the LANG set below.
    if (name != "TMUX" && name != "LC_ALL" && name != "LC_CTYPE") variables.emplace_back(entry);
  }
  set("TERM", "xterm-256color");
  set("LANG", "C.UTF-8");
  // Comes last, so a test can replace TERM or LANG or bring TMUX back.
  for (const auto& [name, value] : env) set(name, value);
  return variables;
}

}  // namespace

PtySession::PtySession(std::vector<std::string> args, const std::string& cwd,
                       const std::vector<std::pair<std::string, std::string>>& env,
                       const PtyStreams& streams)
    : terminal_(streams.window), initial_(terminal_.Settings()) {
  // All made before the fork, so the child only calls exec.
  std::vector<std::string> variables = SessionEnvironment(env);
  // These pointers lead into the strings of `variables`, which must stay unchanged until execve.
  // The same holds for argv, `binary` and `args`.
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::string binary = streams.binary;
  std::vector<char*> argv = {binary.data()};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  // O_CLOEXEC closes the original pipe ends at exec, while the copies made by dup2 stay open.
  // Otherwise the program would hold the write end of its own input and never see it end.
  if ((streams.piped_input && pipe2(in, O_CLOEXEC) != 0) ||
      (streams.piped_output && pipe2(out, O_CLOEXEC) != 0)) {
    throw std::runtime_error("pipe");
  }

  pid_ = fork();
  if (pid_ == 0) {
    StartWithDefaultSignals();
    terminal_.BecomeControllingTerminal();
    // The pipes come after the terminal, which has just taken descriptors 0 to 2; in the other
    // order it would replace them.
    if (in[0] >= 0) dup2(in[0], STDIN_FILENO);
    if (out[1] >= 0) dup2(out[1], STDOUT_FILENO);
    // _exit skips the exit handlers and buffered output copied from the test process. Wait reports
    // 126 for a directory that cannot be entered and 127 for a program that cannot be run.
    if (chdir(cwd.c_str()) != 0) _exit(126);
    execve(binary.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  if (streams.piped_input) {
    close(in[0]);
    const std::string& bytes = *streams.piped_input;
    if (write(in[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("write");
    }
    // Closing the last write end is what gives the program its end of input.
    close(in[1]);
  }
  if (streams.piped_output) {
    // While this process held a write end too, the reading thread would never meet the end of the
    // pipe.
    close(out[1]);
    piped_reader_ = std::thread([this, fd = out[0]] { ReadPipedOutput(fd); });
  }
}

std::string PtySession::piped_output() const {
  const std::lock_guard<std::mutex> lock(piped_mutex_);
  return piped_output_;
}

PtySession::~PtySession() {
  // A failed fork or a finished Wait leaves -1, which kill would take to mean every process it may
  // signal.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // Joined after the kill, since the thread ends only when the program's end of the pipe is
  // closed.
  if (piped_reader_.joinable()) piped_reader_.join();
}

::testing::AssertionResult PtySession::WaitFor(const std::string& text, std::size_t from) {
  // In short waits, looking in between whether the program has ended; once it
  // has, all its output is there when the test lets go of the terminal too.
  const auto end = std::chrono::steady_clock::now() + kWaitDeadline;
  while (std::chrono::steady_clock::now() < end) {
    if (terminal_.WaitFor(text, from, std::chrono::milliseconds(50))) {
      return ::testing::AssertionSuccess();
    }
    // pid_ is left as it is, so a later Wait can still collect the exit code.
    if (pid_ < 0 || ActivityOf(pid_).state == ProcessActivity::State::kEnded) {
      terminal_.CloseProgramSide();
      return terminal_.WaitFor(text, from, std::chrono::milliseconds(0)) << " (the program ended)";
    }
  }
  return terminal_.WaitFor(text, from, std::chrono::milliseconds(0));
}

::testing::AssertionResult PtySession::WaitUntilWaitingForInput() const {
  return WaitUntilProcess(
      pid_, [](const ProcessActivity& activity) { return activity.WaitsForInput(); },
      "to wait for input");
}

::testing::AssertionResult PtySession::TypeAndWaitUntilTaken(const std::string& keys) {
  // Nothing but the keys is read meanwhile: the program waits at the terminal.
  const long before = ActivityOf(pid_).bytes_read;
  Type(keys);
  // If 1200 bytes had been read before and 3 keys are typed, the program must reach 1203.
  const long all = before + static_cast<long>(keys.size());
  return WaitUntilProcess(
      pid_,
      [&](const ProcessActivity& activity) {
        // Both conditions are needed: just after typing, the program may still be waiting because
        // the keys have not reached it, and once it has read them it may still be working on them.
        return activity.bytes_read >= all && activity.WaitsForInput();
      },
      "to take the keys typed and wait for more");
}

::testing::AssertionResult PtySession::WaitUntilStalledInWrite() const {
  // Looks at descriptor 1, which is the terminal unless piped_output was asked for. StopOutput
  // brings this state about for a program that goes on writing.
  return WaitUntilProcess(
      pid_, [](const ProcessActivity& activity) { return activity.WritesTo(STDOUT_FILENO); },
      "to stall in a write to the terminal");
}

int PtySession::Wait(std::chrono::milliseconds deadline) {
  int status = 0;
  // WNOHANG makes each look return at once. If the deadline passes, pid_ is kept, so the program
  // runs on and Wait may be called again.
  const bool ended = WaitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; },
                               "the program's end", deadline);
  if (!ended) return -1;
  // Once reaped, the number may be given to another process, so the destructor must not signal it.
  pid_ = -1;
  // The program's output is all there once nothing holds the terminal, and
  // once its pipe has met its end.
  terminal_.CloseProgramSide();
  if (piped_reader_.joinable()) piped_reader_.join();
  return ExitCodeOf(status);
}

void PtySession::Signal(int signal_number) { kill(pid_, signal_number); }

// Acts through the test's own copy of the program's side, so it must come before that is closed.
void PtySession::StopOutput() { tcflow(terminal_.fd(), TCOOFF); }

void PtySession::Resize(unsigned short rows, unsigned short columns, unsigned short width,
                        unsigned short height) {
  terminal_.Resize({rows, columns, width, height});
}

// Everything the program writes to its piped standard output, until its end.
void PtySession::ReadPipedOutput(int fd) {
  char buffer[65536];
  ssize_t n = 0;
  // An interrupted read is tried again; 0, the end of the pipe, or another error ends the loop.
  while ((n = read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
    if (n <= 0) continue;
    const std::lock_guard<std::mutex> lock(piped_mutex_);
    piped_output_.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
}

}  // namespace polydiv::testing
