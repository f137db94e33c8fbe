// PseudoTerminal: the one terminal of the tests. The program under test gets
// the terminal device (fd(), or in a child process its controlling terminal);
// the test plays the person at the keyboard and the terminal itself: it types
// keys, sees what the terminal shows, answers the program's queries and
// resizes the window. A thread of its own takes everything the program writes
// as it comes, so the program never stalls on a terminal nobody reads, and
// every wait for what the terminal shows ends at kWaitDeadline.
#pragma once

#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/test_support.h"

namespace polydiv {

class PseudoTerminal {
 public:
  explicit PseudoTerminal(winsize size = {24, 80, 0, 0});
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // The program's side: the terminal device as the program sees it; -1 once
  // closed.
  int fd() const { return program_fd_; }
  // For a child process just forked: the terminal becomes its controlling
  // terminal and its standard input, output and error. Only calls that are
  // safe after a fork.
  void BecomeControllingTerminal() const;

  // From now on the terminal answers each `query` the program writes with
  // `reply`, as a real terminal answers its queries.
  void Answer(std::string query, std::string reply);
  // Keys typed at the keyboard.
  void Type(std::string_view keys) const;
  // Waits until the program's side has something to read: what was typed has
  // passed the terminal's line discipline.
  ::testing::AssertionResult WaitUntilReadable() const;
  // A new window size; the program's foreground process group gets SIGWINCH.
  void Resize(winsize size) const;
  // The terminal's settings as the program sees them, also once the program's
  // side is closed.
  termios Settings() const;

  // Everything the terminal has shown: the program's output and the echo of
  // what was typed.
  std::string Output() const;
  // Waits until the output from byte `from` on holds `text`, at most for
  // `deadline`.
  ::testing::AssertionResult WaitFor(std::string_view text, std::size_t from = 0,
                                     std::chrono::milliseconds deadline = kWaitDeadline) const;
  // What the terminal has shown since the last call, up to everything that
  // was written to the program's side before this call: a mark written there
  // after it shows when all of that has arrived.
  std::string Shown();
  // Closes the test's own copy of the program's side and waits until nothing
  // holds it any more (the end of the program's output), then returns all the
  // output.
  std::string CloseProgramSide();
  // The terminal goes away: the program's side is hung up, so that a read
  // waiting there ends. Nothing more is shown after it.
  void HangUp();

 private:
  void Read();
  void AnswerQueries();
  void StopReading();

  int terminal_fd_ = -1;  // the master side, where the test plays the terminal
  int program_fd_ = -1;
  int stop_fds_[2] = {-1, -1};  // a byte on this pipe ends the reading thread
  std::thread reader_;

  struct Answering {
    std::string query;
    std::string reply;
    std::size_t next = 0;  // where the next query may start in output_
  };
  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::string output_;
  bool ended_ = false;  // no more output comes: nothing holds the program's side, or a hangup
  std::vector<Answering> answers_;
  std::size_t shown_ = 0;  // how much of output_ Shown has returned
  int marks_ = 0;
};

}  // namespace polydiv
