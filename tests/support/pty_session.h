// PtySession: runs the real polydiv binary on the tests' pseudo-terminal, as
// a person at a terminal would: the test types bytes, reads the screen's byte
// stream, and looks at the terminal's settings before and after.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/pseudo_terminal.h"
#include "tests/support/test_support.h"

namespace polydiv::testing {

// Where the program's standard input and output go besides the terminal,
// which stays its controlling terminal and its standard error; which program
// runs, and the window it starts in.
struct PtyStreams {
  // Standard input is a pipe with these bytes, closed after them.
  std::optional<std::string> piped_input;
  // Standard output is a pipe, read as piped_output().
  bool piped_output = false;
  std::string binary = POLYDIV_BINARY;
  winsize window = {24, 80, 0, 0};
};

class PtySession {
 public:
  // Runs `streams.binary`, polydiv unless told.
  PtySession(std::vector<std::string> args, const std::string& cwd,
             const std::vector<std::pair<std::string, std::string>>& env = {},
             const PtyStreams& streams = {});
  // Kills the program where it still runs.
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void Type(const std::string& bytes) { terminal_.Type(bytes); }
  // The terminal answers each `query` the program writes from now on with `reply`.
  void Answer(std::string query, std::string reply) {
    terminal_.Answer(std::move(query), std::move(reply));
  }
  // Types `keys` and waits until the program has read them all and waits
  // for more input, as a person who types the next key only then.
  ::testing::AssertionResult TypeAndWaitUntilTaken(const std::string& keys);
  // Waits until `text` has appeared in the output from byte `from` on; fails
  // as soon as the program has ended without it.
  ::testing::AssertionResult WaitFor(const std::string& text, std::size_t from = 0);
  // Waits until the program sleeps waiting for input: for a key, a line, or
  // the Enter that closes a plot.
  ::testing::AssertionResult WaitUntilWaitingForInput() const;
  // Waits until the program sleeps in a write to the terminal.
  ::testing::AssertionResult WaitUntilStalledInWrite() const;
  // Waits for the program to end and returns its exit code (128 + signal),
  // or -1 when it has not ended by `deadline`. Once it has ended, the output
  // is complete.
  int Wait(std::chrono::milliseconds deadline = kWaitDeadline);
  void Signal(int signal_number);
  // The terminal takes no more output, as after Ctrl-S (at once, where the
  // typed Ctrl-S would reach the line discipline some time later).
  void StopOutput();
  // Gives the terminal a new window size; the program gets SIGWINCH.
  void Resize(unsigned short rows, unsigned short columns, unsigned short width = 0,
              unsigned short height = 0);

  std::string output() const { return terminal_.Output(); }
  // Standard output where it is a pipe; whole once the program has ended.
  std::string piped_output() const;
  // The terminal's settings now, and as they were before the program started.
  termios Settings() const { return terminal_.Settings(); }
  const termios& InitialSettings() const { return initial_; }

 private:
  void ReadPipedOutput(int fd);

  PseudoTerminal terminal_;
  pid_t pid_ = -1;
  termios initial_{};
  // The pipe of standard output, read by its own thread so that the program
  // never stalls on it.
  std::thread piped_reader_;
  mutable std::mutex piped_mutex_;
  std::string piped_output_;
};

}  // namespace polydiv::testing
