// DrawAxes: the frame of a plot in its window, and the text of its captions.
#pragma once

#include <cstdint>

#include "common/bounded_text.h"
#include "common/real.h"
#include "plot/graphics_device.h"
#include "plot/plot_window.h"

namespace polydiv {

// Background, titles, axes, tick marks and the four scale captions; notes the
// tick steps in the window for the captions.
void DrawAxes(PlotWindow& window, GraphicsDevice& graphics, std::int16_t first_index,
              std::int16_t count, Real x_step);

// The text of a tick step in a scale caption: at most seven decimals, no
// trailing zeros, and a "*" when the step shows as zero.
NumberText ScaleStepText(Real v);

}  // namespace polydiv
