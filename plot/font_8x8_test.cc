/*
 * Checks that the bytes with a glyph of their own can be told apart, and that the rest share one
 * placeholder.
 */
#include "plot/font_8x8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace polydiv {
namespace {

bool Blank(const Glyph& glyph) {
  return std::ranges::all_of(glyph, [](std::uint8_t row) { return row == 0; });
}

// Printable ASCII and the Danish letters of code page 865.
std::string OwnGlyphs() {
  std::string codes;
  // Starts after the space, whose glyph is blank and is tested apart.
  for (int c = 0x21; c <= 0x7E; ++c) codes += static_cast<char>(c);
  return codes + "\x91\x92\x9B\x9D\x86\x8F";
}

TEST(Font8x8Test, EveryCharacterLooksDifferent) {
  std::map<Glyph, char> seen;
  for (char c : OwnGlyphs()) {
    // emplace keeps the earlier byte when the glyph is already there, so the message can name
    // both.
    auto [it, fresh] = seen.emplace(GlyphFor(static_cast<unsigned char>(c)), c);
    EXPECT_TRUE(fresh) << "byte " << static_cast<int>(static_cast<unsigned char>(c))
                       << " looks like byte "
                       << static_cast<int>(static_cast<unsigned char>(it->second));
    EXPECT_FALSE(Blank(it->first));
  }
}

TEST(Font8x8Test, BlankIsBlankAndEveryOtherByteShowsThePlaceholder) {
  EXPECT_TRUE(Blank(GlyphFor(' ')));
  const Glyph& placeholder = GlyphFor(0x00);
  EXPECT_FALSE(Blank(placeholder));
  // The 100 codes and the space leave 155 bytes that must show the placeholder.
  std::string own = OwnGlyphs() + " ";
  for (int code = 0; code < 256; ++code) {
    bool has_own = own.find(static_cast<char>(code)) != std::string::npos;
    EXPECT_EQ(GlyphFor(static_cast<unsigned char>(code)) == placeholder, !has_own) << code;
  }
}

}  // namespace
}  // namespace polydiv
