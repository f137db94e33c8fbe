// PlotInverseRoots: the picture of a model's roots as time-series users know
// it from their statistics packages: the inverse roots 1/z in the complex
// plane with the unit circle, so that a stable model has all of them inside.
// It shows until the user presses Enter.
#pragma once

#include <complex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "plot/graphics_device.h"
#include "plot/plot_window.h"

namespace polydiv {

struct RootPicture {
  // One root as the picture shows it.
  struct Root {
    std::complex<double> z;
    // z lies outside the unit circle (1/z inside), as whoever solved it decided.
    bool outside = false;
  };

  // The title: the model's first text as its file holds it, in code page 865
  // or, from a data file saved as UTF-8, in UTF-8.
  std::string title;
  // Every root, once per multiplicity; a root 0 has no inverse to show.
  std::vector<Root> roots;
  // Every root lies outside the unit circle.
  bool stable = false;
};

// The largest |1/z| the plane shows; an inverse root beyond it is counted in
// a caption instead.
inline constexpr double kPlaneReach = 4.0;

// Draws the picture in `window` through `graphics`, names it `name` (a PNG
// surface writes "<name>.png") and waits on `console` for Enter, drawing it
// again when the window changes its size. False, having drawn nothing, when
// there are no graphics.
bool PlotInverseRoots(const RootPicture& picture, std::string_view name, PlotWindow& window,
                      GraphicsDevice& graphics, Console& console);

}  // namespace polydiv
