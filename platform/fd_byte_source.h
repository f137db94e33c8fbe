// FdByteSource: a ByteSource that reads a file descriptor in blocks of up to
// 64 KiB, so that a data file of any size streams in constant memory. A wait
// for input ends at once on a stop signal (Interrupted); any other failed read
// is runtime error 100, which names the stream and the system's reason. The
// end of input, once met, stays the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_source.h"
#include "platform/diagnostics.h"
#include "platform/fd_write.h"

namespace polydiv {

class FdByteSource : public ByteSource {
 public:
  static constexpr std::size_t kBlockSize = kIoBlockSize;

  // Reads fd, which stays owned by the caller; `name` is the path it was
  // opened by.
  explicit FdByteSource(int fd, std::string_view name = kStandardInputName);

  // True as soon as a byte or the end of input can be taken without waiting,
  // counting the bytes already buffered; false when timeout_ms passed first.
  bool WaitForByte(int timeout_ms);

  // Bytes of the stream that another reader took off the descriptor: they
  // are read after those buffered and before the descriptor's next.
  void GiveBack(std::string_view bytes);

 protected:
  bool Refill() override;
  // Called before a read that has to wait for input to arrive.
  virtual void BeforeWait() {}

 private:
  int fd_;
  std::string name_;
  bool at_end_ = false;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::vector<std::uint8_t> given_back_;
  // The bytes given back that are being read.
  std::vector<std::uint8_t> serving_;
};

}  // namespace polydiv
