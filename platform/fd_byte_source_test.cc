/*
 * Runs FdByteSource against real descriptors: a temporary file, a directory, pipes and a pseudo
 * terminal. The cases cover reading across blocks, the error raised by a failed read, and when a
 * read has to wait or has met the end.
 */
#include "platform/fd_byte_source.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "common/runtime_error.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/test_support.h"

namespace polydiv {
namespace {

// Collects bytes up to the end of input; the byte stays an int until it has been compared with
// kEnd.
std::string ReadAll(ByteSource& source) {
  std::string bytes;
  for (int byte = source.Get(); byte != ByteSource::kEnd; byte = source.Get()) {
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

TEST(FdByteSourceTest, StreamsEveryByteOfAFileLargerThanABlock) {
  std::string content;
  // 3 * 65536 + 17 = 196625 bytes, so at least four reads are needed and the size is no multiple
  // of a block.
  for (std::size_t i = 0; i < 3 * FdByteSource::kBlockSize + 17; ++i) {
    // 7 is odd, so the pattern runs through all 256 byte values, 0 and 255 included.
    content += static_cast<char>(i * 7 % 256);
  }
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fwrite(content.data(), 1, content.size(), file), content.size());
  ASSERT_EQ(std::fflush(file), 0);
  // The source reads from the descriptor's own offset, which the writing left at the end of the
  // file.
  std::rewind(file);
  FdByteSource source(fileno(file));
  EXPECT_EQ(ReadAll(source), content);
  EXPECT_EQ(source.Peek(), ByteSource::kEnd);
  std::fclose(file);
}

TEST(FdByteSourceTest, ReadErrorIsRuntimeError100AtTheCurrentOperation) {
  // A directory can be opened for reading, but read(2) on it fails, which gives a dependable read
  // error.
  const int directory = open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  FdByteSource source(directory);
  ErrorLocation location("Hentdata");
  try {
    source.Get();
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.line(), "Runtime error 100 at Hentdata.");
  }
  close(directory);
}

TEST(FdByteSourceTest, WaitForByteCountsTheBufferAndTheEnd) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  FdByteSource source(fds[0]);
  // The write end is open and nothing has been written, so this is neither a byte nor the end.
  EXPECT_FALSE(source.WaitForByte(0));
  ASSERT_EQ(write(fds[1], "ab", 2), 2);
  EXPECT_EQ(source.Get(), 'a');
  // "b" is in the buffer, the pipe is empty.
  EXPECT_TRUE(source.WaitForByte(0));
  EXPECT_EQ(source.Get(), 'b');
  EXPECT_FALSE(source.WaitForByte(0));
  // With the last write end closed, the empty pipe reports its end, and that counts as ready.
  close(fds[1]);
  EXPECT_TRUE(source.WaitForByte(0));
  EXPECT_EQ(source.Get(), ByteSource::kEnd);
  close(fds[0]);
}

TEST(FdByteSourceTest, EndOfInputOnATerminalStaysTheEnd) {
  PseudoTerminal terminal;
  // Ctrl-D, then a line that a further read would return.
  terminal.Type("\x04more\n");
  ASSERT_TRUE(terminal.WaitUntilReadable());
  FdByteSource source(terminal.fd());
  EXPECT_EQ(source.Get(), ByteSource::kEnd);
  // Without the remembered end, this Get would read on and return the 'm' of the typed line.
  EXPECT_EQ(source.Get(), ByteSource::kEnd);
}

// Supplies the byte that its own wait is for, so that the test sees when a
// read had to wait.
class CountingSource : public FdByteSource {
 public:
  CountingSource(int read_fd, int write_fd) : FdByteSource(read_fd), write_fd_(write_fd) {}
  int waits = 0;

 protected:
  void BeforeWait() override {
    ++waits;
    // The byte has to go in here, since Refill next waits without a time limit and nobody else
    // writes to the pipe.
    if (write(write_fd_, "w", 1) != 1) ADD_FAILURE() << "write";
  }

 private:
  int write_fd_;
};

TEST(FdByteSourceTest, BeforeWaitRunsOnlyWhenNoInputIsThere) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "a", 1), 1);
  CountingSource source(fds[0], fds[1]);
  EXPECT_EQ(source.Get(), 'a');
  EXPECT_EQ(source.waits, 0);
  // The first read took the only byte, so this one finds the pipe empty, calls BeforeWait once and
  // gets the byte written there.
  EXPECT_EQ(source.Get(), 'w');
  EXPECT_EQ(source.waits, 1);
  close(fds[0]);
  close(fds[1]);
}

TEST(FdByteSourceTest, CtrlCWhileWaitingForInputIsInterrupted) {
  EXPECT_EQ(CtrlCDuring([] {
              // Nothing is written to this pipe, so Get stays in its wait until the signal ends
              // it.
              Pipe empty;
              FdByteSource source(empty.read_fd());
              source.Get();
            }),
            0);
}

}  // namespace
}  // namespace polydiv
