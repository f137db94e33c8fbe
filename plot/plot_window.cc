/*
 * Turns value ranges into the scales and origin that place points on the screen, and stores the
 * texts and colors drawn with them. The range setters compute from width and height, so Init must
 * run before them; a later change of size needs the ranges set again.
 */
#include "plot/plot_window.h"

#include "plot/graphics_device.h"
#include "plot/palette.h"
#include "plot/pixel_range.h"

namespace polydiv {
void PlotWindow::Init() {
  width = 640;
  height = 480;
  SetTitles(" ", kCreditLine);
  SetColors(kBlue, kWhite, kBlack);
  SetXLabel("");
  SetYRange(-1.0, 1.0);
}

void PlotWindow::SetTitles(std::string_view first, std::string_view second) {
  title1 = first;
  title2 = second;
}

void PlotWindow::SetColors(std::uint16_t axis, std::uint16_t text, std::uint16_t back) {
  axis_color = axis;
  text_color = text;
  back_color = back;
}

void PlotWindow::SetXLabel(std::string_view label) { x_label = label; }

bool PlotWindow::OpenGraphics(GraphicsDevice& graphics) {
  std::int16_t driver = kDetect;
  std::int16_t mode = 0;
  graphics.InitGraph(driver, mode, "");
  return graphics.GraphResult() == kGraphicsOk;
}

void PlotWindow::CloseGraphics(GraphicsDevice& graphics) { graphics.CloseGraph(); }

void PlotWindow::SetXRange(Real low, Real high) {
  ErrorLocation location("SetXRange");
  if (low == 0.0 && high == 0.0) high = 1.0;
  x_min = low;
  x_max = high;
  x_scale = x_max == x_min ? Real(width - 20) : Real(width - 20) / (x_max - x_min);
  origin_x = 10;
}

void PlotWindow::SetYRange(Real low, Real high) {
  ErrorLocation location("SetYRange");
  if (low > 0.0) low = 0.0;
  if (high < 0.0) high = 0.0;
  if (low == 0.0 && high == 0.0) high = 1.0;
  y_min = low;
  y_max = high;
  // The range fills the rows from height - 35 up to 25. For -1 to 1 at height 480 the scale is
  // -420 / 2 = -210 and the origin 445 - 210 = 235.
  y_scale = Real(60 - height) / (y_max - y_min);
  origin_y = ToInt16(std::int64_t{height - 35} - Round(y_scale * y_min));
}

}  // namespace polydiv
