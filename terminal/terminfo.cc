/*
 * Finds the compiled entry that TERM names and takes the number of colors from its bytes.
 * TerminfoColors goes through the directories in order and tries two subdirectories in each; the
 * first file that can be read decides, even when ColorsOfEntry finds no colors in it.
 * ColorsOfEntry works out where the number lies from the lengths in the header and checks that
 * place against the size of the entry before it reads there.
 */
#include "terminal/terminfo.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace polydiv {
namespace {

constexpr int kMagic16 = 0432;   // numbers of 16 bits
constexpr int kMagic32 = 01036;  // numbers of 32 bits
// The place of `colors` among the numbers.
constexpr std::size_t kColorsIndex = 13;
// No entry is this long; a longer file is none.
constexpr std::size_t kLongestEntry = 1 << 16;

// Goes from the highest byte down, so the bytes 00 01 give 0x0100 = 256. It checks no bounds: the
// caller makes sure that `at + width` lies within `bytes`, and `width` is at most 4.
std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = width; i-- > 0;)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::optional<std::string> ReadEntry(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  // A read that comes up short fails but may still have delivered bytes, so gcount() decides
  // whether the loop goes on; without it the tail of the file would be lost.
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > kLongestEntry) return std::nullopt;
  }
  return bytes;
}

// The directories to look in, in order.
std::vector<std::string> Directories(const Environment& env) {
  std::vector<std::string> directories;
  if (const char* terminfo = env.Get("TERMINFO"); terminfo != nullptr && *terminfo != '\0') {
    directories.emplace_back(terminfo);
  }
  if (const char* home = env.Get("HOME"); home != nullptr && *home != '\0') {
    directories.push_back(std::string(home) + "/.terminfo");
  }
  const std::vector<std::string> system = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
  if (const char* dirs = env.Get("TERMINFO_DIRS"); dirs != nullptr && *dirs != '\0') {
    std::string_view rest = dirs;
    while (true) {
      const std::size_t colon = rest.find(':');
      const std::string_view one = rest.substr(0, colon);
      // An empty element stands for the system's directories at that place in the order: "/a:"
      // gives /a and then those three.
      if (one.empty()) {
        directories.insert(directories.end(), system.begin(), system.end());
      } else {
        directories.emplace_back(one);
      }
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  // They may be in the list already through an empty element. That only repeats lookups that
  // failed, as the first entry found ends the search.
  directories.insert(directories.end(), system.begin(), system.end());
  return directories;
}

}  // namespace

std::optional<int> ColorsOfEntry(std::string_view entry) {
  if (entry.size() < 12) return std::nullopt;
  const auto magic = static_cast<int>(Little(entry, 0, 2));
  if (magic != kMagic16 && magic != kMagic32) return std::nullopt;
  const std::size_t width = magic == kMagic32 ? 4 : 2;
  const std::size_t names = Little(entry, 2, 2);
  const std::size_t booleans = Little(entry, 4, 2);
  const std::size_t numbers = Little(entry, 6, 2);
  // The header is six numbers of 16 bits, 12 bytes. With 6 bytes of names and 3 flags the sum is
  // 21, and the numbers start at 22.
  std::size_t at = 12 + names + booleans;
  at += at % 2;  // the numbers start on an even byte
  // The whole 14th number must lie within the entry: starting at 22 with a width of 2, that takes
  // 22 + 14 * 2 = 50 bytes.
  if (numbers <= kColorsIndex || at + (kColorsIndex + 1) * width > entry.size()) {
    return std::nullopt;
  }
  // Little() does not extend the sign, so a 16-bit -1 arrives as 0xFFFF = 65535 and its sign bit
  // has to be tested by width.
  const std::uint32_t raw = Little(entry, at + kColorsIndex * width, width);
  // Negative numbers mean absent or cancelled.
  const bool negative = width == 2 ? (raw & 0x8000) != 0 : (raw & 0x80000000U) != 0;
  if (negative) return std::nullopt;
  return static_cast<int>(raw);
}

std::optional<int> TerminfoColors(const Environment& env) {
  const char* term = env.Get("TERM");
  if (term == nullptr) return std::nullopt;
  const std::string name = term;
  // A name is a file name in one directory, never a path.
  if (name.empty() || name.find('/') != std::string::npos || name[0] == '.') return std::nullopt;
  static constexpr char kHex[] = "0123456789abcdef";
  // The subdirectory is the first character or its code in hex: "t" or "74" for a name with "t".
  // Unsigned, so that a byte from 0x80 up still gives indexes of 0 to 15 into kHex.
  const auto first = static_cast<unsigned char>(name[0]);
  const std::string letter(1, name[0]);
  const std::string hex = {kHex[first >> 4], kHex[first & 0x0F]};
  for (const std::string& directory : Directories(env)) {
    for (const std::string& sub : {letter, hex}) {
      if (std::optional<std::string> entry = ReadEntry(directory + "/" + sub + "/" + name)) {
        return ColorsOfEntry(*entry);
      }
    }
  }
  return std::nullopt;
}

}  // namespace polydiv
