/*
 * Builds compiled entries in memory and gives them to ColorsOfEntry, then writes some into a
 * temporary directory for TerminfoColors to find. Each lookup gets an Environment of its own with
 * just the variables it is about.
 */
#include "terminal/terminfo.h"

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/test_support.h"

namespace polydiv {
namespace {

// A compiled entry: the header, its names, `booleans` flags and 14 numbers
// of `width` bytes, the 14th (colors) `colors`.
std::string Entry(int magic, std::size_t width, const std::string& names, int booleans,
                  std::int64_t colors) {
  auto little = [](std::string& out, std::uint64_t value, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i)
      out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  std::string entry;
  little(entry, static_cast<std::uint64_t>(magic), 2);
  // The length of the names includes the NUL that ends them, appended below.
  little(entry, names.size() + 1, 2);
  little(entry, static_cast<std::uint64_t>(booleans), 2);
  little(entry, 14, 2);
  // ColorsOfEntry does not read the last two header fields, but their 4 bytes must be there for
  // the names to start at byte 12.
  little(entry, 0, 2);
  little(entry, 0, 2);
  entry += names;
  entry.push_back('\0');
  entry.append(static_cast<std::size_t>(booleans), '\1');
  // For "t16|x" with 3 flags the size is 12 + 6 + 3 = 21, so one byte of padding brings the
  // numbers to 22.
  if (entry.size() % 2 != 0) entry.push_back('\0');
  // The 13 numbers before `colors` are 80, which no case expects, so a reader that is one place
  // off shows up.
  for (int i = 0; i < 13; ++i) little(entry, 80, width);
  little(entry, static_cast<std::uint64_t>(colors), width);
  return entry;
}

TEST(ColorsOfEntry, ReadsColorsInBothFormats) {
  struct Case {
    const char* name;
    std::string entry;
    std::optional<int> colors;
  };
  // The script is longer than a header, so it is its first two bytes that rule it out. The entry
  // cut to 30 bytes has its numbers from byte 22 on and would need 50 to reach `colors`. 0xFFFF is
  // -1 in 16 bits, an absent number.
  const Case cases[] = {
      {.name = "16-bit numbers",
       .entry = Entry(0432, 2, "xterm-16color|xterm with 16 colors", 38, 16),
       .colors = 16},
      {.name = "16-bit, names and flags of odd length",
       .entry = Entry(0432, 2, "t16|x", 3, 256),
       .colors = 256},
      {.name = "32-bit numbers",
       .entry = Entry(01036, 4, "xterm-direct|xterm with direct-color", 38, 1 << 24),
       .colors = 1 << 24},
      {.name = "colors absent",
       .entry = Entry(0432, 2, "vt340|dec vt340", 10, 0xFFFF),
       .colors = std::nullopt},
      {.name = "not an entry", .entry = "#!/bin/sh\necho hello\n", .colors = std::nullopt},
      {.name = "cut short",
       .entry = Entry(0432, 2, "xterm|x", 2, 8).substr(0, 30),
       .colors = std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorsOfEntry(c.entry), c.colors) << c.name;
  }
}

TEST(TerminfoColors, LooksInTheDirectoriesTheEnvironmentNames) {
  // One entry lies under the letter "t" and the other under "74", the hex code of "t", so the
  // second is found only after the letter's directory has failed.
  TempDir dir;
  ::mkdir((dir / "t").c_str(), 0755);
  WriteFile(dir / "t/testterm", Entry(0432, 2, "testterm|test", 2, 88));
  ::mkdir((dir / "74").c_str(), 0755);
  WriteFile(dir / "74/testhex", Entry(0432, 2, "testhex|test", 2, 256));
  EXPECT_EQ(TerminfoColors(Environment({"TERM=testterm", "TERMINFO=" + dir.path()})), 88);
  EXPECT_EQ(TerminfoColors(Environment({"TERM=testhex", "TERMINFO_DIRS=" + dir.path()})), 256);
  // With neither TERMINFO nor TERMINFO_DIRS nothing leads to the temporary directory, and the
  // system's directories must have no entry of this name.
  EXPECT_EQ(TerminfoColors(Environment({"TERM=testterm"})), std::nullopt);
  // A name is no path.
  EXPECT_EQ(TerminfoColors(Environment({"TERM=../t/testterm", "TERMINFO=" + dir.path() + "/t"})),
            std::nullopt);
}

}  // namespace
}  // namespace polydiv
