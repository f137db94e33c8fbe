// PlotWindow: the graph window of the plotting unit, a 640 x 480 frame with
// two titles, a named x axis, the x and y ranges with the scales and origin
// that follow from them, its colors, and the style of the series being
// drawn. The program keeps one window for the whole run, set to its defaults
// at start-up, so its settings carry over from plot to plot. It draws through
// the graphics device it is handed.
//
// A point (x, y) lies at column origin_x + Round(x * x_scale) and row
// origin_y + Round(y * y_scale): x counts from 0, not from x_min, so the vertical
// axis always stands for x = 0.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/bounded_text.h"
#include "common/real.h"
#include "plot/graphics_device.h"

namespace polydiv {

// The default second title: the program's credit line.
inline constexpr std::string_view kCreditLine = "polydiv 1.0";

struct PlotWindow {
  std::int16_t width = 0;
  std::int16_t height = 0;
  Real x_min;
  Real x_max;
  Real y_min;  // never above 0
  Real y_max;  // never below 0, always above y_min
  Real x_tick_step;
  Real y_tick_step;
  Real x_scale;               // pixels per x unit
  Real y_scale;               // pixels per y unit, negative: rows grow downwards
  std::int16_t origin_x = 0;  // column of x = 0
  std::int16_t origin_y = 0;  // row of y = 0
  bool series_markers = false;
  std::int16_t series_marker_mode = 0;
  std::int16_t series_color = 0;
  bool series_has_start = false;
  std::uint16_t axis_color = 0;
  std::uint16_t back_color = 0;
  std::uint16_t text_color = 0;
  CommentText title1;
  CommentText title2;
  CommentText x_label;

  // The defaults: 640 x 480, titles " " and kCreditLine, axes blue, text
  // white on black, no x label, y range -1 to 1. The x range stays unset.
  void Init();
  void SetTitles(std::string_view first, std::string_view second);
  void SetColors(std::uint16_t axis, std::uint16_t text, std::uint16_t back);
  void SetXLabel(std::string_view label);

  // Enters graphics mode; false when there are no usable graphics (what to
  // tell the user then is the caller's business).
  [[nodiscard]] bool OpenGraphics(GraphicsDevice& graphics);
  void CloseGraphics(GraphicsDevice& graphics);

  // Both ends 0 make the range 0 to 1. Equal ends otherwise get the scale of
  // a range one unit long, so nothing is divided by zero.
  void SetXRange(Real low, Real high);
  // The range is widened to include 0; both ends 0 make it 0 to 1.
  void SetYRange(Real low, Real high);
};

// Leaves graphics mode on every way out of a plot, a Ctrl-C during the wait
// for Enter included, so the console text is back before anything else is said.
class GraphicsMode {
 public:
  GraphicsMode(PlotWindow& window, GraphicsDevice& graphics)
      : window_(window), graphics_(graphics) {}
  ~GraphicsMode() { window_.CloseGraphics(graphics_); }
  GraphicsMode(const GraphicsMode&) = delete;
  GraphicsMode& operator=(const GraphicsMode&) = delete;

 private:
  PlotWindow& window_;
  GraphicsDevice& graphics_;
};

}  // namespace polydiv
