/*
 * Cuts a byte source into lines, peeking before it takes a byte, so the Ctrl-Z that ends the data
 * stays unread and AtEnd keeps its answer.
 */
#include "driver/data_file.h"

namespace polydiv {

bool DataFile::AtEnd() {
  if (!ended_) {
    int c = source_.Peek();
    ended_ = c == ByteSource::kEnd || c == kCtrlZ;
  }
  return ended_;
}

LineText DataFile::ReadLine() {
  char* line = whole_.get();
  std::size_t size = 0;
  ++line_number_;
  for (;;) {
    int c = source_.Peek();
    if (c == ByteSource::kEnd || c == kCtrlZ) {
      ended_ = true;
      break;
    }
    source_.Get();
    if (c == '\n') break;
    if (c == '\r') {
      if (source_.Peek() == '\n') source_.Get();
      break;
    }
    // Bytes past the limit are still taken, so the next call starts on a new line.
    if (size < kWholeLimit) line[size++] = static_cast<char>(c);
  }
  whole_size_ = size;
  return LineText(std::string_view(line, size));
}

}  // namespace polydiv
