// ByteSource: a buffered stream of bytes, read from a file descriptor (or, in
// the tests, from memory). Get and Peek are inline over the buffer; only a
// refill is virtual, so a data file of any size streams in constant memory at
// memcpy speed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace polydiv {

class ByteSource {
 public:
  static constexpr int kEnd = -1;

  virtual ~ByteSource() = default;

  // The next byte (0..255), or kEnd at the end of the stream.
  int Get() {
    if (pos_ == end_ && !Refill()) return kEnd;
    return data_[pos_++];
  }
  int Peek() {
    if (pos_ == end_ && !Refill()) return kEnd;
    return data_[pos_];
  }
  // Bytes already read from the stream but not yet taken.
  std::size_t Buffered() const { return end_ - pos_; }

 protected:
  // Makes more bytes available through SetBuffer; false at the end of the stream.
  virtual bool Refill() = 0;
  void SetBuffer(const std::uint8_t* data, std::size_t size) {
    data_ = data;
    pos_ = 0;
    end_ = size;
  }

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
};

}  // namespace polydiv
