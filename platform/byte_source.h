// ByteSource: a buffered stream of bytes read from a file descriptor or from
// memory. Get and Peek are inline over the buffer; only a refill is virtual,
// so a data file of any size streams in constant memory at memcpy speed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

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

// The bytes of a string, for tests and fuzzing.
class MemoryByteSource : public ByteSource {
 public:
  explicit MemoryByteSource(std::string_view bytes) : bytes_(bytes) {}

 protected:
  bool Refill() override {
    if (done_) return false;
    done_ = true;
    SetBuffer(reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size());
    return !bytes_.empty();
  }

 private:
  std::string_view bytes_;
  bool done_ = false;
};

}  // namespace polydiv
