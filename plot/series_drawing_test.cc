/*
 * Checks, call by call, how one curve is drawn: the device records its graphics calls as text, and
 * most tests compare that list with an expected one. The style travels through the window, since
 * DrawSeries takes no mode or color of its own, so SetSeriesStyle has to run before it. The
 * fixture's Draw follows that order and returns only what DrawSeries itself sent. Tests of runtime
 * errors and of the array's end call both functions directly, because they need a count that
 * differs from the number of values supplied.
 */
#include "plot/series_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plot/graphics_device.h"
#include "plot/plot_window.h"
#include "tests/doubles/plot/recording_device.h"

namespace polydiv {
namespace {

using Calls = std::vector<std::string>;

// A window where (x, y) lies at column 10 + 10x and row 235 - 10y.
class DrawSeriesTest : public ::testing::Test {
 protected:
  // The ranges give 10 pixels per unit both ways, so whole values land on whole pixels: x = 62 is
  // column 630, y = 21 is row 25 and y = -21 is row 445.
  void SetUp() override {
    window_.Init();
    window_.SetXRange(0.0, 62.0);
    window_.SetYRange(-21.0, 21.0);
  }

  // Draws `values` (the start value first) with the given style.
  Calls Draw(std::int16_t mode, bool has_start, bool markers, double start,
             const std::vector<double>& values, double x_step = 1.0) {
    // Elements not assigned below stay 0, which the tests with an empty list rely on.
    SeriesValues series;
    series[-1] = start;
    for (std::size_t i = 0; i < values.size(); ++i) series[static_cast<int>(i)] = values[i];
    SetSeriesStyle(window_, device_, markers, mode, 2, has_start);
    // Drops the SetColor call made by SetSeriesStyle. The SetColor(2) that heads the expected
    // lists therefore comes from DrawSeries.
    device_.clear();
    DrawSeries(window_, device_, series, static_cast<std::int16_t>(values.size()), x_step);
    return device_.calls();
  }

