/*
 * Writes a buffer in a loop that asks the caller's stop rule before each write(2). The outcome
 * counts the bytes the descriptor took, so it also holds after a stop or a failure partway.
 */
#include "platform/fd_write.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/interrupt.h"

namespace polydiv {
namespace {

bool StopsNow(StopRule rule) {
  switch (rule) {
    case StopRule::kIgnore:
      return false;
    case StopRule::kStopAtOnce:
      return InterruptPending();
    case StopRule::kStopAfterGrace:
      return StopGraceOver();
  }
  return false;
}

}  // namespace

WriteOutcome WriteAll(int fd, std::string_view bytes, StopRule rule) noexcept {
  WriteOutcome outcome;
  // Empty input is complete at once, without a look at the rule or a system call.
  while (outcome.written < bytes.size()) {
    if (StopsNow(rule)) {
      outcome.end = WriteOutcome::End::kStopped;
      return outcome;
    }
    const ssize_t count = write(fd, bytes.data() + outcome.written, bytes.size() - outcome.written);
    if (count > 0) {
      outcome.written += static_cast<std::size_t>(count);
      continue;
    }
    // Going back to the top looks at the rule again, so a signal that interrupted the write can
    // end it there.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && errno == EAGAIN) {
      // The timer of a stop signal ends this wait too, so the rule is
      // looked at again.
      struct pollfd writable = {fd, POLLOUT, 0};
      poll(&writable, 1, -1);
      continue;
    }
    outcome.end = WriteOutcome::End::kFailed;
    return outcome;
  }
  return outcome;
}

}  // namespace polydiv
