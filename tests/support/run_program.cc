#include "tests/support/run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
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
#include <string>
#include <vector>

namespace polydiv::testing {

namespace {

// In the child, before exec: what a shell would give the program, with the
// limits and the ignored signals of the options.
void StartLikeAShell(const RunOptions& options) {
  StartWithDefaultSignals();
  for (const int signal_number : options.ignored_signals) ::signal(signal_number, SIG_IGN);
  if (options.file_size_limit >= 0) {
    const rlimit limit = {static_cast<rlim_t>(options.file_size_limit),
                          static_cast<rlim_t>(options.file_size_limit)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (options.address_space_limit >= 0) {
    const rlimit limit = {static_cast<rlim_t>(options.address_space_limit),
                          static_cast<rlim_t>(options.address_space_limit)};
    ::setrlimit(RLIMIT_AS, &limit);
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

// In the child: the pipes as the standard streams, the working directory,
// the environment and the user of the options, then the program.
[[noreturn]] void ExecProgram(const RunOptions& options, const int (&in)[2], const int (&out)[2],
                              const int (&err)[2]) {
  // A session of its own, without a controlling terminal: a plot's wait
  // with the data on standard input must not read the terminal of whoever
  // runs the tests.
  ::setsid();
  ::dup2(in[0], 0);
  if (options.stdout_to_full || !options.stdout_file.empty()) {
    const int file = options.stdout_to_full
                         ? ::open("/dev/full", O_WRONLY)
                         : ::open(options.stdout_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(file, 1);
  } else {
    ::dup2(out[1], 1);
  }
  ::dup2(err[1], 2);
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
    if (fd >= 0) ::close(fd);
  }
  if (options.no_stdout) ::close(1);
  if (::chdir(options.cwd.c_str()) != 0) ::_exit(126);
  // The transcripts hold the code page's own bytes unless a test asks for another locale.
  ::unsetenv("LC_CTYPE");
  ::unsetenv("LANG");
  ::setenv("LC_ALL", "C", 1);
  for (const auto& [name, value] : options.env) ::setenv(name.c_str(), value.c_str(), 1);
  StartLikeAShell(options);
  std::vector<char*> argv;
  std::string binary = options.binary.empty() ? POLYDIV_BINARY : options.binary;
  argv.push_back(binary.data());
  std::vector<std::string> args = options.args;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (options.as_nobody && ::geteuid() == 0) {
    // The binary is opened while still root: the tree it was built in may be
    // closed to other users (a checkout in a 0700 directory), the binary is not.
    const int program = ::open(binary.c_str(), O_RDONLY | O_CLOEXEC);
    if (program < 0 || ::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 ||
        ::setuid(65534) != 0) {
      ::_exit(126);
    }
    ::fexecve(program, argv.data(), environ);
    ::_exit(127);
  }
  ::execv(binary.c_str(), argv.data());
  ::_exit(127);
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// The parent's side of a run: it feeds standard input, collects standard
// output and standard error, and sends the signal once its moment has come.
class Session {
 public:
  Session(const RunOptions& options, pid_t pid, int in, int out, int err,
          std::chrono::steady_clock::time_point start)
      : options_(options),
        pid_(pid),
        in_(in),
        out_(out),
        err_(err),
        start_(start),
        input_done_(options.input.empty()),
        signalled_(options.signal == 0) {
    if (options_.close_stdout) CloseFd(out_);
    if (input_done_ && (signalled_ || !options_.hold_input)) CloseFd(in_);
  }
  ~Session() {
    CloseFd(in_);
    CloseFd(out_);
    CloseFd(err_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  RunResult Finish() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Open()) {
      SignalWhenDue();
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid_, SIGKILL);
        break;
      }
      if (!PollOnce()) break;
    }
    CloseFd(in_);
    CloseFd(err_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    if (signalled_ && options_.signal != 0) {
      result_.stop_ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - signal_time_)
                                              .count());
    }
    DrainStalledOutput();
    result_.exit_code = ExitCodeOf(status);
    return result_;
  }

 private:
  bool ReadsOutputAfterSignal() const { return !options_.never_read_stdout; }

  // Without standard output, standard error closing is the program's end.
  bool Open() const {
    return (out_ >= 0 && ReadsOutputAfterSignal()) || err_ >= 0 || (in_ >= 0 && !input_done_);
  }

  void SignalWhenDue() {
    if (signalled_ || !TimeToSignal(options_, result_.out, pid_, out_, start_)) return;
    if (options_.before_signal) options_.before_signal();
    ::kill(pid_, options_.signal);
    signal_time_ = std::chrono::steady_clock::now();
    signalled_ = true;
    if (input_done_) CloseFd(in_);
  }

  // One wait for the streams, and what they are ready for; false when the
  // wait failed.
  bool PollOnce() {
    pollfd fds[3];
    int n = 0;
    if (out_ >= 0 && ((signalled_ && ReadsOutputAfterSignal()) || !options_.stall_stdout)) {
      fds[n++] = {out_, POLLIN, 0};
    }
    if (err_ >= 0) fds[n++] = {err_, POLLIN, 0};
    if (in_ >= 0 && !input_done_) fds[n++] = {in_, POLLOUT, 0};
    const int wait_ms = signalled_ ? 1000 : options_.signal_after_us >= 0 ? 0 : 10;
    const int ready = ::poll(fds, static_cast<nfds_t>(n), wait_ms);
    if (ready < 0 && errno != EINTR) return false;
    for (int i = 0; i < n && ready > 0; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == in_) {
        Feed();
      } else if (fds[i].fd == out_) {
        Take(out_, result_.out);
        if (out_ >= 0 && options_.close_stdout_after >= 0 &&
            result_.out.size() >= static_cast<std::size_t>(options_.close_stdout_after)) {
          CloseFd(out_);
        }
      } else {
        Take(err_, result_.err);
      }
    }
    return true;
  }

  void Feed() {
    const std::string& input = options_.input;
    const ssize_t w = ::write(in_, input.data() + written_, input.size() - written_);
    if (w > 0) written_ += static_cast<std::size_t>(w);
    if (w < 0 || written_ == input.size()) {
      input_done_ = true;
      if (w < 0 || signalled_ || !options_.hold_input) CloseFd(in_);
    }
  }

  // What `fd` has, into `bytes`; at its end it is closed.
  static void Take(int& fd, std::string& bytes) {
    char buffer[65536];
    const ssize_t r = ::read(fd, buffer, sizeof buffer);
    if (r <= 0) {
      CloseFd(fd);
      return;
    }
    bytes.append(buffer, static_cast<std::size_t>(r));
  }

  // What the stalled standard output pipe still holds.
  void DrainStalledOutput() {
    if (out_ < 0) return;
    ::fcntl(out_, F_SETFL, O_NONBLOCK);
    char buffer[65536];
    ssize_t r = 0;
    while ((r = ::read(out_, buffer, sizeof buffer)) > 0) {
      result_.out.append(buffer, static_cast<std::size_t>(r));
    }
    CloseFd(out_);
  }

  const RunOptions& options_;
  pid_t pid_;
  int in_;
  int out_;
  int err_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point signal_time_;
  std::size_t written_ = 0;
  bool input_done_;
  bool signalled_;
  RunResult result_;
};

}  // namespace

RunResult RunPolydiv(const RunOptions& options) {
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe");
  if (options.stall_stdout) ::fcntl(out[1], F_SETPIPE_SZ, 4096);
  // Closed before the program starts, so that its first write surely fails.
  if (options.close_stdout) {
    ::close(out[0]);
    out[0] = -1;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) ExecProgram(options, in, out, err);
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  ::signal(SIGPIPE, SIG_IGN);
  Session session(options, pid, in[1], out[0], err[0], start);
  return session.Finish();
}

int SweepAddressSpace(long high, const std::function<RunResult(long)>& run,
                      const std::function<bool(const RunResult&)>& not_started,
                      const std::function<void(long, const RunResult&)>& check) {
  constexpr long kStep = 64 * 1024;
  long low = 1 << 20;
  const RunResult first = run(high);
  EXPECT_EQ(first.exit_code, 0) << "at the highest limit " << high << "\n" << first.err;
  if (first.exit_code != 0) return 0;
  while (high - low > kStep) {
    const long middle = (low + high) / 2;
    (run(middle).exit_code == 0 ? high : low) = middle;
  }
  int failed = 0;
  for (long limit = high; limit > low - (4L << 20); limit -= kStep) {
    const RunResult r = run(limit);
    if (not_started(r)) break;
    check(limit, r);
    failed += r.exit_code != 0;
  }
  return failed;
}

}  // namespace polydiv::testing
