#include "tests/support/pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "tests/support/test_support.h"

namespace polydiv::testing {

PtySession::PtySession(std::vector<std::string> args, const std::string& cwd,
                       const std::vector<std::pair<std::string, std::string>>& env) {
  winsize size = {24, 80, 0, 0};
  if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty");
  }
  ::tcgetattr(slave_, &initial_);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::setsid();
    ::ioctl(slave_, TIOCSCTTY, 0);
    ::dup2(slave_, 0);
    ::dup2(slave_, 1);
    ::dup2(slave_, 2);
    ::close(master_);
    ::close(slave_);
    if (::chdir(cwd.c_str()) != 0) ::_exit(126);
    ::unsetenv("TMUX");
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_CTYPE");
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    std::string binary = POLYDIV_BINARY;
    std::vector<char*> argv = {binary.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
}

PtySession::~PtySession() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ::close(master_);
  ::close(slave_);
}

void PtySession::Type(const std::string& bytes) {
  ssize_t n = ::write(master_, bytes.data(), bytes.size());
  (void)n;
}

bool PtySession::ReadSome(int timeout_ms) {
  pollfd p = {master_, POLLIN, 0};
  if (::poll(&p, 1, timeout_ms) <= 0) return false;
  char buf[65536];
  ssize_t n = ::read(master_, buf, sizeof buf);
  if (n <= 0) return false;
  output_.append(buf, static_cast<std::size_t>(n));
  return true;
}

bool PtySession::WaitFor(const std::string& text, int timeout_ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (output_.find(text) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    if (left <= 0) return false;
    ReadSome(static_cast<int>(left));
  }
  return true;
}

void PtySession::Drain(int ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < deadline) ReadSome(10);
}

int PtySession::Wait(int timeout_ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  int status = 0;
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return -1;
    ReadSome(10);
  }
  pid_ = -1;
  while (ReadSome(0)) {
  }
  return ExitCodeOf(status);
}

void PtySession::Signal(int signal_number) { ::kill(pid_, signal_number); }

void PtySession::StopOutput() { ::tcflow(slave_, TCOOFF); }

void PtySession::Resize(unsigned short rows, unsigned short columns, unsigned short width,
                        unsigned short height) {
  winsize size = {rows, columns, width, height};
  ::ioctl(master_, TIOCSWINSZ, &size);
}

termios PtySession::Settings() const {
  termios t;
  ::tcgetattr(slave_, &t);
  return t;
}

}  // namespace polydiv::testing
