// DataSeries: the values of one curve before it is drawn: up to 641 values at
// equal x distances after an optional start value, their running minimum and
// maximum (both start at 0, so the range they give always includes 0), and
// the curve's style. Draw hands style and values to a plot window.
#pragma once

#include <cstdint>

#include "common/real.h"
#include "plot/graphics_device.h"
#include "plot/plot_window.h"
#include "plot/series_values.h"

namespace polydiv {

struct DataSeries {
  bool markers = true;  // circles on short series
  // 0 straight segments, above 0 steps holding each value forward, below 0
  // steps holding each value backward with a circle on the first point.
  // Init leaves it alone; it is 0 until first set.
  std::int16_t marker_mode = 0;
  std::int16_t color = 0;
  Real x_step;
  bool has_start = false;  // Values[-1] holds a start value
  Real minimum;
  Real maximum;
  std::int16_t last_index = -1;  // -1 while empty
  SeriesValues values;

  // Empties the series; every setting but marker_mode back to its default.
  void Init(Real step);
  void SetStart(Real value);
  // A 642nd value is the range-check error 201, raised before it is stored.
  void Add(Real value);
  Real MinValue() const { return minimum; }
  Real MaxValue() const { return maximum; }
  void SetColor(std::int16_t value) { color = value; }
  void SetMarkerMode(std::int16_t mode) { marker_mode = mode; }
  // Draws the series in `window` through `graphics`, which must be in
  // graphics mode with the window's ranges set.
  void Draw(PlotWindow& window, GraphicsDevice& graphics) const;
};

}  // namespace polydiv
