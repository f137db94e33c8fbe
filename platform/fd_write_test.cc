/*
 * Runs WriteAll against real pipes: a full non-blocking one, one whose read end is closed, and one
 * written after a stop signal under each StopRule. The tests that install handlers do so inside
 * RunInChild, because signal handling and a pending stop belong to the whole process. Their
 * lambdas return 0 for success and a different number for each way to fail.
 */
#include "platform/fd_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>

#include "platform/interrupt.h"
#include "tests/support/test_support.h"

namespace polydiv {
namespace {

// Ends early at end of file or on a read error, since both give a count of 0 or less. It reads
// whole blocks, so the result can exceed size: for 5000, two full reads return 8192 bytes.
std::string ReadUpTo(int fd, std::size_t size) {
  std::string bytes;
  char block[4096];
  while (bytes.size() < size) {
    const ssize_t count = read(fd, block, sizeof block);
    if (count <= 0) break;
    bytes.append(block, static_cast<std::size_t>(count));
  }
  return bytes;
}

TEST(FdWriteTest, AFullNonBlockingPipeIsWaitedForUntilEveryByteIsOut) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_NONBLOCK), 0);
  // One MiB is more than a Linux pipe holds by default (64 KiB), so the writer must meet a full
  // pipe.
  const std::string bytes(1 << 20, 'x');
  std::string read_back;
  std::thread reader([&] {
    // pipe2 made both ends non-blocking. The read end must block again, or an empty pipe would
    // give -1 and end ReadUpTo too soon; the write end keeps its flag.
    fcntl(fds[0], F_SETFL, 0);
    read_back = ReadUpTo(fds[0], bytes.size());
  });
  const WriteOutcome outcome = WriteAll(fds[1], bytes, StopRule::kIgnore);
  reader.join();
  EXPECT_TRUE(outcome.complete());
  EXPECT_EQ(outcome.written, bytes.size());
  EXPECT_EQ(read_back, bytes);
  close(fds[0]);
  close(fds[1]);
}

TEST(FdWriteTest, AClosedPipeFails) {
  EXPECT_EQ(RunInChild([] {
              InstallSignalHandlers();  // SIGPIPE ignored
              int fds[2];
              if (pipe(fds) != 0) return 1;
              close(fds[0]);
              const WriteOutcome outcome = WriteAll(fds[1], "bytes", StopRule::kIgnore);
              return outcome.end == WriteOutcome::End::kFailed && outcome.written == 0 ? 0 : 2;
            }),
            0);
}

// After a stop signal, each rule decides whether a write still goes out: at
// once and after the grace time.
TEST(FdWriteTest, EachRuleDecidesWhatAStopSignalEnds) {
  struct Case {
    StopRule rule;
    bool written_at_once;
    bool written_after_grace;
  };
  const Case cases[] = {
      {.rule = StopRule::kIgnore, .written_at_once = true, .written_after_grace = true},
      {.rule = StopRule::kStopAtOnce, .written_at_once = false, .written_after_grace = false},
      {.rule = StopRule::kStopAfterGrace, .written_at_once = true, .written_after_grace = false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        RunInChild([&c] {
          InstallSignalHandlers();
          std::raise(SIGTERM);
          int fds[2];
          if (pipe(fds) != 0) return 1;
          // Two bytes fit into the empty pipe, so the rule decides the outcome, not a lack of
          // room.
          const bool at_once = WriteAll(fds[1], "ab", c.rule).complete();
          // The stop's timer cuts every sleep short.
          while (!StopGraceOver()) usleep(10000);
          const WriteOutcome later = WriteAll(fds[1], "cd", c.rule);
          const bool after_grace = later.complete();
          if (!after_grace && (later.end != WriteOutcome::End::kStopped || later.written != 0))
            return 2;
          // Distinct bits show which half was wrong: 4 for the first write, 8 for the later one,
          // 12 for both.
          return (at_once == c.written_at_once ? 0 : 4) +
                 (after_grace == c.written_after_grace ? 0 : 8);
        }),
        0)
        << static_cast<int>(c.rule);
  }
}

}  // namespace
}  // namespace polydiv
