/*
 * Holds both ends of a pseudo-terminal pair and lets a thread, running Read, collect what arrives
 * at the master end. The thread appends to output_, answers queries and wakes the waiting methods,
 * all under mutex_, which also guards answers_, ended_ and shown_. Waits sleep on arrived_ until
 * their text is there or ended_ is set. The thread uses terminal_fd_ without the lock, so it must
 * be stopped before that descriptor is closed.
 */
#include "tests/support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <utility>

#include "tests/support/test_support.h"

namespace polydiv {
namespace {

// Bytes as a test's message shows them: control bytes and bytes from 0x7F
// escaped, so no terminal command reaches the screen of whoever reads it.
std::string Escaped(std::string_view bytes) {
  std::string shown;
  char escape[8];
  for (const char c : bytes) {
    // As a negative char, a byte such as 0xC3 would be printed as FFFFFFC3.
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too, so that a shown \x1B can only mean the escape byte.
    if (byte >= 0x20 && byte < 0x7F && c != '\\') {
      shown += c;
    } else {
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      shown += escape;
    }
  }
  return shown;
}

}  // namespace

PseudoTerminal::PseudoTerminal(winsize size) {
  if (openpty(&terminal_fd_, &program_fd_, nullptr, nullptr, &size) != 0) {
    ADD_FAILURE() << "openpty";
    // No thread is started, and StopReading then has nothing to do.
    return;
  }
  if (pipe2(stop_fds_, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe";
  reader_ = std::thread([this] { Read(); });
}

PseudoTerminal::~PseudoTerminal() {
  StopReading();
  for (const int fd : {program_fd_, terminal_fd_, stop_fds_[0], stop_fds_[1]}) {
    if (fd >= 0) close(fd);
  }
}

void PseudoTerminal::BecomeControllingTerminal() const {
  // Only a session leader without a controlling terminal can acquire one, so setsid must come
  // before TIOCSCTTY.
  setsid();
  ioctl(program_fd_, TIOCSCTTY, 0);
  for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    dup2(program_fd_, standard);
  }
  for (const int fd : {program_fd_, terminal_fd_, stop_fds_[0], stop_fds_[1]}) {
    // Descriptors 0 to 2 are the terminal by now and must stay open. The master has to go: a child
    // holding it would keep the terminal alive after HangUp.
    if (fd > STDERR_FILENO) close(fd);
  }
}

void PseudoTerminal::Answer(std::string query, std::string reply) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // The search starts at the present end of the output, so a query shown earlier gets no answer.
  answers_.push_back({std::move(query), std::move(reply), output_.size()});
  AnswerQueries();
}

void PseudoTerminal::Type(std::string_view keys) const {
  while (!keys.empty()) {
    const ssize_t count = write(terminal_fd_, keys.data(), keys.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      ADD_FAILURE() << "the terminal takes no keys";
      return;
    }
    keys.remove_prefix(static_cast<std::size_t>(count));
  }
}

::testing::AssertionResult PseudoTerminal::WaitUntilReadable() const {
  // Polling takes nothing away, so the keys stay there for the program. In line mode they count as
  // readable only once the line is complete.
  pollfd readable = {program_fd_, POLLIN, 0};
  const auto deadline = std::chrono::duration_cast<std::chrono::milliseconds>(kWaitDeadline);
  if (poll(&readable, 1, static_cast<int>(deadline.count())) == 1) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the keys typed did not reach the program's side";
}

void PseudoTerminal::Resize(winsize size) const { ioctl(terminal_fd_, TIOCSWINSZ, &size); }

termios PseudoTerminal::Settings() const {
  // On the terminal's side of a pair these are the program's side's settings.
  termios settings{};
  tcgetattr(terminal_fd_, &settings);
  return settings;
}

std::string PseudoTerminal::Output() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return output_;
}

::testing::AssertionResult PseudoTerminal::WaitFor(std::string_view text, std::size_t from,
                                                   std::chrono::milliseconds deadline) const {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto found = [&] {
    return output_.size() >= from && output_.find(text, from) != std::string::npos;
  };
  // The wait also succeeds when the output ends, so found() decides again. With a deadline of 0
  // this is a single look at what has already come.
  if (arrived_.wait_for(lock, deadline, [&] { return found() || ended_; }) && found()) {
    return ::testing::AssertionSuccess();
  }
  // The end of what came, which is where the awaited text was due.
  const std::size_t tail = output_.size() > 400 ? output_.size() - 400 : 0;
  return ::testing::AssertionFailure()
         << "the terminal did not show \"" << Escaped(text) << "\" "
         << (ended_ ? "before the program's output ended" : "within the deadline") << "; of its "
         << output_.size() << " bytes, the last were: \"" << Escaped(output_.substr(tail)) << "\"";
}

