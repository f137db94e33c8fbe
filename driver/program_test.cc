#include "driver/program.h"

#include <gtest/gtest.h>

#include <string>

namespace polydiv {
namespace {

TEST(FormOutputDir, AppendsASlashUnlessTheDirectoryEndsInASeparator) {
  const std::string sixty_three(63, 'd');
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"out", "out/"},
      {"out/", "out/"},
      {"C:", "C:"},
      {"C:\\OUT\\", "C:\\OUT\\"},
      {sixty_three, sixty_three + "/"},
      {sixty_three + "xyz", sixty_three + "x"},  // cut to 64, no room for the slash
  };
  for (const auto& [argument, dir] : cases) {
    EXPECT_EQ(FormOutputDir(argument).view(), dir) << argument;
  }
}

}  // namespace
}  // namespace polydiv
