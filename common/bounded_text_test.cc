#include "common/bounded_text.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace polydiv
