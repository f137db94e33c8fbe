#include "platform/disk_file_system_fingerprints.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace polydiv {
namespace {

// Fingerprints as the file system makes them: well mixed 64-bit words.
std::uint64_t Word(std::uint64_t i) {
  std::uint64_t x = i * 0x9e3779b97f4a7c15U;
  x ^= x >> 31;
  x *= 0xbf58476d1ce4e5b9U;
  return x ^ (x >> 29);
}

// Enough fingerprints for many merges of the table into the sorted array,
// each kept and none other found, 0 among them.
TEST(FileFingerprints, KeepsEveryFingerprintThroughItsGrowth) {
  constexpr std::uint64_t kCount = 300000;
  FileFingerprints set;
  EXPECT_FALSE(set.Contains(0));
  ASSERT_TRUE(set.Insert(0));
  for (std::uint64_t i = 1; i < kCount; ++i) {
    ASSERT_TRUE(set.Insert(Word(i)));
    // The newest and one long merged are found at every step.
    ASSERT_TRUE(set.Contains(Word(i)) && set.Contains(Word(i / 2)) && set.Contains(0)) << i;
  }
  EXPECT_EQ(set.size(), kCount);
  int missing = 0;
  int found = 0;
  for (std::uint64_t i = 1; i < kCount; ++i) missing += set.Contains(Word(i)) ? 0 : 1;
  for (std::uint64_t i = kCount; i < 2 * kCount; ++i) found += set.Contains(Word(i)) ? 1 : 0;
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(found, 0);
}

}  // namespace
}  // namespace polydiv
