// PlotWindow: the graph window of the plotting unit, a 640 x 480 frame with
// two titles, a named x axis, the x and y ranges with the scales and origin
// that follow from them, its colours, and the style of the series being
// drawn. The program keeps one window for the whole run, set to its defaults
// at start-up, so its settings carry over from plot to plot. It draws through
// the graphics device it is handed.
//
// A point (x, y) lies at column OriginX + Round(x * XScale) and row
// OriginY + Round(y * YScale): x counts from 0, not from XMin, so the vertical
// axis always stands for x = 0.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/bounded_text.h"
#include "common/real.h"
#include "plot/graphics_device.h"
#include "plot/series_values.h"

namespace polydiv {

// The default second title: the program's credit line.
inline constexpr std::string_view kCreditLine = "polydiv 1.0";

struct PlotWindow {
  std::int16_t Width = 0;
  std::int16_t Height = 0;
  Real XMin;
  Real XMax;
  Real YMin;  // never above 0
  Real YMax;  // never below 0, always above YMin
  Real XTickStep;
  Real YTickStep;
  Real XScale;               // pixels per x unit
  Real YScale;               // pixels per y unit, negative: rows grow downwards
  std::int16_t OriginX = 0;  // column of x = 0
  std::int16_t OriginY = 0;  // row of y = 0
  bool SeriesMarkers = false;
  std::int16_t SeriesMarkerMode = 0;
  std::int16_t SeriesColor = 0;
  bool SeriesHasStart = false;
  std::uint16_t AxisColor = 0;
  std::uint16_t BackColor = 0;
  std::uint16_t TextColor = 0;
  CommentText Title1;
  CommentText Title2;
  CommentText XLabel;

  // The defaults: 640 x 480, titles " " and kCreditLine, axes blue, text
  // white on black, no x label, y range -1 to 1. The x range stays unset.
  void Init();
  void SetTitles(std::string_view title1, std::string_view title2);
  void SetColors(std::uint16_t axis_color, std::uint16_t text_color, std::uint16_t back_color);
  void SetXLabel(std::string_view Label);

  // Enters graphics mode; false when there are no usable graphics (what to
  // tell the user then is the caller's business).
  [[nodiscard]] bool OpenGraphics(GraphicsDevice& graphics);
  void CloseGraphics(GraphicsDevice& graphics);

  // Both ends 0 make the range 0 to 1. Equal ends otherwise get the scale of
  // a range one unit long, so nothing is divided by zero.
  void SetXRange(Real Low, Real High);
  // The range is widened to include 0; both ends 0 make it 0 to 1.
  void SetYRange(Real Low, Real High);

  // Background, titles, axes, tick marks and the four scale captions
  // (plot_axes.cc).
  void DrawAxes(GraphicsDevice& graphics, std::int16_t FirstIndex, std::int16_t Count, Real x_step);

  // The two operations of one curve (series_drawing.cc).
  void SetSeriesStyle(GraphicsDevice& graphics, bool markers, std::int16_t marker_mode,
                      std::int16_t color, bool has_start);
  // Draws values[0 .. Count-1] (and the start value at -1) at x = 0, x_step,
  // 2 x_step, ... as lines (SeriesMarkerMode 0) or steps, leaving out every
  // segment with a column or row at -2000 or below or at 2000 or above.
  void DrawSeries(GraphicsDevice& graphics, const SeriesValues& values, std::int16_t Count,
                  Real x_step);

 private:
  bool PointsStayInRange(const SeriesValues& values, std::int16_t Count, Real x_step) const;
};

}  // namespace polydiv
