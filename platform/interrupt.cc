/*
 * Turns asynchronous stop signals into state that ordinary code checks. OnStopSignal records the
 * first signal, its time and the terminal's echo setting, starts a repeating timer and writes to a
 * wake pipe. CheckInterrupt later throws from normal code, and WaitReadable polls the wake pipe
 * beside its own descriptor. All of this is process-wide, and InstallSignalHandlers has to run
 * before a signal can be noted.
 */
#include "platform/interrupt.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>

#include "common/runtime_error.h"

namespace polydiv {
namespace {

volatile std::sig_atomic_t pending_signal = 0;
volatile std::sig_atomic_t echoed = 0;
volatile std::sig_atomic_t echo_fd = -1;
// A byte goes into this pipe for every stop signal, so that a wait that starts
// just after the signal still wakes up (the flag alone would be missed there).
volatile std::sig_atomic_t wake_write_fd = -1;
int wake_read_fd = -1;
// When the first stop signal arrived; written once, before pending_signal.
struct timespec stop_time = {};

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void OnStopSignal(int signal_number) {
  // The handler may run between a failed call and the caller's look at errno, so its own calls
  // must not change the value.
  const int saved_errno = errno;
  if (pending_signal == 0) {
    const int fd = echo_fd;
    struct termios settings;
    echoed = fd >= 0 && tcgetattr(fd, &settings) == 0 && (settings.c_lflag & ECHO) != 0 &&
             (settings.c_lflag & ECHOCTL) != 0;
    clock_gettime(CLOCK_MONOTONIC, &stop_time);
    pending_signal = signal_number;
    const long tick_us = kStopTickMs * 1000L;
    const struct itimerval ticks = {{0, tick_us}, {0, tick_us}};
    setitimer(ITIMER_REAL, &ticks, nullptr);
  }
  if (wake_write_fd >= 0) {
    // The pipe is non-blocking, so a full one drops the byte instead of hanging the handler; the
    // bytes already in it still wake a poll.
    [[maybe_unused]] const ssize_t written = write(wake_write_fd, "!", 1);
  }
  errno = saved_errno;
}

// The timer's tick only interrupts the blocked call.
void OnStopTick(int) {}

// Relies on O_NONBLOCK: once the pipe is empty, read returns -1 and the loop ends.
void DrainWakePipe() {
  char bytes[64];
  while (read(wake_read_fd, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

void InstallSignalHandlers() {
  if (wake_read_fd < 0) {
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
      wake_read_fd = fds[0];
      wake_write_fd = fds[1];
    }
  }
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Each stop signal blocks the others while the handler runs, so a second one cannot slip in
  // between the test of pending_signal and its setting.
  for (const int signal_number : kStopSignals) sigaddset(&action.sa_mask, signal_number);
  action.sa_flags = 0;
  for (const int signal_number : kStopSignals) {
    struct sigaction inherited = {};
    sigaction(signal_number, nullptr, &inherited);
    if (inherited.sa_handler != SIG_IGN) sigaction(signal_number, &action, nullptr);
  }

  struct sigaction tick = {};
  // An empty handler, not SIG_IGN: an ignored signal would not interrupt a blocked call, and the
  // default action would end the process.
  tick.sa_handler = OnStopTick;
  sigemptyset(&tick.sa_mask);
  tick.sa_flags = 0;
  sigaction(SIGALRM, &tick, nullptr);

  IgnoreWriteSignals();
}

void IgnoreWriteSignals() {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

void EndStopTicks() {
  const struct itimerval off = {};
  setitimer(ITIMER_REAL, &off, nullptr);
}

bool InterruptPending() { return pending_signal != 0; }

bool StopGraceOver() {
  if (pending_signal == 0) return false;
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The nanosecond part may be negative and still adds up: from 10.9 s to 11.1 s gives 1000 - 800
  // = 200 ms, still within the grace of 250.
  const long long elapsed_ms =
      (now.tv_sec - stop_time.tv_sec) * 1000LL + (now.tv_nsec - stop_time.tv_nsec) / 1'000'000;
  return elapsed_ms >= kStopGraceMs;
}

int PendingSignal() { return pending_signal; }

int InterruptExitCode(int signal_number) {
  return signal_number == SIGINT ? kExitInterrupt : kExitSignalBase + signal_number;
}

void CheckInterrupt() {
  const int signal_number = pending_signal;
  if (signal_number != 0) throw Interrupted(InterruptExitCode(signal_number));
}

void WatchTerminalEcho(int fd) { echo_fd = fd; }

bool InterruptEchoed() { return pending_signal == SIGINT && echoed != 0; }

bool WaitReadable(int fd, int timeout_ms) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    CheckInterrupt();
    int wait_ms = timeout_ms;
    if (timeout_ms > 0) {
      // Rounded up, so that 0.4 ms left waits 1 ms; rounded down, poll would get 0 and time out
      // before the deadline.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      wait_ms = left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }
    // poll skips a negative descriptor, so this also works while no wake pipe exists.
    struct pollfd fds[2] = {{fd, POLLIN, 0}, {wake_read_fd, POLLIN, 0}};
    const int ready = poll(fds, 2, wait_ms);
    if (ready < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      RaiseRuntimeError(kReadError);
    }
    // Any event counts, including POLLHUP and POLLERR, so the caller's read then meets the end or
    // the error.
    if (fds[0].revents != 0) return true;
    if (ready == 0) return false;
    // Only the wake pipe: the loop's check throws, unless the byte is left
    // over from a signal that is no longer pending.
    if (!InterruptPending()) DrainWakePipe();
  }
}

}  // namespace polydiv
