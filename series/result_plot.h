// PlotResult: the first 40 terms t0..t39 of a block's series as steps over
// time on the graphics screen, shown until the user presses Enter.
#pragma once

#include <string_view>

#include "common/block_state.h"
#include "platform/console.h"
#include "plot/graphics_device.h"
#include "plot/plot_window.h"

namespace polydiv {

// The terms t0..t39 of the plot.
inline constexpr int kPlotTerms = 40;
static_assert(kPlotTerms <= kMaxTerms);

// The console line when there are no usable graphics, before its line end.
inline constexpr std::string_view kGraphicsMissingMessage =
    "Fejl - grafikdriver ( BGI fil ) mangler / passer ikke ";

// Draws the plot in `window` (the run's one window, whose settings carry over
// to the next plot) through `graphics`. The picture is named after the
// block's output name without its extension (a PNG surface writes
// "<name>.png"). Without usable graphics it writes kGraphicsMissingMessage,
// reads keys until one below code 32 (or the end of input) and ends the run
// (ProgramEnd with exit code 1). The terms the .PRN file kept are shown as
// they are; the block keeps those the plot works out.
void PlotResult(BlockState& block, Console& console, PlotWindow& window, GraphicsDevice& graphics);

}  // namespace polydiv
