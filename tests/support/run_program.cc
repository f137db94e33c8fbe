#include "tests/support/run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace polydiv::testing {

namespace {

// In the child, before exec: what a shell would give the program.
void StartLikeAShell(const RunOptions& options) {
  for (int signal_number : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) {
    ::signal(signal_number, SIG_DFL);
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  if (options.file_size_limit >= 0) {
    const rlimit limit = {static_cast<rlim_t>(options.file_size_limit),
                          static_cast<rlim_t>(options.file_size_limit)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_IGN);
  }
}

// The program sleeps in a write to its standard output pipe, which holds
// bytes nobody has read.
bool StalledInWrite(pid_t pid, int out_fd) {
  int unread = 0;
  if (out_fd < 0 || ::ioctl(out_fd, FIONREAD, &unread) != 0 || unread == 0) return false;
  return ActivityOf(pid).WritesTo(STDOUT_FILENO);
}

bool TimeToSignal(const RunOptions& options, const std::string& out, pid_t pid, int out_fd,
                  std::chrono::steady_clock::time_point start) {
  return (options.signal_after_us < 0 || std::chrono::steady_clock::now() - start >=
                                             std::chrono::microseconds(options.signal_after_us)) &&
         (!options.signal_when_stalled || StalledInWrite(pid, out_fd)) &&
         (options.signal_after_output.empty() ||
          out.find(options.signal_after_output) != std::string::npos) &&
         (options.signal_after_path.empty() ||
          ::access(options.signal_after_path.c_str(), F_OK) == 0);
}

}  // namespace

RunResult RunPolydiv(const RunOptions& options) {
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe");
  if (options.stall_stdout) ::fcntl(out[1], F_SETPIPE_SZ, 4096);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    // A session of its own, without a controlling terminal: a plot's wait
    // with the data on standard input must not read the terminal of whoever
    // runs the tests.
    ::setsid();
    ::dup2(in[0], 0);
    if (options.stdout_to_full) {
      int full = ::open("/dev/full", O_WRONLY);
      ::dup2(full, 1);
    } else {
      ::dup2(out[1], 1);
    }
    ::dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    if (options.no_stdout) ::close(1);
    if (::chdir(options.cwd.c_str()) != 0) ::_exit(126);
    // The transcripts hold the original bytes unless a test asks for another locale.
    ::unsetenv("LC_CTYPE");
    ::unsetenv("LANG");
    ::setenv("LC_ALL", "C", 1);
    for (const auto& [name, value] : options.env) ::setenv(name.c_str(), value.c_str(), 1);
    StartLikeAShell(options);
    if (options.as_nobody && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      ::_exit(126);
    }
    std::vector<char*> argv;
    std::string binary = options.binary.empty() ? POLYDIV_BINARY : options.binary;
    argv.push_back(binary.data());
    std::vector<std::string> args = options.args;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  if (options.close_stdout) {
    ::close(out[0]);
    out[0] = -1;
  }
  ::signal(SIGPIPE, SIG_IGN);

  RunResult result;
  std::size_t written = 0;
  int in_fd = in[1];
  bool input_done = options.input.empty();
  bool signalled = options.signal == 0;
  const auto close_fd = [](int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  };
  if (input_done && (signalled || !options.hold_input)) close_fd(in_fd);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::chrono::steady_clock::time_point signal_time;
  const bool read_stdout_after_signal = !options.never_read_stdout;
  // Without standard output, standard error closing is the program's end.
  while ((out[0] >= 0 && (read_stdout_after_signal || err[0] >= 0)) || err[0] >= 0 ||
         (in_fd >= 0 && !input_done)) {
    if (!signalled && TimeToSignal(options, result.out, pid, out[0], start)) {
      if (options.before_signal) options.before_signal();
      ::kill(pid, options.signal);
      signal_time = std::chrono::steady_clock::now();
      signalled = true;
      if (input_done) close_fd(in_fd);
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      break;
    }
    pollfd fds[3];
    int n = 0;
    if (out[0] >= 0 && ((signalled && read_stdout_after_signal) || !options.stall_stdout)) {
      fds[n++] = {out[0], POLLIN, 0};
    }
    if (err[0] >= 0) fds[n++] = {err[0], POLLIN, 0};
    if (in_fd >= 0 && !input_done) fds[n++] = {in_fd, POLLOUT, 0};
    const int wait_ms = signalled ? 1000 : options.signal_after_us >= 0 ? 0 : 10;
    const int ready = ::poll(fds, static_cast<nfds_t>(n), wait_ms);
    if (ready < 0 && errno != EINTR) break;
    for (int i = 0; i < n && ready > 0; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == in_fd) {
        ssize_t w = ::write(in_fd, options.input.data() + written, options.input.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        if (w < 0 || written == options.input.size()) {
          input_done = true;
          if (w < 0 || signalled || !options.hold_input) close_fd(in_fd);
        }
        continue;
      }
      char buf[65536];
      ssize_t r = ::read(fds[i].fd, buf, sizeof buf);
      int& fd = fds[i].fd == out[0] ? out[0] : err[0];
      if (r <= 0) {
        close_fd(fd);
        continue;
      }
      (&fd == &out[0] ? result.out : result.err).append(buf, static_cast<std::size_t>(r));
      if (&fd == &out[0] && options.close_stdout_after >= 0 &&
          result.out.size() >= static_cast<std::size_t>(options.close_stdout_after)) {
        close_fd(out[0]);
      }
    }
  }
  close_fd(in_fd);
  close_fd(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (signalled && options.signal != 0) {
    result.stop_ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - signal_time)
                                           .count());
  }
  if (out[0] >= 0) {  // what the stalled pipe still holds
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    char buf[65536];
    ssize_t r;
    while ((r = ::read(out[0], buf, sizeof buf)) > 0)
      result.out.append(buf, static_cast<std::size_t>(r));
  }
  close_fd(out[0]);
  result.exit_code = ExitCodeOf(status);
  return result;
}

}  // namespace polydiv::testing
