#include "tests/support/test_support.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/interrupt.h"

namespace polydiv {

TempDir::TempDir() {
  char pattern[] = "/tmp/polydiv-test-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  std::system(("chmod -R u+rwx '" + path_ + "'; rm -rf '" + path_ + "'").c_str());
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

bool FileExists(const std::string& path) {
  struct stat st;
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
  std::sort(names.begin(), names.end());
  return names;
}

int ExitCodeOf(int wait_status) {
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

pid_t StartChild(const std::function<int()>& step) {
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(60);
    int code = 98;
    try {
      code = step();
    } catch (...) {
    }
    _exit(code);
  }
  return pid;
}

int WaitForChild(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return ExitCodeOf(status);
}

int RunInChild(const std::function<int()>& step) { return WaitForChild(StartChild(step)); }

int CtrlCDuring(const std::function<void()>& wait) {
  Pipe ready;
  const pid_t child = StartChild([&] {
    InstallSignalHandlers();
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
  kill(child, SIGINT);
  return WaitForChild(child);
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
  fds[0] = -1;
}

void Pipe::CloseWrite() {
  if (fds[1] >= 0) close(fds[1]);
  fds[1] = -1;
}

PseudoTerminal::PseudoTerminal() {
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) ADD_FAILURE() << "openpty";
}

PseudoTerminal::~PseudoTerminal() {
  close(slave);
  close(master);
}

void PseudoTerminal::Type(std::string_view keys) const {
  ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

termios PseudoTerminal::Settings() const {
  termios settings{};
  tcgetattr(slave, &settings);
  return settings;
}

std::string PseudoTerminal::Shown() const {
  std::string shown;
  char bytes[4096];
  struct pollfd readable = {master, POLLIN, 0};
  while (poll(&readable, 1, 0) == 1) {
    const ssize_t count = read(master, bytes, sizeof bytes);
    if (count <= 0) break;
    shown.append(bytes, static_cast<std::size_t>(count));
  }
  return shown;
}

}  // namespace polydiv
