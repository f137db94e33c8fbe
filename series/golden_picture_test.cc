// The whole picture of the result plot for N = 1, D = 1 - 0.5B, as PlotResult
// draws it, against the checked-in golden PNG. After a deliberate
// change of the picture, run with POLYDIV_UPDATE_GOLDEN=1 to write a new
// golden file, and look at it before checking it in.
#include "tests/support/golden_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "painting/png_image.h"
#include "plot/framebuffer_device.h"
#include "plot/plot_window.h"
#include "series/result_plot.h"
#include "series/series_expansion.h"
#include "tests/doubles/platform/string_console.h"
#include "tests/doubles/plot/test_surface.h"
#include "tests/support/test_block.h"

namespace polydiv {
namespace {

const std::string kGoldenPath = std::string(POLYDIV_SOURCE_DIR) + "/series/testdata/result_ar1.png";

// The picture PlotResult shows for AR(1), N = 1 over D = 1 - 0.5B.
Picture DrawResultPlotOfAr1() {
  TestSurface surface;
  auto device = std::make_unique<FramebufferDevice>(&surface);
  PlotWindow window;
  window.Init();
  StringConsole console;  // the end of input ends the wait for Enter
  SeriesExpansion series(TestBlock("ar1", {1}, {1, -0.5}));
  PlotResult({"ar1", series.First<kPlotTerms>()}, console, window, *device);
  EXPECT_EQ(surface.shown, 1);
  EXPECT_EQ(surface.closed, 1);
  EXPECT_EQ(surface.shown_name, "ar1");
  return surface.shown_picture != nullptr ? *surface.shown_picture : Picture{};
}

TEST(GoldenPictureTest, ResultPlotOfAr1) {
  auto picture = std::make_unique<Picture>(DrawResultPlotOfAr1());
  ExpectGoldenPicture(*picture, kGoldenPath, "result_ar1.actual.png");
}

}  // namespace
}  // namespace polydiv
