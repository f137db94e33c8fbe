/*
 * Checks how a stop signal surfaces as an exit code, a broken-off wait or a failed write. Signals
 * are raised in a child because nothing resets pending_signal: in the test process, one signal
 * would make every later CheckInterrupt throw.
 */
#include "platform/interrupt.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/console.h"
#include "tests/support/test_support.h"

namespace polydiv {
namespace {

// The exit code that CheckInterrupt carries out of a child that got signals.
int ExitCodeAfter(std::initializer_list<int> signals) {
  // The failure codes 1 (nothing pending) and 2 (nothing thrown) cannot be mistaken for an
  // expected code, as those are 255 or above 128.
  return RunInChild([&] {
    InstallSignalHandlers();
    for (const int signal_number : signals) raise(signal_number);
    if (!InterruptPending()) return 1;
    try {
      CheckInterrupt();
    } catch (const Interrupted& interrupted) {
      return interrupted.exit_code();
    }
    return 2;
  });
}

TEST(InterruptTest, StopSignalBecomesInterruptedWithItsExitCode) {
  EXPECT_EQ(ExitCodeAfter({SIGINT}), 255);
  EXPECT_EQ(ExitCodeAfter({SIGTERM}), 128 + SIGTERM);
  EXPECT_EQ(ExitCodeAfter({SIGHUP}), 128 + SIGHUP);
  // The first signal decides.
  EXPECT_EQ(ExitCodeAfter({SIGTERM, SIGINT}), 128 + SIGTERM);
}

TEST(InterruptTest, NothingPendingWithoutSignal) {
  EXPECT_EQ(RunInChild([] {
              InstallSignalHandlers();
              CheckInterrupt();
              return InterruptPending() || PendingSignal() != 0 ? 1 : 0;
            }),
            0);
}

TEST(InterruptTest, SignalEndsAWaitWithoutLimitAtOnce) {
  EXPECT_EQ(CtrlCDuring([] {
              // No byte is written here and -1 sets no limit, so the signal has to end the wait.
              Pipe empty;
              WaitReadable(empty.read_fd(), -1);
            }),
            0);
}

TEST(InterruptTest, WaitReadableReportsDataEndAndTimeout) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_FALSE(WaitReadable(fds[0], 0));
  EXPECT_FALSE(WaitReadable(fds[0], 5));
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  EXPECT_TRUE(WaitReadable(fds[0], -1));
  char byte;
  // Takes the byte out, so that the last wait answers for the closed write end and not for
  // leftover data.
  ASSERT_EQ(read(fds[0], &byte, 1), 1);
  close(fds[1]);
  EXPECT_TRUE(WaitReadable(fds[0], -1));
  close(fds[0]);
}

TEST(InterruptTest, WriteToClosedPipeFailsInsteadOfKilling) {
  EXPECT_EQ(RunInChild([] {
              InstallSignalHandlers();
              int fds[2];
              if (pipe(fds) != 0) return 1;
              close(fds[0]);
              // With SIGPIPE at its default action, the child would die in write and never return
              // 0.
              return write(fds[1], "x", 1) == -1 && errno == EPIPE ? 0 : 2;
            }),
            0);
}

}  // namespace
}  // namespace polydiv
