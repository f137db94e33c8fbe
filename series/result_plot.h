// PlotResult: the first 40 terms t0..t39 of a block's series as steps over
// time on the graphics screen, shown until the user presses Enter.
#pragma once

#include <span>
#include <string_view>

#include "common/real.h"
#include "platform/console.h"
#include "plot/graphics_device.h"
#include "plot/plot_window.h"

namespace polydiv {

// The terms t0..t39 of the plot.
inline constexpr int kPlotTerms = 40;

// What a block's plot shows: the first terms of its series, and the name of
// its picture (a PNG surface writes "<name>.png").
struct PlotInput {
  std::string_view name;
  std::span<const Real, kPlotTerms> terms;
};

// Draws the plot in `window` (the run's one window, whose settings carry over
// to the next plot) through `graphics`. Without usable graphics it writes
// texts::kNoGraphics, reads keys until one below code 32 (or the end of
// input) and ends the run (ProgramEnd with kExitNoGraphics).
void PlotResult(const PlotInput& input, Console& console, PlotWindow& window,
                GraphicsDevice& graphics);

}  // namespace polydiv
