// WriteAll: the one way the program writes a buffer to a file descriptor. It
// goes on after a partial write and an interrupted call, and waits where a
// descriptor left non-blocking by whoever opened it is full. What a stop
// signal does to the writing is the caller's rule (interrupt.h).
#pragma once

#include <cstddef>
#include <string_view>

namespace polydiv {

// The size of one read(2) and of the output gathered for one write(2): large
// enough that a run's files and its transcript take few system calls.
inline constexpr std::size_t kIoBlockSize = 64 * 1024;

enum class StopRule {
  // An output file: written whole whatever the signal, so that it is either
  // complete or not there.
  kIgnore,
  // Ordinary output: no more write(2) once a stop signal is pending, so a
  // stalled reader cannot hold the run.
  kStopAtOnce,
  // The clean-up after a stop (the "^C" line, the terminal's restore): no
  // more write(2) once the stop's grace time is over.
  kStopAfterGrace,
};

struct WriteOutcome {
  enum class End { kComplete, kStopped, kFailed };
  std::size_t written = 0;  // bytes that went out
  End end = End::kComplete;
  bool complete() const { return end == End::kComplete; }
};

// kFailed when the descriptor refuses the bytes (closed pipe, full disk, ...;
// errno tells), kStopped when `rule` ended the writing first.
WriteOutcome WriteAll(int fd, std::string_view bytes, StopRule rule) noexcept;

}  // namespace polydiv