  RecordingDevice device_;
  PlotWindow window_;
};

TEST_F(DrawSeriesTest, SetSeriesStyleStoresTheStyleAndSetsTheColor) {
  SetSeriesStyle(window_, device_, true, -1, 2, true);
  EXPECT_TRUE(window_.series_markers);
  EXPECT_EQ(window_.series_marker_mode, -1);
  EXPECT_EQ(window_.series_color, 2);
  EXPECT_TRUE(window_.series_has_start);
  EXPECT_EQ(device_.calls(), Calls{"SetColor(2)"});
}

// Values 1, 2, 3 lie at rows 225, 215, 205, and the start value 5 at row 185. Three values give
// two segments or steps. Forward, step i holds value i, so value 3 does not appear; the start
// value only sets where the first riser begins, which has no length without one. Backward, step i
// holds value i + 1, and the level before the first step is value 0 of the series, or zero without
// a start; row 185 appears in neither backward case.
TEST_F(DrawSeriesTest, TheThreeModes) {
  struct Case {
    const char* name;
    std::int16_t mode;
    bool has_start;
    Calls calls;
  };
  const Case cases[] = {
      {.name = "lines, no markers in mode 0",
       .mode = 0,
       .has_start = true,
       .calls = {"SetColor(2)", "Line(10, 225, 20, 215)", "Line(20, 215, 30, 205)"}},
      {.name = "steps forward from the first value",
       .mode = 1,
       .has_start = false,
       .calls = {"SetColor(2)", "Line(10, 225, 10, 225)", "Line(10, 225, 20, 225)",
                 "Circle(10, 225, 2)", "Line(20, 225, 20, 215)", "Line(20, 215, 30, 215)",
                 "Circle(20, 215, 2)"}},
      {.name = "steps forward from the start value",
       .mode = 1,
       .has_start = true,
       .calls = {"SetColor(2)", "Line(10, 185, 10, 225)", "Line(10, 225, 20, 225)",
                 "Circle(10, 225, 2)", "Line(20, 225, 20, 215)", "Line(20, 215, 30, 215)",
                 "Circle(20, 215, 2)"}},
      {.name = "steps backward with a start value",
       .mode = -1,
       .has_start = true,
       .calls = {"SetColor(2)", "Circle(10, 225, 2)", "Line(10, 225, 10, 215)",
                 "Line(10, 215, 20, 215)", "Circle(10, 215, 2)", "Line(20, 215, 20, 205)",
                 "Line(20, 205, 30, 205)", "Circle(20, 205, 2)"}},
      {.name = "steps backward from 0 without one",
       .mode = -1,
       .has_start = false,
       .calls = {"SetColor(2)", "Circle(10, 235, 2)", "Line(10, 235, 10, 215)",
                 "Line(10, 215, 20, 215)", "Circle(10, 215, 2)", "Line(20, 215, 20, 205)",
                 "Line(20, 205, 30, 205)", "Circle(20, 205, 2)"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Draw(c.mode, c.has_start, /*markers=*/true, 5.0, {1, 2, 3}), c.calls) << c.name;
  }
}

TEST_F(DrawSeriesTest, NothingButTheColorAndTheFirstCircleForCountBelowTwo) {
  for (const std::vector<double>& values : {std::vector<double>{}, std::vector<double>{4}}) {
    // The first circle of mode -1 comes before any step, so it needs no second value. An empty
    // series still reads index 0, which holds 0 and gives row 235; the value 4 gives row 195.
    EXPECT_EQ(Draw(-1, true, true, 0.0, values),
              (Calls{"SetColor(2)", values.empty() ? "Circle(10, 235, 2)" : "Circle(10, 195, 2)"}));
    EXPECT_EQ(Draw(0, true, true, 0.0, values), Calls{"SetColor(2)"});
    EXPECT_EQ(Draw(1, true, true, 0.0, values), Calls{"SetColor(2)"});
  }
}

// With 29 values there are 28 steps with a circle each, plus the first circle of mode -1. That
// first one depends neither on the count nor on the markers flag, which is why the other cases
// expect 1 and not 0.
TEST_F(DrawSeriesTest, MarkersOnlyBelow30ValuesAndWhenWanted) {
  struct Case {
    std::size_t count;
    bool markers;
    long circles;
  };
  for (Case c : {Case{.count = 29, .markers = true, .circles = 29},
                 Case{.count = 30, .markers = true, .circles = 1},
                 Case{.count = 40, .markers = true, .circles = 1},
                 Case{.count = 29, .markers = false, .circles = 1}}) {
    Calls calls = Draw(-1, true, c.markers, 0.0, std::vector<double>(c.count, 0.5), 0.1);
    // Searching backward from position 0 can match only at the start of the string, so this is a
    // prefix test.
    long circles = std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
      return call.rfind("Circle", 0) == 0;
    });
    EXPECT_EQ(circles, c.circles) << c.count << " values";
  }
}

TEST_F(DrawSeriesTest, SegmentsReaching2000PixelsAreLeftOut) {
  // Rows 2000 and -2000 are beyond the bound, rows 1999 and -1999 inside it.
  EXPECT_EQ(Draw(0, false, false, 0.0, {0, -176.5, 0, 0}),
            (Calls{"SetColor(2)", "Line(30, 235, 40, 235)"}));
  // 235 + 1765 is row 2000 and 235 - 2235 is row -2000. The value at index 1 ends the first
  // segment and begins the second, so both go and only the third is left.
  EXPECT_EQ(Draw(0, false, false, 0.0, {0, 223.5, 0, 0}),
            (Calls{"SetColor(2)", "Line(30, 235, 40, 235)"}));
  EXPECT_EQ(Draw(0, false, false, 0.0, {0, -176.4, 223.4}),
            (Calls{"SetColor(2)", "Line(10, 235, 20, 1999)", "Line(20, 1999, 30, -1999)"}));
  // The same for columns.
  EXPECT_EQ(Draw(0, false, false, 0.0, {0, 0}, 199.0), Calls{"SetColor(2)"});
  // 10 + 1989 is column 1999, just inside; the step of 199.0 above gives 10 + 1990 = 2000.
  EXPECT_EQ(Draw(0, false, false, 0.0, {0, 0}, 198.9),
            (Calls{"SetColor(2)", "Line(10, 235, 1999, 235)"}));
  // A left-out step takes its marker with it.
  EXPECT_EQ(Draw(-1, true, true, 0.0, {0, 300, 0, 0}),
            (Calls{"SetColor(2)", "Circle(10, 235, 2)", "Line(30, 235, 30, 235)",
                   "Line(30, 235, 40, 235)", "Circle(30, 235, 2)"}));
}

// x grows by adding x_step: ten steps of 0.1 come to 0.9999999999999999,
// whose column lies below the one of 1.0.
TEST_F(DrawSeriesTest, XIsAccumulatedByAddition) {
  // The wider scale is needed to see the difference: x = 1.0 would give 77.5 and round up to
  // column 88, while the accumulated sum stays just below and gives 87. At 10 pixels per unit both
  // would be column 20.
  window_.SetXRange(0.0, 8.0);  // 77.5 pixels per unit
  Calls calls = Draw(0, false, false, 0.0, std::vector<double>(11, 0.0), 0.1);
  EXPECT_EQ(calls.back(), "Line(80, 235, 87, 235)");
}

TEST_F(DrawSeriesTest, LimitsOfTheUnitStopTheRun) {
  struct Case {
    const char* name;
    std::int16_t mode;
    std::vector<double> values;
    double x_step;
    int count;
    int code;
  };
  // At 10 pixels per unit, x = 4000 gives column 40010 and y = -4000 row 40235, both above 32767;
  // 3e8 times 10 is 3e9, above 2147483647. The last two cases reach index 641: as the end of the
  // last line with 642 points, as the level of the last step with 643. Columns reach 2000 from x =
  // 199 on, so values are read even where their segments are left out.
  const Case cases[] = {
      {.name = "column beyond 16 bits",
       .mode = 0,
       .values = {0, 0},
       .x_step = 4000.0,
       .count = 2,
       .code = 201},
      {.name = "row of the first circle beyond 16 bits",
       .mode = -1,
       .values = {-4000},
       .x_step = 1.0,
       .count = 1,
       .code = 201},
      {.name = "a product beyond 32 bits",
       .mode = 0,
       .values = {0, 3e8},
       .x_step = 1.0,
       .count = 2,
       .code = 207},
      {.name = "an index past 640",
       .mode = 0,
       .values = {},
       .x_step = 1.0,
       .count = 642,
       .code = 201},
      {.name = "an index past 640 holding values forward",
       .mode = 1,
       .values = {},
       .x_step = 1.0,
       .count = 643,
       .code = 201},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeriesValues series;
    for (std::size_t i = 0; i < c.values.size(); ++i) series[static_cast<int>(i)] = c.values[i];
    // Stays outside the try block, so an error raised while setting the style is not taken for one
    // from DrawSeries.
    SetSeriesStyle(window_, device_, false, c.mode, 2, true);
    try {
      DrawSeries(window_, device_, series, static_cast<std::int16_t>(c.count), c.x_step);
      ADD_FAILURE() << "no runtime error";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code(), c.code);
      EXPECT_EQ(error.location(), "DrawSeries");
    }
  }
}

