/*
 * Checks PlotWindow without drawing a plot: its defaults, the scale and origin each range setter
 * derives, the text limit, and the device calls that open and close graphics. Range cases go
 * through YRangeOf and XRangeOf, which gather one axis into a Range to compare with the expected
 * one in a single step.
 */
#include "plot/plot_window.h"

#include <gtest/gtest.h>

#include <ostream>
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

// One axis of a window after a range is set: whole, so that a table compares it in one.
struct Range {
  double min, max, scale;
  int origin;
  bool operator==(const Range&) const = default;
  // GoogleTest finds this by argument lookup and prints the four numbers when a comparison fails.
  friend void PrintTo(const Range& r, std::ostream* out) {
    *out << "{" << r.min << ", " << r.max << ", " << r.scale << ", " << r.origin << "}";
  }
};

struct RangeCase {
  double low, high;
  Range range;
};

// A new window for each case keeps one range from leaking into the next; Init supplies the height
// the scale is computed from.
Range YRangeOf(double low, double high) {
  PlotWindow w;
  w.Init();
  w.SetYRange(low, high);
  return {.min = w.y_min.value(),
          .max = w.y_max.value(),
          .scale = w.y_scale.value(),
          .origin = w.origin_y};
}

Range XRangeOf(double low, double high) {
  PlotWindow w;
  w.Init();
  w.SetXRange(low, high);
  return {.min = w.x_min.value(),
          .max = w.x_max.value(),
          .scale = w.x_scale.value(),
          .origin = w.origin_x};
}

TEST(PlotWindowTest, SetYRangeIncludesZeroAndPlacesTheAxis) {
  // 5 to -5 has both ends pulled to 0 and so becomes 0 to 1. For -1 to 839 the scale is -420 / 840
  // = -0.5; the product 0.5 rounds up to 1, giving origin 445 - 1 = 444.
  const RangeCase cases[] = {
      {.low = -1, .high = 1, .range = {.min = -1, .max = 1, .scale = -210, .origin = 235}},
      {.low = 2, .high = 5, .range = {.min = 0, .max = 5, .scale = -84, .origin = 445}},
      {.low = -3, .high = -1, .range = {.min = -3, .max = 0, .scale = -140, .origin = 25}},
      {.low = 5, .high = -5, .range = {.min = 0, .max = 1, .scale = -420, .origin = 445}},
      {.low = 0, .high = 0, .range = {.min = 0, .max = 1, .scale = -420, .origin = 445}},
      {.low = -1, .high = 839, .range = {.min = -1, .max = 839, .scale = -0.5, .origin = 444}},
  };
  for (const RangeCase& c : cases) {
    EXPECT_EQ(YRangeOf(c.low, c.high), c.range) << c.low << " to " << c.high;
  }
}

TEST(PlotWindowTest, SetXRange) {
  // The scale is 620 over the signed length, so 39 to 0 gives a negative one. The origin stays 10
  // even for -2 to 8, because it marks x = 0 and not the low end.
  const RangeCase cases[] = {
      {.low = 0, .high = 0, .range = {.min = 0, .max = 1, .scale = 620, .origin = 10}},
      {.low = 0, .high = 39, .range = {.min = 0, .max = 39, .scale = 620.0 / 39, .origin = 10}},
      {.low = 39, .high = 0, .range = {.min = 39, .max = 0, .scale = -620.0 / 39, .origin = 10}},
      {.low = 5, .high = 5, .range = {.min = 5, .max = 5, .scale = 620, .origin = 10}},
      {.low = -2, .high = 8, .range = {.min = -2, .max = 8, .scale = 62, .origin = 10}},
  };
  for (const RangeCase& c : cases) {
    EXPECT_EQ(XRangeOf(c.low, c.high), c.range) << c.low << " to " << c.high;
  }
}

TEST(PlotWindowTest, TextsKeepTheirFirst80Characters) {
  PlotWindow w;
  w.Init();
  std::string long_text(81, 'x');
  // The differing last character would show up if the text kept its end instead of its beginning.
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
  // Three different values, so that any swap of the arguments shows.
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
  // A failed open makes no CloseGraph call of its own.
  EXPECT_EQ(device.calls(), (std::vector<std::string>{"InitGraph(0, \"\")", "GraphResult()"}));
}

}  // namespace
}  // namespace polydiv
