// DataFile: the lines of a data file. A line ends at CR LF, at CR alone or at
// LF alone; only its first 255 bytes are kept and the rest of it is skipped.
// The file ends at its physical end or at its first Ctrl-Z. Bytes are taken
// as they are; nothing is converted.
#pragma once

#include "common/bounded_text.h"
#include "platform/byte_source.h"

namespace polydiv {

class DataFile {
 public:
  explicit DataFile(ByteSource& source) : source_(source) {}

  bool AtEnd();
  // Reads the next line; only called when not AtEnd.
  LineText ReadLine();

 private:
  static constexpr int kCtrlZ = 0x1A;

  ByteSource& source_;
  bool ended_ = false;
};

}  // namespace polydiv
