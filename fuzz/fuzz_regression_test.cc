// Every seed of the fuzzers and every input they once found to fail, run
// through its check in the normal test suite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzz/checks.h"
#include "tests/support/test_support.h"

namespace polydiv::fuzz {
namespace {

const std::string kFuzzDir = std::string(POLYDIV_SOURCE_DIR) + "/fuzz/";

// The files of a corpus directory, as paths.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> paths;
  for (const std::string& name : polydiv::ListDir(dir)) paths.push_back(dir + "/" + name);
  return paths;
}

struct Target {
  const char* name;
  std::string (*check)(std::string_view);
  friend void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }
};

class FuzzInputs : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzInputs, PassTheirCheck) {
  const Target& target = GetParam();
  const std::vector<std::string> seeds = FilesIn(kFuzzDir + "corpus/" + target.name);
  EXPECT_FALSE(seeds.empty()) << "no seed corpus for " << target.name;
  std::vector<std::string> inputs = FilesIn(kFuzzDir + "regressions/" + target.name);
  inputs.insert(inputs.end(), seeds.begin(), seeds.end());
  for (const std::string& path : inputs)
    EXPECT_EQ(target.check(polydiv::ReadFile(path)), "") << path;
}

INSTANTIATE_TEST_SUITE_P(Fuzzers, FuzzInputs,
                         ::testing::Values(Target{.name = "data_reader", .check = CheckDataReader},
                                           Target{.name = "parse_real", .check = CheckParseReal},
                                           Target{.name = "number_forms",
                                                  .check = CheckNumberForms}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace polydiv::fuzz
