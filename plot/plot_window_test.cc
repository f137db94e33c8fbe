#include "plot/plot_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/graphics_device.h"
#include "tests/doubles/plot/recording_device.h"

namespace polydiv {
namespace {

TEST(PlotWindowTest, InitGivesTheDefaults) {
  PlotWindow w;
  w.Init();
  EXPECT_EQ(w.Width, 640);
  EXPECT_EQ(w.Height, 480);
  EXPECT_EQ(w.Title1, " ");
  EXPECT_EQ(w.Title2, kCreditLine);
  EXPECT_EQ(w.XLabel, "");
  EXPECT_EQ(w.AxisColor, 1);
  EXPECT_EQ(w.TextColor, 15);
  EXPECT_EQ(w.BackColor, 0);
  EXPECT_EQ(w.YMin, -1.0);
  EXPECT_EQ(w.YMax, 1.0);
  EXPECT_EQ(w.YScale, -210.0);
  EXPECT_EQ(w.OriginY, 235);
}

TEST(PlotWindowTest, SetYRangeIncludesZeroAndPlacesTheAxis) {
  struct Case {
    double low, high, y_min, y_max, y_scale;
    int origin_y;
  };
  for (Case c : {Case{-1, 1, -1, 1, -210, 235}, Case{2, 5, 0, 5, -84, 445},
                 Case{-3, -1, -3, 0, -140, 25}, Case{5, -5, 0, 1, -420, 445},
                 Case{0, 0, 0, 1, -420, 445}, Case{-1, 839, -1, 839, -0.5, 444}}) {
    SCOPED_TRACE(testing::Message() << c.low << " to " << c.high);
    PlotWindow w;
    w.Init();
    w.SetYRange(c.low, c.high);
    EXPECT_EQ(w.YMin, c.y_min);
    EXPECT_EQ(w.YMax, c.y_max);
    EXPECT_EQ(w.YScale, c.y_scale);
    EXPECT_EQ(w.OriginY, c.origin_y);
  }
}

TEST(PlotWindowTest, SetXRange) {
  struct Case {
    double low, high, x_min, x_max, x_scale;
  };
  for (Case c : {Case{0, 0, 0, 1, 620}, Case{0, 39, 0, 39, 620.0 / 39},
                 Case{39, 0, 39, 0, -620.0 / 39}, Case{5, 5, 5, 5, 620}, Case{-2, 8, -2, 8, 62}}) {
    SCOPED_TRACE(testing::Message() << c.low << " to " << c.high);
    PlotWindow w;
    w.Init();
    w.SetXRange(c.low, c.high);
    EXPECT_EQ(w.XMin, c.x_min);
    EXPECT_EQ(w.XMax, c.x_max);
    EXPECT_EQ(w.XScale, c.x_scale);
    EXPECT_EQ(w.OriginX, 10);
  }
}

TEST(PlotWindowTest, TextsKeepTheirFirst80Characters) {
  PlotWindow w;
  w.Init();
  std::string long_text(81, 'x');
  long_text.back() = 'y';
  w.SetTitles(long_text, long_text);
  w.SetXLabel(long_text);
  std::string first_80(80, 'x');
  EXPECT_EQ(w.Title1, first_80);
  EXPECT_EQ(w.Title2, first_80);
  EXPECT_EQ(w.XLabel, first_80);
}

TEST(PlotWindowTest, SetColorsInTheOrderAxisTextBack) {
  PlotWindow w;
  w.SetColors(4, 5, 6);
  EXPECT_EQ(w.AxisColor, 4);
  EXPECT_EQ(w.TextColor, 5);
  EXPECT_EQ(w.BackColor, 6);
}

TEST(GraphicsModeTest, OpenAndCloseGraphics) {
  RecordingDevice device;
  PlotWindow w;
  w.Init();
  EXPECT_TRUE(w.OpenGraphics(device));
  w.CloseGraphics(device);
  EXPECT_EQ(device.calls(),
            (std::vector<std::string>{"InitGraph(0, \"\")", "GraphResult()", "CloseGraph()"}));
}

TEST(GraphicsModeTest, MissingGraphicsIsReportedToTheCaller) {
  RecordingDevice device(/*graphics_available=*/false);
  PlotWindow w;
  w.Init();
  EXPECT_FALSE(w.OpenGraphics(device));
  EXPECT_EQ(device.calls(), (std::vector<std::string>{"InitGraph(0, \"\")", "GraphResult()"}));
}

}  // namespace
}  // namespace polydiv
