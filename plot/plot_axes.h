// The captions of PlotWindow.DrawAxes (plot_axes.cc, which also draws the
// frame; DrawAxes itself is declared with the window in plot_window.h).
#pragma once

#include "common/bounded_text.h"
#include "common/real.h"

namespace polydiv {

// The text of a tick step in a scale caption: at most seven decimals, no
// trailing zeros, and a "*" when the step shows as zero.
NumberText ScaleStepText(Real v);

}  // namespace polydiv
