// SetSeriesStyle and DrawSeries: one curve drawn into
// the window as straight segments or as steps, with small circles as markers
// on short series. A segment that reaches far off the screen is left out
// whole, so a value the ranges do not cover cannot turn into a wild line.
#include "plot/series_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "plot/graphics_device.h"
#include "plot/pixel_range.h"
#include "plot/plot_window.h"

namespace polydiv {
namespace {

// A segment is drawn only when all its pixel coordinates lie strictly inside
// this bound.
constexpr std::int64_t kVisibilityBound = 2000;
// Markers only on series of fewer values than this.
constexpr int kMarkerLimit = 30;
constexpr std::uint16_t kMarkerRadius = 2;

bool Visible(std::int64_t value) { return value > -kVisibilityBound && value < kVisibilityBound; }

// A point's pixel: the column is a 16-bit value at once, the row stays wide
// until it is handed to the graphics layer.
struct Pixel {
  std::int16_t column;
  std::int64_t row;
};

// Every later point of the series: the values it reads exist, and its column
// and row can neither leave the range of Real or of a 32-bit integer nor give
// a column beyond 16 bits; so drawing nothing, the loop could not stop the run.
bool PointsStayInRange(const PlotWindow& window, const SeriesValues& values, std::int16_t count,
                       Real x_step) {
  if (count - 1 > SeriesValues::kLastIndex) return false;
  // Holding values forward, point i shows value i - 1.
  const int shift = window.series_marker_mode > 0 ? 1 : 0;
  double reach = 0.0;
  for (int i = 1; i <= count - 1; ++i) {
    reach = std::max(reach, std::fabs(values[i - shift].value()));
  }
  const double columns = std::fabs(x_step.value() * window.x_scale.value()) * count;
  return MultiplesStayInRange(x_step, window.x_scale, count) &&
         columns + std::abs(int{window.origin_x}) < 32000.0 &&
         reach * std::fabs(window.y_scale.value()) <= 1.0e9;
}

}  // namespace

void SetSeriesStyle(PlotWindow& window, GraphicsDevice& graphics, bool markers,
                    std::int16_t marker_mode, std::int16_t color, bool has_start) {
  ErrorLocation location("SetSeriesStyle");
  window.series_markers = markers;
  window.series_marker_mode = marker_mode;
  window.series_color = color;
  window.series_has_start = has_start;
  graphics.SetColor(ToColor(color));
}

void DrawSeries(const PlotWindow& window, GraphicsDevice& graphics, const SeriesValues& values,
                std::int16_t count, Real x_step) {
  ErrorLocation location("DrawSeries");
  const std::int16_t mode = window.series_marker_mode;
  auto map = [&window](Real x, Real y) {
    return Pixel{ToInt16(std::int64_t{window.origin_x} + Round(x * window.x_scale)),
                 std::int64_t{window.origin_y} + Round(y * window.y_scale)};
  };

  graphics.SetColor(ToColor(window.series_color));
  Real x = 0.0;
  Real y0;
  if (mode < 0) {
    y0 = window.series_has_start ? values[0] : Real(0.0);
  } else if (mode == 0) {
    y0 = values[0];
  } else {
    y0 = window.series_has_start ? values[-1] : values[0];
  }
  Pixel previous = map(x, y0);
  if (mode < 0) graphics.Circle(previous.column, ToInt16(previous.row), kMarkerRadius);
  if (graphics.DrawsNothing() && PointsStayInRange(window, values, count, x_step)) return;

  for (int i = 1; i <= count - 1; ++i) {
    x += x_step;
    Real y = mode > 0 ? values[i - 1] : values[i];
    Pixel current = map(x, y);
    bool visible = Visible(previous.column) && Visible(previous.row) && Visible(current.column) &&
                   Visible(current.row);
    if (visible && mode != 0) {
      std::int16_t r = ToInt16(current.row);
      graphics.Line(previous.column, ToInt16(previous.row), previous.column, r);
      graphics.Line(previous.column, r, current.column, r);
      if (count < kMarkerLimit && window.series_markers)
        graphics.Circle(previous.column, r, kMarkerRadius);
    } else if (visible) {
      graphics.Line(previous.column, ToInt16(previous.row), current.column, ToInt16(current.row));
    }
    previous = current;
  }
}

}  // namespace polydiv
