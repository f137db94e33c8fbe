// PlotResult: the first 40 terms t0..t39 of a block's series as steps over
// time on the graphics screen, shown until the user presses Enter.
#pragma once

#include "common/block_state.h"
#include "platform/console.h"

namespace polydiv {

// The picture is named after the block's output name without its extension
// (a PNG surface writes "<name>.png"). Without usable graphics the plot
// window reports and ends the run (ProgramEnd with exit code 1).
void PlotResult(const BlockState& block, Console& console);

}  // namespace polydiv
