// MemoryByteSource: the bytes of a string as a ByteSource, for the tests and
// the fuzzers.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/byte_source.h"

namespace polydiv {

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
