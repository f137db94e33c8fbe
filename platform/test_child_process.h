// Test steps in a forked child process, for steps that change the process for
// good (a stop signal stays pending) or that must survive a signal. The
// child's exit code comes back; a child killed by a signal gives 128 + its
// number, an exception that escapes the step 98. A child that hangs is
// killed after a minute (SIGALRM), so that it never outlives the test.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace polydiv {

inline pid_t StartChild(const std::function<int()>& step) {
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

inline int WaitForChild(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline int RunInChild(const std::function<int()>& step) { return WaitForChild(StartChild(step)); }

}  // namespace polydiv
