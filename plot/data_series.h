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
  bool Markers = true;  // circles on short series
  // 0 straight segments, above 0 steps holding each value forward, below 0
  // steps holding each value backward with a circle on the first point.
  // Init leaves it alone; it is 0 until first set.
  std::int16_t MarkerMode = 0;
  std::int16_t Color = 0;
  Real XStep;
  bool HasStart = false;  // Values[-1] holds a start value
  Real Minimum;
  Real Maximum;
  std::int16_t LastIndex = -1;  // -1 while empty
  SeriesValues Values;

  // Empties the series; every setting but MarkerMode back to its default.
  void Init(Real x_step);
  void SetStart(Real value);
  // A 642nd value is the range-check error 201, raised before it is stored.
  void Add(Real value);
  Real MinValue() const { return Minimum; }
  Real MaxValue() const { return Maximum; }
  void SetColor(std::int16_t color) { Color = color; }
  void SetMarkerMode(std::int16_t mode) { MarkerMode = mode; }
  // Draws the series in `window` through `graphics`, which must be in
  // graphics mode with the window's ranges set.
  void Draw(PlotWindow& window, GraphicsDevice& graphics) const;
};

}  // namespace polydiv
