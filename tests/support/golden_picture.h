// A picture against its checked-in golden PNG, for the tests of the plots.
// After a deliberate change of the picture, run with POLYDIV_UPDATE_GOLDEN=1
// to write a new golden file, and look at it before checking it in.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "painting/png_image.h"
#include "plot/picture.h"

namespace polydiv {

// Fails with the first ten pixels that differ from the golden file's and keeps the picture drawn
// as `actual_name` in the test's temporary directory; with POLYDIV_UPDATE_GOLDEN=1 it writes the
// golden file instead and skips the test.
inline void ExpectGoldenPicture(const Picture& picture, const std::string& golden_path,
                                const std::string& actual_name) {
  const char* update = std::getenv("POLYDIV_UPDATE_GOLDEN");
  if (update != nullptr && std::string_view(update) == "1") {
    ASSERT_TRUE(WritePng(picture, golden_path)) << golden_path;
    GTEST_SKIP() << "wrote " << golden_path;
  }
  std::optional<Picture> golden = ReadPng(golden_path);
  ASSERT_TRUE(golden.has_value()) << "cannot read " << golden_path;
  int differing = 0;
  for (int y = 0; y < Picture::kHeight; ++y) {
    for (int x = 0; x < Picture::kWidth; ++x) {
      if (picture.at(x, y) != golden->at(x, y) && ++differing <= 10) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int{picture.at(x, y)}
                      << ", golden " << int{golden->at(x, y)};
      }
    }
  }
  if (differing > 0) {
    const std::string actual = ::testing::TempDir() + actual_name;
    WritePng(picture, actual);
    ADD_FAILURE() << differing << " pixels differ; the picture drawn is in " << actual;
  }
}

}  // namespace polydiv
