/*
 * Fills a series value by value while tracking its extremes, then passes style and values on for
 * drawing; Init comes first, as it sets the step and zeroes the extremes.
 */
#include "plot/data_series.h"

#include "common/runtime_error.h"
#include "plot/series_drawing.h"

namespace polydiv {

void DataSeries::Init(Real step) {
  values.Fill(0.0);
  has_start = false;
  last_index = -1;
  minimum = 0.0;
  maximum = 0.0;
  markers = true;
  color = 0;
  x_step = step;
}

void DataSeries::SetStart(Real value) {
  values[-1] = value;
  has_start = true;
}

void DataSeries::Add(Real value) {
  ErrorLocation location("DataSeries.Add");
  // Checked before the increment, so a full series (last_index 640) stays as it was.
  if (last_index == SeriesValues::kLastIndex) RaiseRuntimeError(kRangeCheck);
  ++last_index;
  values[last_index] = value;
  if (value < minimum) minimum = value;
  if (value > maximum) maximum = value;
}

void DataSeries::Draw(PlotWindow& window, GraphicsDevice& graphics) const {
  SetSeriesStyle(window, graphics, markers, marker_mode, color, has_start);
  // The count leaves out the start value: 0 when empty, 641 when full.
  DrawSeries(window, graphics, values, static_cast<std::int16_t>(last_index + 1), x_step);
}

}  // namespace polydiv