// The terminal keeps the order of what is written to it, so once the mark has arrived, everything
// written before it has too. The mark's number tells it from earlier ones.
std::string PseudoTerminal::Shown() {
  const std::string mark = "<shown " + std::to_string(++marks_) + ">";
  if (write(program_fd_, mark.data(), mark.size()) != static_cast<ssize_t>(mark.size())) {
    ADD_FAILURE() << "the program's side takes no output";
    return "";
  }
  std::size_t from = 0;
  {
    // The lock is released before WaitFor, which takes the same mutex itself.
    const std::lock_guard<std::mutex> lock(mutex_);
    from = shown_;
  }
  EXPECT_TRUE(WaitFor(mark, from));
  const std::lock_guard<std::mutex> lock(mutex_);
  const std::size_t at = output_.find(mark, from);
  if (at == std::string::npos) return output_.substr(from);
  // The mark is no output of the program, so it is cut out again and Output never keeps it.
  output_.erase(at, mark.size());
  for (Answering& answer : answers_) {
    // Positions after the mark move back with the text, but not past its start. With a 9-byte mark
    // at 100, 120 becomes 111 and 105 becomes 100.
    if (answer.next > at) answer.next -= std::min(answer.next - at, mark.size());
  }
  shown_ = at;
  return output_.substr(from, at - from);
}

// The reading thread meets the end only when every copy of the program's side is closed, so the
// test's own goes first. A second call finds it closed and returns the same output at once.
std::string PseudoTerminal::CloseProgramSide() {
  if (program_fd_ >= 0) close(program_fd_);
  program_fd_ = -1;
  std::unique_lock<std::mutex> lock(mutex_);
  if (!arrived_.wait_for(lock, kWaitDeadline, [&] { return ended_; })) {
    ADD_FAILURE() << "another process still holds the program's side of the terminal";
  }
  return output_;
}

void PseudoTerminal::HangUp() {
  // Also sets ended_, so later waits return without using up their deadline.
  StopReading();
  if (terminal_fd_ >= 0) close(terminal_fd_);
  terminal_fd_ = -1;
}

void PseudoTerminal::Read() {
  char bytes[65536];
  for (;;) {
    pollfd ready[2] = {{terminal_fd_, POLLIN, 0}, {stop_fds_[0], POLLIN, 0}};
    if (poll(ready, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Checked before reading: once a stop is asked for, bytes still waiting in the terminal are
    // left there.
    if (ready[1].revents != 0) break;
    const ssize_t count = read(terminal_fd_, bytes, sizeof bytes);
    if (count < 0 && errno == EINTR) continue;
    // EIO once no process holds the program's side any more.
    if (count <= 0) break;
    // Taken only after read returns, so a silent terminal does not block the test's calls.
    const std::lock_guard<std::mutex> lock(mutex_);
    output_.append(bytes, static_cast<std::size_t>(count));
    AnswerQueries();
    arrived_.notify_all();
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  // Set on every way out of the loop, whether end of output, error or stop; otherwise waiters
  // would sleep until their deadline.
  ended_ = true;
  arrived_.notify_all();
}

// Called with mutex_ held. Each entry remembers where to search on, so no query is answered twice.
void PseudoTerminal::AnswerQueries() {
  for (Answering& answer : answers_) {
    for (std::size_t at; (at = output_.find(answer.query, answer.next)) != std::string::npos;) {
      answer.next = at + answer.query.size();
      if (write(terminal_fd_, answer.reply.data(), answer.reply.size()) < 0) {
        ADD_FAILURE() << "the terminal could not answer";
      }
    }
    // A query that has only begun may end in the next bytes.
    if (output_.size() >= answer.query.size()) {
      // With 100 bytes of output and a query of 4, the search resumes at 97: a query starting
      // earlier would be complete and already found. The maximum keeps it from going back into an
      // answered one.
      answer.next = std::max(answer.next, output_.size() - answer.query.size() + 1);
    }
  }
}

void PseudoTerminal::StopReading() {
  // Nothing to do when the thread never started or has already been joined, as in the destructor
  // after HangUp.
  if (!reader_.joinable()) return;
  if (write(stop_fds_[1], "s", 1) != 1) ADD_FAILURE() << "the reading thread cannot be stopped";
  reader_.join();
}

}  // namespace polydiv
