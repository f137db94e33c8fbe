// BoundedText<N>: a text of 0 to N bytes in fixed storage. Every store keeps
// the first N bytes and drops the rest silently, which is the one cut rule of
// every limited text in the program (comments, data lines, captions). A text
// that is valid UTF-8 is cut before the character that would be split, so no
// cut leaves half a character in a file (utf8.h).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/utf8.h"

namespace polydiv {

template <std::size_t Capacity>
class BoundedText {
 public:
  static_assert(Capacity <= 0xFFFF);

  BoundedText() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): any text stands where a field takes one, cut
  BoundedText(std::string_view text) { Assign(text); }
  // NOLINTNEXTLINE(google-explicit-constructor): so does a literal, not ambiguous between two
  BoundedText(const char* text) : BoundedText(std::string_view(text)) {}
  template <std::size_t Other>
  // NOLINTNEXTLINE(google-explicit-constructor): and a text of another bound, cut to this one
  BoundedText(const BoundedText<Other>& other) : BoundedText(other.view()) {}

  BoundedText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  BoundedText& operator=(const char* text) { return *this = std::string_view(text); }

  static constexpr std::size_t capacity() { return Capacity; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {data_.data(), size_}; }
  // NOLINTNEXTLINE(google-explicit-constructor): read wherever a std::string_view is taken
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  char operator[](std::size_t i) const { return data_[i]; }
  char back() const { return data_[size_ - 1]; }

  // Appends what still fits.
  BoundedText& operator+=(std::string_view text) {
    const std::size_t n = Utf8CutSize(text, Capacity - size_);
    std::copy_n(text.data(), n, data_.data() + size_);
    size_ = static_cast<std::uint16_t>(size_ + n);
    return *this;
  }
  BoundedText& operator+=(char c) { return *this += std::string_view(&c, 1); }

  void pop_back() { --size_; }
  void clear() { size_ = 0; }

  friend bool operator==(const BoundedText& a, std::string_view b) { return a.view() == b; }

 private:
  void Assign(std::string_view text) {
    size_ = static_cast<std::uint16_t>(Utf8CutSize(text, Capacity));
    std::copy_n(text.data(), size_, data_.data());
  }

  std::array<char, Capacity> data_{};
  std::uint16_t size_ = 0;
};

using NameText = BoundedText<64>;     // file and directory names
using CommentText = BoundedText<80>;  // comment texts, titles, the x-axis name
using LineText = BoundedText<255>;    // one data line
using CaptionText = BoundedText<60>;  // one plot caption
using NumberText = BoundedText<40>;   // one number text

}  // namespace polydiv
