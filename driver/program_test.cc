#include "driver/program.h"

#include <gtest/gtest.h>

#include <string>

namespace polydiv {
namespace {

TEST(FormOutputDir, AppendsASlashUnlessTheDirectoryEndsInOne) {
  const std::string sixty_three(63, 'd');
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"out", "out/"},
      {"out/", "out/"},
      // Only "/" separates: the DOS separators are part of the name.
      {"x:", "x:/"},
      {"C:\\OUT\\", "C:\\OUT\\/"},
      {sixty_three, sixty_three + "/"},
      {sixty_three + "xyz", sixty_three + "xyz/"},  // never cut
      {std::string(200, 'd'), std::string(200, 'd') + "/"},
  };
  for (const auto& [argument, dir] : cases) {
    EXPECT_EQ(FormOutputDir(argument), dir) << argument;
  }
}

}  // namespace
}  // namespace polydiv
