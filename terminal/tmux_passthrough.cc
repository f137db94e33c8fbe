#include "terminal/tmux_passthrough.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/interrupt.h"

namespace polydiv {
namespace {

// A tmux that has not answered in this time counts as none.
constexpr int kTmuxTimeoutMs = 500;

bool StartsString(std::string_view bytes, std::size_t at) {
  if (bytes[at] != '\033' || at + 1 >= bytes.size()) return false;
  char kind = bytes[at + 1];
  return kind == 'P' || kind == '_' || kind == ']';
}

// The end of the string starting at `at`: just past its ESC \ (or, for an
// operating system command, its BEL); the end of `bytes` when unterminated.
std::size_t StringEnd(std::string_view bytes, std::size_t at) {
  bool bel_ends = bytes[at + 1] == ']';
  for (std::size_t i = at + 2; i < bytes.size(); ++i) {
    if (bel_ends && bytes[i] == '\a') return i + 1;
    if (bytes[i] == '\033' && i + 1 < bytes.size() && bytes[i + 1] == '\\') return i + 2;
  }
  return bytes.size();
}

long long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Reads what a child writes until it closes its end or `deadline` passes.
bool ReadUntilEnd(int fd, long long deadline, std::string& out) {
  char buffer[256];
  while (out.size() < 4096) {
    const long long left = deadline - NowMs();
    if (left <= 0 || !WaitReadable(fd, static_cast<int>(left))) return false;
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    out.append(buffer, static_cast<std::size_t>(got));
  }
  return false;
}

}  // namespace

std::string WrapForTmux(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16 + 64);
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (!StartsString(bytes, i)) {
      out.push_back(bytes[i++]);
      continue;
    }
    std::size_t end = StringEnd(bytes, i);
    out += "\033Ptmux;";
    for (std::size_t j = i; j < end; ++j) {
      if (bytes[j] == '\033') out.push_back('\033');
      out.push_back(bytes[j]);
    }
    out += "\033\\";
    i = end;
  }
  return out;
}

TmuxPane ParseTmuxAnswer(std::string_view answer) {
  while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) {
    answer.remove_suffix(1);
  }
  std::size_t bar = answer.find('|');
  if (bar == std::string_view::npos) return {};
  std::string_view passthrough = answer.substr(0, bar);
  TmuxPane pane;
  // tmux 3.3 shows the option as a flag (1), later versions by its choice.
  pane.passthrough = passthrough == "1" || passthrough == "on" || passthrough == "all";
  pane.client_term = answer.substr(bar + 1);
  return pane;
}

TmuxPane AskTmux(Environment& env) {
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char program[] = "tmux";
  char command[] = "display-message";
  char print[] = "-p";
  char format[] = "#{allow-passthrough}|#{client_termname}";
  char* argv[] = {program, command, print, format, nullptr};
  // tmux gets the dispositions the program's own ignores replaced.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t own_ignores;
  sigemptyset(&own_ignores);
  sigaddset(&own_ignores, SIGPIPE);
  sigaddset(&own_ignores, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &own_ignores);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> envp = env.Pointers();
  pid_t child = 0;
  int spawned = posix_spawnp(&child, program, &actions, &attributes, argv, envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[1]);
  if (spawned != 0) {
    close(pipe_fds[0]);
    return {};
  }
  // tmux is stopped where it has not answered in time, and on a stop signal.
  const auto finish = [&](bool answered) {
    close(pipe_fds[0]);
    if (!answered) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
  };
  std::string answer;
  bool complete = false;
  try {
    complete = ReadUntilEnd(pipe_fds[0], NowMs() + kTmuxTimeoutMs, answer);
  } catch (...) {
    finish(false);
    throw;
  }
  const int status = finish(complete);
  if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return ParseTmuxAnswer(answer);
}

}  // namespace polydiv
