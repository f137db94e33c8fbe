#include "common/bounded_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace polydiv {
namespace {

TEST(BoundedText, EveryStoreKeepsTheFirstCharacters) {
  BoundedText<5> t = "abcdefgh";
  EXPECT_EQ(t.view(), "abcde");
  t = "xy";
  EXPECT_EQ(t.view(), "xy");
  t += "1234";
  EXPECT_EQ(t.view(), "xy123");
  t += 'z';
  EXPECT_EQ(t.view(), "xy123");
  BoundedText<3> shorter = t;
  EXPECT_EQ(shorter.view(), "xy1");
  EXPECT_TRUE(BoundedText<3>().empty());
}

TEST(BoundedText, HoldsAnyByteIncludingNul) {
  std::string bytes("a\0\x86", 3);
  NameText t = std::string_view(bytes);
  EXPECT_EQ(t.size(), 3u);
  EXPECT_EQ(t.view(), bytes);
}

// A comment of 80 bytes: UTF-8 loses the character the limit would split,
// code page 865 bytes (and bytes that are no valid UTF-8) are cut at 80.
TEST(BoundedText, ACutNeverSplitsAUtf8Character) {
  const std::string x79(79, 'x');
  const std::string x78(78, 'x');
  const struct {
    std::string text;
    std::string kept;
  } cases[] = {
      {.text = x79 + "\xC3\xA6", .kept = x79},                // æ, 2 bytes, across the limit
      {.text = x78 + "\xE2\x82\xAC", .kept = x78},            // €, 3 bytes, across the limit
      {.text = x78 + "\xC3\xA6y", .kept = x78 + "\xC3\xA6"},  // æ ends at the limit
      {.text = x79 + "\xF0\x9F\x98\x80", .kept = x79},        // a 4-byte character
      {.text = x79 + "\x91\x9B\x86", .kept = x79 + "\x91"},   // code page 865: æøå
      {.text = x79 + "\xC3\xA6\x91", .kept = x79 + "\xC3"},   // not UTF-8 throughout
      {.text = std::string(40, '\x91') + std::string(41, 'y'),
       .kept = std::string(40, '\x91') + std::string(40, 'y')},
  };
  for (const auto& c : cases) {
    const CommentText t = std::string_view(c.text);
    EXPECT_EQ(t.view(), c.kept) << c.text;
  }
  CommentText appended = std::string_view(x78);
  appended += "\xE2\x82\xAC";
  EXPECT_EQ(appended.view(), x78);
}

}  // namespace
}  // namespace polydiv