// The last value of the array is drawn: 641 values as lines, and 642 points
// held forward, whose last point shows value 640. Every point lies at column
// 10; only the last value is not 0.
TEST_F(DrawSeriesTest, CountsUpToTheEndOfTheArrayAreDrawn) {
  SeriesValues series;
  // Puts the last value at row 225 and leaves the others at row 235, so the final lines show
  // whether index 640 was reached.
  series[SeriesValues::kLastIndex] = 1.0;
  struct Case {
    std::int16_t mode;
    std::int16_t count;
    long lines;
    Calls last;
  };
  for (const Case& c : {Case{.mode = 0,
                       .count = 641,
                       .lines = 640,
                       .last = {"Line(10, 235, 10, 235)", "Line(10, 235, 10, 225)"}},
                        Case{.mode = 1,
                        .count = 642,
                        .lines = 2 * 641,
                        .last = {"Line(10, 235, 10, 225)", "Line(10, 225, 10, 225)"}}}) {
    SetSeriesStyle(window_, device_, false, c.mode, 2, false);
    device_.clear();
    // A step of 0 keeps hundreds of points at one column; with a step of 1 the later ones would
    // pass the 2000-pixel bound and the line counts would fall short.
    DrawSeries(window_, device_, series, c.count, 0.0);
    const Calls& calls = device_.calls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.starts_with("Line("); }),
              c.lines)
        << "mode " << c.mode;
    EXPECT_EQ(Calls(calls.end() - 2, calls.end()), c.last) << "mode " << c.mode;
  }
}

// The location shows that the color is already refused when the style is set, before anything is
// drawn.
TEST_F(DrawSeriesTest, NegativeColorStopsTheRun) {
  try {
    SetSeriesStyle(window_, device_, true, 0, -1, false);
    ADD_FAILURE() << "no runtime error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), 201);
    EXPECT_EQ(error.location(), "SetSeriesStyle");
  }
}

}  // namespace
}  // namespace polydiv
