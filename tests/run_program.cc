/*
 * Runs the program under test as a child process, with its standard streams on pipes, and gives
 * tests the scratch directories and files around such a run. A run forks, sets up the child's
 * streams, directory and environment, then feeds input and collects both outputs in one poll loop
 * until the pipes close. Only then is the child reaped and its end turned into an exit code.
 */
#include "tests/run_program.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace polydiv::testing {

RunResult RunPolydiv(const RunOptions& options) {
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe");
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    if (options.stdout_to_full) {
      int full = ::open("/dev/full", O_WRONLY);
      ::dup2(full, 1);
    } else {
      ::dup2(out[1], 1);
    }
    ::dup2(err[1], 2);
    // The child must drop its own copy of the write end of its input pipe, or it would never see
    // end of file there.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    if (options.no_stdout) ::close(1);
    // 126 means the directory could not be entered, 127 below that the binary could not be
    // started.
    if (::chdir(options.cwd.c_str()) != 0) ::_exit(126);
    for (const auto& [name, value] : options.env) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    std::string binary = POLYDIV_BINARY;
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
  if (options.input.empty()) {
    ::close(in_fd);
    in_fd = -1;
  }
  // A descriptor of -1 is finished. Both outputs are drained side by side, as a child stuck on a
  // full error pipe would never end its output.
  while (out[0] >= 0 || err[0] >= 0 || in_fd >= 0) {
    pollfd fds[3];
    int n = 0;
    if (out[0] >= 0) fds[n++] = {out[0], POLLIN, 0};
    if (err[0] >= 0) fds[n++] = {err[0], POLLIN, 0};
    if (in_fd >= 0) fds[n++] = {in_fd, POLLOUT, 0};
    if (::poll(fds, static_cast<nfds_t>(n), 60000) <= 0) break;
    for (int i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == in_fd) {
        ssize_t w = ::write(in_fd, options.input.data() + written, options.input.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        // A failed write drops the rest of the input; closing gives the child its end of file.
        if (w < 0 || written == options.input.size()) {
          ::close(in_fd);
          in_fd = -1;
        }
        continue;
      }
      char buf[65536];
      ssize_t r = ::read(fds[i].fd, buf, sizeof buf);
      if (r <= 0) {
        ::close(fds[i].fd);
        (fds[i].fd == out[0] ? out[0] : err[0]) = -1;
      } else {
        (fds[i].fd == out[0] ? result.out : result.err).append(buf, static_cast<std::size_t>(r));
      }
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Death by a signal becomes 128 plus its number: SIGABRT, 6, gives 134.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

TempDir::TempDir() {
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/polydiv-e2e-XXXXXX";
  path_ = ::mkdtemp(pattern);
}

TempDir::~TempDir() {
  // Permissions come back first, since rm cannot empty a directory it may not write to.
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

}  // namespace polydiv::testing
