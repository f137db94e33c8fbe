#include "plot/surface/tmux_passthrough.h"

namespace polydiv {
namespace {

bool StartsString(std::string_view bytes, std::size_t at) {
  if (bytes[at] != '\033' || at + 1 >= bytes.size()) return false;
  char kind = bytes[at + 1];
  return kind == 'P' || kind == '_' || kind == ']';
}

// The end of the string starting at `at`: just past its ESC \ (or, for an
// operating system command, its BEL); the end of `bytes` when unterminated.
std::size_t StringEnd(std::string_view bytes, std::size_t at) {
  bool bel_ends = bytes[at + 1] == ']';
  for (std::size_t i = at + 2; i < bytes.size(); ++i) {
    if (bel_ends && bytes[i] == '\a') return i + 1;
    if (bytes[i] == '\033' && i + 1 < bytes.size() && bytes[i + 1] == '\\') return i + 2;
  }
  return bytes.size();
}

}  // namespace

std::string WrapForTmux(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16 + 64);
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (!StartsString(bytes, i)) {
      out.push_back(bytes[i++]);
      continue;
    }
    std::size_t end = StringEnd(bytes, i);
    out += "\033Ptmux;";
    for (std::size_t j = i; j < end; ++j) {
      if (bytes[j] == '\033') out.push_back('\033');
      out.push_back(bytes[j]);
    }
    out += "\033\\";
    i = end;
  }
  return out;
}

}  // namespace polydiv
