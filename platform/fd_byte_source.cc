/*
 * Fills the reader's buffer from two places: first the bytes handed over through GiveBack, then
 * blocks read from the descriptor. The descriptor is polled before each read, so the blocking
 * happens in WaitReadable.
 */
#include "platform/fd_byte_source.h"

#include <unistd.h>

#include <cerrno>

#include "common/runtime_error.h"
#include "platform/diagnostics.h"
#include "platform/interrupt.h"

namespace polydiv {

FdByteSource::FdByteSource(int fd, std::string_view name)
    : fd_(fd), name_(name), buffer_(std::make_unique_for_overwrite<std::uint8_t[]>(kBlockSize)) {}

bool FdByteSource::WaitForByte(int timeout_ms) {
  CheckInterrupt();
  if (Buffered() > 0 || !given_back_.empty() || at_end_) return true;
  return WaitReadable(fd_, timeout_ms);
}

void FdByteSource::GiveBack(std::string_view bytes) {
  given_back_.insert(given_back_.end(), bytes.begin(), bytes.end());
}

bool FdByteSource::Refill() {
  if (!given_back_.empty()) {
    // The buffer set below points into serving_, so a later GiveBack can grow given_back_ without
    // moving bytes still being read. The swap brings back the bytes served last time, hence the
    // clear.
    serving_.swap(given_back_);
    given_back_.clear();
    SetBuffer(serving_.data(), serving_.size());
    return true;
  }
  if (at_end_) return false;
  for (;;) {
    // The wait, not the read, is where a stop signal is noticed at once.
    if (!WaitReadable(fd_, 0)) {
      BeforeWait();
      WaitReadable(fd_, -1);
    }
    const ssize_t count = read(fd_, buffer_.get(), kBlockSize);
    if (count > 0) {
      SetBuffer(buffer_.get(), static_cast<std::size_t>(count));
      return true;
    }
    if (count == 0) {
      at_end_ = true;
      return false;
    }
    // Both errors mean no data yet, so the loop goes back to the wait.
    if (errno != EINTR && errno != EAGAIN) {
      RaiseRuntimeError(kReadError, {name_, SystemReason(errno)});
    }
  }
}

}  // namespace polydiv
