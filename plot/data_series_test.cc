/*
 * Covers filling a curve and drawing it. The filling tests read the series' fields directly,
 * including the slot at -1 that holds the start value. The drawing tests share a fixture whose
 * device records the graphics calls as text, so they can compare them in order.
 */
#include "plot/data_series.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/graphics_device.h"
#include "plot/plot_window.h"
#include "tests/doubles/plot/recording_device.h"

namespace polydiv {
namespace {

TEST(DataSeriesTest, ExtremesIncludeZero) {
  struct Case {
    std::vector<double> values;
    double min, max;
  };
  // The extremes begin at 0, so {3, 5, 4} keeps the minimum 0 and {-2, -7} the maximum 0.
  for (const Case& c :
       {Case{.values = {}, .min = 0, .max = 0}, Case{.values = {3, 5, 4}, .min = 0, .max = 5},
        Case{.values = {-2, -7}, .min = -7, .max = 0},
        Case{.values = {-1, 0.5, 1}, .min = -1, .max = 1}}) {
    DataSeries series;
    series.Init(1.0);
    for (double v : c.values) series.Add(v);
    EXPECT_EQ(series.MinValue(), c.min);
    EXPECT_EQ(series.MaxValue(), c.max);
    EXPECT_EQ(series.last_index, static_cast<int>(c.values.size()) - 1);
  }
}

TEST(DataSeriesTest, TheStartValueTakesNoPartInTheExtremes) {
  DataSeries series;
  series.Init(1.0);
  series.Add(1.0);
  // Set between two Adds and far above both: it must neither raise the maximum nor shift the next
  // value from index 1.
  series.SetStart(100.0);
  series.Add(-1.0);
  EXPECT_EQ(series.MaxValue(), 1.0);
  EXPECT_EQ(series.values[-1], 100.0);
  EXPECT_EQ(series.values[0], 1.0);
  EXPECT_EQ(series.values[1], -1.0);
  EXPECT_TRUE(series.has_start);
}

TEST(DataSeriesTest, The642ndValueStopsTheRunBeforeItIsStored) {
  DataSeries series;
  series.Init(1.0);
  for (int i = 0; i < 641; ++i) series.Add(1.0);
  EXPECT_EQ(series.last_index, 640);
  try {
    // 9 exceeds the maximum of 1, so an extreme updated before the range check would show below.
    series.Add(9.0);
    ADD_FAILURE() << "no runtime error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), 201);
    EXPECT_EQ(error.location(), "DataSeries.Add");
  }
  EXPECT_EQ(series.last_index, 640);
  EXPECT_EQ(series.MaxValue(), 1.0);
}

TEST(DataSeriesTest, InitEmptiesTheSeriesButKeepsTheMarkerMode) {
  DataSeries series;
  series.Init(1.0);
  // Every field is moved off its default before the second Init, so one that it failed to reset
  // would show.
  series.SetStart(3.0);
  series.Add(-4.0);
  series.Add(4.0);
  series.SetColor(2);
  series.SetMarkerMode(-1);
  series.markers = false;
  series.Init(0.5);
  EXPECT_EQ(series.last_index, -1);
  EXPECT_FALSE(series.has_start);
  EXPECT_EQ(series.values[-1], 0.0);
  EXPECT_EQ(series.values[0], 0.0);
  EXPECT_EQ(series.MinValue(), 0.0);
  EXPECT_EQ(series.MaxValue(), 0.0);
  EXPECT_TRUE(series.markers);
  EXPECT_EQ(series.color, 0);
  EXPECT_EQ(series.x_step, 0.5);
  EXPECT_EQ(series.marker_mode, -1);
}

TEST(DataSeriesTest, ValuesOutsideMinusOneTo640StopTheRun) {
  SeriesValues values;
  // The nearest index past each end; -1 and 640 are still valid.
  for (int index : {-2, 641}) {
    try {
      values[index] = 1.0;
      ADD_FAILURE() << "no runtime error at " << index;
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code(), 201);
    }
  }
}

class DataSeriesDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plot_.Init();
    // With these ranges one unit is 10 pixels both ways, as the expected lines below show.
    plot_.SetXRange(0.0, 62.0);
    plot_.SetYRange(-21.0, 21.0);
  }

  RecordingDevice device_;
  PlotWindow plot_;
};

TEST_F(DataSeriesDrawTest, DrawHandsStyleAndValuesToPlot) {
  DataSeries series;
  series.Init(1.0);
  series.SetStart(0.0);
  series.Add(1.0);
  series.Add(2.0);
  series.SetColor(2);
  series.SetMarkerMode(-1);
  series.Draw(plot_, device_);
  // One step of one unit: the curve first rises at x 10, from y 225 to 215 since y grows downward,
  // then runs level to x 20.
  EXPECT_EQ(device_.calls(),
            (std::vector<std::string>{"SetColor(2)", "SetColor(2)", "Circle(10, 225, 2)",
                                      "Line(10, 225, 10, 215)", "Line(10, 215, 20, 215)",
                                      "Circle(10, 215, 2)"}));
  EXPECT_EQ(plot_.series_marker_mode, -1);
  EXPECT_TRUE(plot_.series_has_start);
  EXPECT_TRUE(plot_.series_markers);
  EXPECT_EQ(series.last_index, 1);
}

TEST_F(DataSeriesDrawTest, AnEmptySeriesDrawsNoSegment) {
  DataSeries series;
  series.Init(1.0);
  series.SetMarkerMode(1);
  series.Draw(plot_, device_);
  // The count is 0, yet the colour is still set.
  EXPECT_EQ(device_.calls(), (std::vector<std::string>{"SetColor(0)", "SetColor(0)"}));
}

TEST_F(DataSeriesDrawTest, ANegativeColorStopsTheRunWhenDrawn) {
  DataSeries series;
  series.Init(1.0);
  // SetColor stores -2 unchecked; the error comes from Draw, even with no values to show.
  series.SetColor(-2);
  EXPECT_THROW(series.Draw(plot_, device_), RuntimeError);
}

}  // namespace
}  // namespace polydiv
