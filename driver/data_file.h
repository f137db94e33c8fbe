// DataFile: the lines of a data file. A line ends at CR LF, at CR alone or at
// LF alone; its first 255 bytes are the line, and the rest of it is skipped.
// A name taken from a line must not be cut, so the line is also kept whole up
// to kWholeLimit bytes, beyond any path the file system takes.
// The file ends at its physical end or at its first Ctrl-Z. Bytes are taken
// as they are; nothing is converted.
#pragma once

#include <memory>
#include <string_view>

#include "common/bounded_text.h"
#include "platform/byte_source.h"

namespace polydiv {

class DataFile {
 public:
  // Twice the longest path Linux takes: a longer line is refused as a name
  // whether cut here or not.
  static constexpr std::size_t kWholeLimit = 8192;

  explicit DataFile(ByteSource& source)
      : source_(source), whole_(std::make_unique<char[]>(kWholeLimit)) {}

  bool AtEnd();
  // Reads the next line; only called when not AtEnd.
  LineText ReadLine();
  // The line last read, up to kWholeLimit bytes.
  std::string_view WholeLine() const { return {whole_.get(), whole_size_}; }
  // The number of the line last read, from 1; 0 before the first.
  int line_number() const { return line_number_; }

 private:
  static constexpr int kCtrlZ = 0x1A;

  ByteSource& source_;
  bool ended_ = false;
  std::unique_ptr<char[]> whole_;
  std::size_t whole_size_ = 0;
  int line_number_ = 0;
};

}  // namespace polydiv
