// SetSeriesStyle and DrawSeries: one curve drawn into a plot window.
#pragma once

#include <cstdint>

#include "common/real.h"
#include "plot/graphics_device.h"
#include "plot/plot_window.h"
#include "plot/series_values.h"

namespace polydiv {

// Notes the style of the curve in the window and sets its color.
void SetSeriesStyle(PlotWindow& window, GraphicsDevice& graphics, bool markers,
                    std::int16_t marker_mode, std::int16_t color, bool has_start);
// Draws values[0 .. count-1] (and the start value at -1) at x = 0, x_step,
// 2 x_step, ... as lines (series_marker_mode 0) or steps, leaving out every
// segment with a column or row at -2000 or below or at 2000 or above.
void DrawSeries(const PlotWindow& window, GraphicsDevice& graphics, const SeriesValues& values,
                std::int16_t count, Real x_step);

}  // namespace polydiv
