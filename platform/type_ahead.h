// TypeAhead: what becomes of the bytes typed at a terminal that a reader
// other than the console takes off it (the terminal surface, reading the
// replies to its queries). Where the data are typed at that terminal they are
// data and go back to the console, which reads them before the rest; where
// they are not, they are keys typed before a picture, which may be dropped.
#pragma once

#include <string_view>

namespace polydiv {

class TypeAhead {
 public:
  virtual ~TypeAhead() = default;

  // True when what is typed at the terminal `fd` is data, none of it to be
  // dropped.
  virtual bool TypedAheadIsData(int fd) const = 0;

  // Bytes of that terminal, in the order typed, that were read past the
  // console; it reads them after what it has read already and before what
  // is typed later.
  virtual void GiveBackTypedAhead(std::string_view bytes) = 0;
};

}  // namespace polydiv
