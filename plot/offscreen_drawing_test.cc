// Drawing where nobody looks: the window skips the drawing work, but every
// runtime error of the drawing path still stops the run where it would.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "plot/graphics_device.h"
#include "plot/plot_axes.h"
#include "plot/plot_window.h"
#include "plot/series_drawing.h"
#include "tests/doubles/plot/recording_device.h"

namespace polydiv {
namespace {

// Draws nothing and says so; counts the drawing calls that still reach it.
class BlindDevice final : public GraphicsDevice {
 public:
  void InitGraph(std::int16_t&, std::int16_t&, std::string_view) override {}
  std::int16_t GraphResult() override { return kGraphicsOk; }
  void SetFillStyle(std::uint16_t, std::uint16_t) override {}
  void Bar(std::int16_t, std::int16_t, std::int16_t, std::int16_t) override { ++drawn; }
  void SetLineStyle(std::uint16_t, std::uint16_t, std::uint16_t) override {}
  void SetColor(std::uint16_t) override {}
  void OutTextXY(std::int16_t, std::int16_t, std::string_view) override { ++drawn; }
  void Line(std::int16_t, std::int16_t, std::int16_t, std::int16_t) override { ++drawn; }
  void Circle(std::int16_t, std::int16_t, std::uint16_t) override {}
  void CloseGraph() override {}
  void ShowPicture(std::string_view) override {}
  bool DrawsNothing() const override { return true; }

  int drawn = 0;
};

// The error code of running `draw` on `device`, 0 when it ran through.
template <typename Draw>
int ErrorCodeOn(GraphicsDevice& device, Draw draw) {
  try {
    draw(device);
  } catch (const RuntimeError& error) {
    return error.code();
  }
  return 0;
}

PlotWindow Window(double y_low, double y_high) {
  PlotWindow window;
  window.Init();
  window.SetXRange(0.0, 39.0);
  window.SetYRange(y_low, y_high);
  return window;
}

TEST(OffscreenDrawing, TheAxesStopTheRunAsWhenDrawnAndSetTheSameTickSteps) {
  struct Case {
    std::int16_t first_index, count;
    double x_step, y_low, y_high;
  };
  const Case cases[] = {
      // the result plot
      {.first_index = 0, .count = 40, .x_step = 1.0, .y_low = -1.0, .y_high = 1.0},
      // tiny values
      {.first_index = 0, .count = 40, .x_step = 1.0, .y_low = 0.0, .y_high = 3e-30},
      // huge values
      {.first_index = 0, .count = 40, .x_step = 1.0, .y_low = -2e37, .y_high = 1e38},
      // ticks left of the screen
      {.first_index = 0, .count = 40, .x_step = -100.0, .y_low = -1.0, .y_high = 1.0},
      // a thousand ticks at the axis
      {.first_index = 0, .count = 40, .x_step = 0.0, .y_low = -1.0, .y_high = 1.0},
      // last index beyond 16 bits: 201
      {.first_index = 32767, .count = 2, .x_step = 1.0, .y_low = -1.0, .y_high = 1.0},
      // ticks beyond 32 bits: 207
      {.first_index = 0, .count = 40, .x_step = 1e9, .y_low = -1.0, .y_high = 1.0},
      // ticks to the left beyond 32 bits: 207
      {.first_index = 0, .count = 40, .x_step = -3e6, .y_low = -1.0, .y_high = 1.0},
      // ticks beyond the range of Real
      {.first_index = 0, .count = 40, .x_step = 1.7e37, .y_low = -1.0, .y_high = 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x_step);
    PlotWindow drawn = Window(c.y_low, c.y_high);
    PlotWindow blind = drawn;
    RecordingDevice recording;
    BlindDevice nothing;
    const int code = ErrorCodeOn(recording, [&](GraphicsDevice& graphics) {
      DrawAxes(drawn, graphics, c.first_index, c.count, c.x_step);
    });
    EXPECT_EQ(ErrorCodeOn(nothing,
                          [&](GraphicsDevice& graphics) {
                            DrawAxes(blind, graphics, c.first_index, c.count, c.x_step);
                          }),
              code);
    if (code == 0) {
      EXPECT_EQ(blind.x_tick_step, drawn.x_tick_step);
      EXPECT_EQ(blind.y_tick_step, drawn.y_tick_step);
      EXPECT_EQ(nothing.drawn, 0);
    }
  }
  PlotWindow window = Window(-1.0, 1.0);
  BlindDevice nothing;
  EXPECT_EQ(ErrorCodeOn(nothing,
                        [&](GraphicsDevice& graphics) { DrawAxes(window, graphics, 0, 40, 1e9); }),
            207);
}

TEST(OffscreenDrawing, TheSeriesStopsTheRunAsWhenDrawn) {
  struct Case {
    std::int16_t mode;
    std::vector<double> values;
    double x_step;
    int count;
  };
  const Case cases[] = {
      // the result plot: runs through
      {.mode = -1, .values = {1, 0.5, 0.25, -1}, .x_step = 1.0, .count = 4},
      // a column beyond 16 bits: 201
      {.mode = 0, .values = {0, 0}, .x_step = 4000.0, .count = 2},
      // the row of the first circle: 201
      {.mode = -1, .values = {-4000}, .x_step = 1.0, .count = 1},
      // a product beyond 32 bits: 207
      {.mode = 0, .values = {0, 3e8}, .x_step = 1.0, .count = 2},
      // the same, holding values forward
      {.mode = 1, .values = {0, 3e8, 0}, .x_step = 1.0, .count = 3},
      // a value never shown: runs through
      {.mode = 1, .values = {0, 0, 3e8}, .x_step = 1.0, .count = 3},
      // x beyond the range of Real: 205
      {.mode = 0, .values = {0, 0, 0}, .x_step = 1.7e38, .count = 3},
      // an index past 640: 201
      {.mode = 0, .values = {}, .x_step = 1.0, .count = 642},
      // the same, holding values forward
      {.mode = 1, .values = {}, .x_step = 1.0, .count = 643},
      // up to the end of the array: runs through
      {.mode = 0, .values = {}, .x_step = 1.0, .count = 641},
      // far off the screen, left out: runs through
      {.mode = 0, .values = {0, 1e5}, .x_step = 1.0, .count = 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    SeriesValues series;
    for (std::size_t i = 0; i < c.values.size(); ++i) series[static_cast<int>(i)] = c.values[i];
    PlotWindow drawn = Window(-21.0, 21.0);
    drawn.series_marker_mode = c.mode;
    drawn.series_has_start = true;
    PlotWindow blind = drawn;
    RecordingDevice recording;
    BlindDevice nothing;
    const auto count = static_cast<std::int16_t>(c.count);
    const int code = ErrorCodeOn(recording, [&](GraphicsDevice& graphics) {
      DrawSeries(drawn, graphics, series, count, c.x_step);
    });
    EXPECT_EQ(ErrorCodeOn(nothing,
                          [&](GraphicsDevice& graphics) {
                            DrawSeries(blind, graphics, series, count, c.x_step);
                          }),
              code);
    if (code == 0) {
      EXPECT_EQ(nothing.drawn, 0);
    }
  }
}

}  // namespace
}  // namespace polydiv
