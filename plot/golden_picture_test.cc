// The whole picture of the result plot for N = 1, D = 1 - 0.5B, drawn as the
// result plot draws it, against the checked-in golden PNG. After a deliberate
// change of the picture, run with POLYDIV_UPDATE_GOLDEN=1 to write a new
// golden file, and look at it before checking it in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "plot/data_series.h"
#include "plot/framebuffer_device.h"
#include "plot/graphics_device.h"
#include "plot/plot_window.h"
#include "plot/surface/png_image.h"
#include "plot/test_surface.h"

namespace polydiv {
namespace {

const std::string kGoldenPath = std::string(POLYDIV_SOURCE_DIR) + "/plot/testdata/result_ar1.png";

// The terms 0.5^k, k = 0..39, on the plot with the result plot's settings.
Picture DrawResultPlotOfAr1() {
  TestSurface surface;
  auto device = std::make_unique<FramebufferDevice>(&surface);
  UseGraphicsDevice(device.get());

  DataSeries series;
  series.Init(1.0);
  series.SetStart(0.0);
  Real term = 1.0;
  for (int k = 0; k < 40; ++k) {
    series.Add(term);
    term = term * 0.5;
  }
  Real low = series.MinValue();
  Real high = series.MaxValue();
  series.SetColor(2);
  Plot.SetTitles("Resultat fra polynomisk division", kCreditLine);
  Plot.SetColors(1, 15, 0);
  Plot.SetXLabel("Tid");
  Plot.OpenGraphics();
  Plot.SetXRange(0.0, 39.0);
  Plot.SetYRange(low, high);
  Plot.DrawAxes(0, 40, 1.0);
  series.SetMarkerMode(-1);
  series.Draw();
  ShowPicture("ar1");
  Plot.CloseGraphics();
  UseGraphicsDevice(nullptr);

  EXPECT_EQ(surface.shown, 1);
  EXPECT_EQ(surface.closed, 1);
  return surface.shown_picture != nullptr ? *surface.shown_picture : Picture{};
}

TEST(GoldenPictureTest, ResultPlotOfAr1) {
  auto picture = std::make_unique<Picture>(DrawResultPlotOfAr1());
  const char* update = std::getenv("POLYDIV_UPDATE_GOLDEN");
  if (update != nullptr && std::string_view(update) == "1") {
    ASSERT_TRUE(WritePng(*picture, kGoldenPath)) << kGoldenPath;
    GTEST_SKIP() << "wrote " << kGoldenPath;
  }
  std::optional<Picture> golden = ReadPng(kGoldenPath);
  ASSERT_TRUE(golden.has_value()) << "cannot read " << kGoldenPath;
  int differing = 0;
  for (int y = 0; y < Picture::kHeight; ++y) {
    for (int x = 0; x < Picture::kWidth; ++x) {
      if (picture->at(x, y) != golden->at(x, y) && ++differing <= 10) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int{picture->at(x, y)}
                      << ", golden " << int{golden->at(x, y)};
      }
    }
  }
  if (differing > 0) {
    std::string actual = ::testing::TempDir() + "result_ar1.actual.png";
    WritePng(*picture, actual);
    ADD_FAILURE() << differing << " pixels differ; the picture drawn is in " << actual;
  }
}

}  // namespace
}  // namespace polydiv
