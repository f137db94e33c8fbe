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
  EXPECT_EQ(w.width, 640);
  EXPECT_EQ(w.height, 480);
  EXPECT_EQ(w.title1, " ");
  EXPECT_EQ(w.title2, kCreditLine);
  EXPECT_EQ(w.x_label, "");
  EXPECT_EQ(w.axis_color, 1);
  EXPECT_EQ(w.text_color, 15);
  EXPECT_EQ(w.back_color, 0);
  EXPECT_EQ(w.y_min, -1.0);
  EXPECT_EQ(w.y_max, 1.0);
  EXPECT_EQ(w.y_scale, -210.0);
  EXPECT_EQ(w.origin_y, 235);
}

TEST(PlotWindowTest, SetYRangeIncludesZeroAndPlacesTheAxis) {
  struct Case {
    double low, high, y_min, y_max, y_scale;
    int origin_y;
  };
  for (Case c :
       {Case{.low = -1, .high = 1, .y_min = -1, .y_max = 1, .y_scale = -210, .origin_y = 235},
        Case{.low = 2, .high = 5, .y_min = 0, .y_max = 5, .y_scale = -84, .origin_y = 445},
        Case{.low = -3, .high = -1, .y_min = -3, .y_max = 0, .y_scale = -140, .origin_y = 25},
        Case{.low = 5, .high = -5, .y_min = 0, .y_max = 1, .y_scale = -420, .origin_y = 445},
        Case{.low = 0, .high = 0, .y_min = 0, .y_max = 1, .y_scale = -420, .origin_y = 445},
        Case{
            .low = -1, .high = 839, .y_min = -1, .y_max = 839, .y_scale = -0.5, .origin_y = 444}}) {
    SCOPED_TRACE(testing::Message() << c.low << " to " << c.high);
    PlotWindow w;
    w.Init();
    w.SetYRange(c.low, c.high);
    EXPECT_EQ(w.y_min, c.y_min);
    EXPECT_EQ(w.y_max, c.y_max);
    EXPECT_EQ(w.y_scale, c.y_scale);
    EXPECT_EQ(w.origin_y, c.origin_y);
  }
}

TEST(PlotWindowTest, SetXRange) {
  struct Case {
    double low, high, x_min, x_max, x_scale;
  };
  for (Case c : {Case{.low = 0, .high = 0, .x_min = 0, .x_max = 1, .x_scale = 620},
                 Case{.low = 0, .high = 39, .x_min = 0, .x_max = 39, .x_scale = 620.0 / 39},
                 Case{.low = 39, .high = 0, .x_min = 39, .x_max = 0, .x_scale = -620.0 / 39},
                 Case{.low = 5, .high = 5, .x_min = 5, .x_max = 5, .x_scale = 620},
                 Case{.low = -2, .high = 8, .x_min = -2, .x_max = 8, .x_scale = 62}}) {
    SCOPED_TRACE(testing::Message() << c.low << " to " << c.high);
    PlotWindow w;
    w.Init();
    w.SetXRange(c.low, c.high);
    EXPECT_EQ(w.x_min, c.x_min);
    EXPECT_EQ(w.x_max, c.x_max);
    EXPECT_EQ(w.x_scale, c.x_scale);
    EXPECT_EQ(w.origin_x, 10);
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
  EXPECT_EQ(w.title1, first_80);
  EXPECT_EQ(w.title2, first_80);
  EXPECT_EQ(w.x_label, first_80);
}

TEST(PlotWindowTest, SetColorsInTheOrderAxisTextBack) {
  PlotWindow w;
  w.SetColors(4, 5, 6);
  EXPECT_EQ(w.axis_color, 4);
  EXPECT_EQ(w.text_color, 5);
  EXPECT_EQ(w.back_color, 6);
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
