// UTF-8 as data files saved by today's editors hold it: how long a valid
// sequence is and which character it holds, where a text can be cut at a
// byte limit without splitting a character, and a character's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace polydiv {

// The length of the valid UTF-8 sequence that starts bytes[i] (a byte of
// 0x80 or more), or 0. Overlong forms, surrogates, code points beyond
// U+10FFFF and the C1 controls U+0080-U+009F do not count as valid: a
// terminal would act on a C1 control.
constexpr std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t i) {
  const auto at = [&](std::size_t k) -> unsigned {
    return i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0U;
  };
  const auto in = [](unsigned byte, unsigned low, unsigned high) {
    return byte >= low && byte <= high;
  };
  const unsigned lead = at(0);
  const unsigned second = at(1);
  if (lead == 0xC2) return in(second, 0xA0, 0xBF) ? 2 : 0;
  if (in(lead, 0xC3, 0xDF)) return in(second, 0x80, 0xBF) ? 2 : 0;
  if (in(lead, 0xE0, 0xEF)) {
    const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned high = lead == 0xED ? 0x9F : 0xBF;
    return in(second, low, high) && in(at(2), 0x80, 0xBF) ? 3 : 0;
  }
  if (in(lead, 0xF0, 0xF4)) {
    const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
    return in(second, low, high) && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

// The size of `text` cut to at most `limit` bytes. Where the whole text is
// valid UTF-8, the cut comes before a character that would not fit whole;
// any other text (code page 865 among them) is cut at the limit itself.
constexpr std::size_t Utf8CutSize(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t cut = 0;  // the end of the last whole character within the limit
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length =
        static_cast<unsigned char>(text[i]) < 0x80 ? 1 : Utf8SequenceAt(text, i);
    if (length == 0) return limit;
    if (i + length <= limit) cut = i + length;
    i += length;
  }
  return cut;
}

// The character of the valid UTF-8 sequence of `length` bytes at bytes[i]:
// 1 for a byte below 0x80, else what Utf8SequenceAt gives.
constexpr char32_t Utf8CharacterAt(std::string_view bytes, std::size_t i, std::size_t length) {
  constexpr unsigned kLeadBits[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t c = static_cast<unsigned char>(bytes[i]) & kLeadBits[length];
  for (std::size_t k = 1; k < length; ++k) {
    c = (c << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3Fu);
  }
  return c;
}

// Appends the UTF-8 bytes of `c`, a character of the Basic Multilingual
// Plane (every character the program writes is one).
inline void AppendUtf8Character(char32_t c, std::string& out) {
  const auto unit = [](std::uint32_t bits) { return static_cast<char>(bits); };
  const std::uint32_t v = c;
  if (v < 0x80) {
    out += unit(v);
  } else if (v < 0x800) {
    out += unit(0xC0 | (v >> 6));
    out += unit(0x80 | (v & 0x3F));
  } else {
    out += unit(0xE0 | (v >> 12));
    out += unit(0x80 | ((v >> 6) & 0x3F));
    out += unit(0x80 | (v & 0x3F));
  }
}

}  // namespace polydiv
