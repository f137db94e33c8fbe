// The picture of the inverse roots, drawn whole for one model against the
// checked-in golden PNG. After a deliberate change of the picture, run with
// POLYDIV_UPDATE_GOLDEN=1 to write a new golden file, and look at it before
// checking it in.
#include "rootplot/root_plot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "plot/framebuffer_device.h"
#include "plot/surface/png_image.h"
#include "tests/doubles/platform/string_console.h"
#include "tests/doubles/plot/test_surface.h"

namespace polydiv {
namespace {

const std::string kGoldenPath =
    std::string(POLYDIV_SOURCE_DIR) + "/rootplot/testdata/inverse_roots_model.png";

// D(B) = (1 - 1.2B + 0.5B^2)(1 - 0.5B)^2: the roots 1.2 +- 0.748i and 2
// twice, so the inverse roots 0.6 -+ 0.374i and 0.5, twice: stable.
RootPicture Model() {
  const std::complex<double> pair(1.2, 0.7483314773547883);
  return {
      "AR(4) med r\x9B"
      "dder i par",
      {{pair, true}, {std::conj(pair), true}, {2.0, true}, {2.0, true}},
      true};
}

TEST(PlotInverseRoots, TheWholePictureOfAModel) {
  TestSurface surface;
  FramebufferDevice device(&surface);
  PlotWindow window;
  window.Init();
  StringConsole console;  // the end of input ends the wait for Enter
  ASSERT_TRUE(PlotInverseRoots(Model(), "ar4", window, device, console));
  EXPECT_EQ(surface.shown, 1);
  EXPECT_EQ(surface.closed, 1);
  EXPECT_EQ(surface.shown_name, "ar4");
  ASSERT_NE(surface.shown_picture, nullptr);
  const Picture& picture = *surface.shown_picture;
  // The captions are kept as text too, for a rendering in characters.
  std::vector<std::string> texts;
  for (const auto& text : picture.texts) texts.push_back(text.text);
  for (const char* caption : {"AR(4) med r\x9B"
                              "dder i par",
                              "Realdel", "Imagin\x91rdel", "Skala:0.2500000", "n=4",
                              "stabil: alle 1/z inden for enhedscirklen", "2"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), caption), texts.end()) << caption;
  }

  const char* update = std::getenv("POLYDIV_UPDATE_GOLDEN");
  if (update != nullptr && std::string_view(update) == "1") {
    ASSERT_TRUE(WritePng(picture, kGoldenPath)) << kGoldenPath;
    GTEST_SKIP() << "wrote " << kGoldenPath;
  }
  std::optional<Picture> golden = ReadPng(kGoldenPath);
  ASSERT_TRUE(golden.has_value()) << "cannot read " << kGoldenPath;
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
    std::string actual = ::testing::TempDir() + "inverse_roots_model.actual.png";
    WritePng(picture, actual);
    ADD_FAILURE() << differing << " pixels differ; the picture drawn is in " << actual;
  }
}

TEST(PlotInverseRoots, UnstableRootsOffThePlaneAndNoGraphics) {
  TestSurface surface;
  FramebufferDevice device(&surface);
  PlotWindow window;
  window.Init();
  StringConsole console;
  // The root 0 and one at 0.1 have inverses beyond the plane; one on the circle.
  const RootPicture picture{"", {{0.0, false}, {0.1, false}, {-1.0, false}}, false};
  ASSERT_TRUE(PlotInverseRoots(picture, "", window, device, console));
  std::vector<std::string> texts;
  for (const auto& text : surface.shown_picture->texts) texts.push_back(text.text);
  for (const char* caption : {"2 uden for billedet", "Skala:0.2500000", "n=3",
                              "ikke stabil: en 1/z p\x86 eller uden for enhedscirklen"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), caption), texts.end()) << caption;
  }

  TestSurface none(/*opens=*/false);
  FramebufferDevice no_graphics(&none);
  EXPECT_FALSE(PlotInverseRoots(picture, "x", window, no_graphics, console));
  EXPECT_EQ(none.shown, 0);
}

}  // namespace
}  // namespace polydiv
