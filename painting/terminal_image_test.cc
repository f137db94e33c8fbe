#include "painting/terminal_image.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/utf8.h"
#include "gtest/gtest.h"

namespace polydiv {
namespace {

// Where the escape sequence at `i` ends: ESC and one byte, or a whole CSI sequence.
std::size_t PastEscape(const std::string& bytes, std::size_t i) {
  ++i;
  if (i < bytes.size() && bytes[i] == '[') {
    ++i;
    while (i < bytes.size() && (bytes[i] < 0x40 || bytes[i] > 0x7E)) ++i;
  }
  return i + 1;
}

// The character at `i` of a painting, ASCII or UTF-8 (`?` where the bytes
// are not valid UTF-8); `length` is set to its bytes.
char32_t CharacterAt(const std::string& bytes, std::size_t i, std::size_t& length) {
  if (static_cast<unsigned char>(bytes[i]) < 0x80) {
    length = 1;
    return static_cast<unsigned char>(bytes[i]);
  }
  length = std::max<std::size_t>(Utf8SequenceAt(bytes, i), 1);
  return length > 1 ? Utf8CharacterAt(bytes, i, length) : U'?';
}

// The characters of a symbol painting, row by row, without its control
// sequences: a small UTF-8 decoder of escape-stripped output, for the test alone.
std::vector<std::u32string> Characters(const std::string& bytes) {
  std::vector<std::u32string> rows(1);
  for (std::size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 1;
    if (byte == 0x1B) {
      length = PastEscape(bytes, i) - i;
    } else if (byte == '\n') {
      rows.emplace_back();
    } else if (byte < 0x80) {
      if (byte >= 0x20) rows.back() += static_cast<char32_t>(byte);
    } else {
      rows.back() += CharacterAt(bytes, i, length);
    }
    i += length;
  }
  return rows;
}

// How many of the cells show one of `characters`.
int Count(const std::vector<std::u32string>& rows, std::u32string_view characters) {
  int count = 0;
  for (const std::u32string& row : rows) {
    for (char32_t shown : row) count += characters.find(shown) != std::u32string_view::npos;
  }
  return count;
}

std::vector<std::u32string> InSymbols(const Picture& picture, const WindowSize& window) {
  const Painting painting =
      PaintPicture(picture, {.pixels = PixelProtocol::kNone, .colors = TerminalColors::k256},
                   window, Rendering::kUtf8);
  std::vector<std::u32string> rows = Characters(painting.bytes);
  rows.resize(static_cast<std::size_t>(painting.rows));
  return rows;
}

void DrawTicksUnderAnAxis(Picture& p) {
  for (int x = 0; x < Picture::kWidth; ++x) p.at(x, 300) = 1;
  for (int x = 26; x < Picture::kWidth; x += 16) {
    for (int y = 301; y <= 304; ++y) p.at(x, y) = 1;
  }
}

void DrawTicksUnderAnAxisUnderTheCurve(Picture& p) {
  DrawTicksUnderAnAxis(p);
  for (int x = 0; x < Picture::kWidth; ++x) p.at(x, 300) = 2;
  p.drawn[1] = 1;
  p.drawn[2] = 2;
}

void DrawTicksBesideAnUprightAxis(Picture& p) {
  for (int y = 0; y < Picture::kHeight; ++y) p.at(10, y) = 1;
  for (int y = 67; y < Picture::kHeight; y += 42) {
    for (int x = 6; x < 10; ++x) p.at(x, y) = 1;
  }
}

void DrawAStep(Picture& p) {
  for (int x = 100; x <= 301; ++x) p.at(x, 100) = 2;
  for (int y = 100; y <= 300; ++y) p.at(301, y) = 2;
}

// An axis with short ticks under it, the curve over it or not; an upright
// axis with ticks beside it; a step of the curve. Every tick shows in its
// cell as an arm where it leaves the line (the last one where the axis ends
// at the picture's edge), the upright line has no gap, and the step turns at
// a corner: in a small window, and in windows where the picture's pixels
// grow two or three wide and lines lie across cell edges.
TEST(PaintPicture, LinesInSymbolsShowTicksAndCorners) {
  struct Case {
    const char* name;
    void (*draw)(Picture&);
    std::u32string_view expected;
    int count;
    std::u32string_view absent;
  };
  const Case cases[] = {
      {.name = "ticks under an axis",
       .draw = DrawTicksUnderAnAxis,
       .expected = U"┬┐",
       .count = 39,
       .absent = U"┴"},
      {.name = "ticks under an axis under the curve",
       .draw = DrawTicksUnderAnAxisUnderTheCurve,
       .expected = U"┬┐",
       .count = 39,
       .absent = U"┼"},
      {.name = "ticks beside an upright axis",
       .draw = DrawTicksBesideAnUprightAxis,
       .expected = U"┤",
       .count = 10,
       .absent = U""},
      {.name = "a step", .draw = DrawAStep, .expected = U"┐", .count = 1, .absent = U"┼"},
  };
  for (const WindowSize window : {WindowSize{80, 24}, WindowSize{160, 50}, WindowSize{250, 75}}) {
    for (const Case& c : cases) {
      Picture picture;
      c.draw(picture);
      const std::vector<std::u32string> rows = InSymbols(picture, window);
      const std::string name = std::string(c.name) + " in " + std::to_string(window.columns);
      EXPECT_EQ(Count(rows, c.expected), c.count) << name;
      EXPECT_EQ(Count(rows, U"◆"), 0) << name;
      if (!c.absent.empty()) {
        EXPECT_EQ(Count(rows, c.absent), 0) << name;
      } else {
        // The upright axis: a line character in every row of the painting,
        // ending at its top and bottom.
        EXPECT_EQ(Count(rows, U"│┤┘┐"), static_cast<int>(rows.size())) << name;
      }
    }
  }
}

}  // namespace
}  // namespace polydiv
