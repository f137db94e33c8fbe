// Every seed of the fuzzers and every input they once found to fail, run
// through its check in the normal test suite.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/checks.h"

namespace polydiv::fuzz {
namespace {

const std::string kFuzzDir = std::string(POLYDIV_SOURCE_DIR) + "/fuzz/";

std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> paths;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      if (e->d_name[0] != '.') paths.push_back(dir + "/" + e->d_name);
    }
    ::closedir(d);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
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
  for (const std::string& path : inputs) EXPECT_EQ(target.check(Bytes(path)), "") << path;
}

INSTANTIATE_TEST_SUITE_P(Fuzzers, FuzzInputs,
                         ::testing::Values(Target{"data_reader", CheckDataReader},
                                           Target{"parse_real", CheckParseReal},
                                           Target{"number_forms", CheckNumberForms}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace polydiv::fuzz
