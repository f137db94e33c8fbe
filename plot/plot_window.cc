#include "plot/plot_window.h"

#include "plot/graphics_device.h"
#include "plot/palette.h"
#include "plot/pixel_range.h"

namespace polydiv {
void PlotWindow::Init() {
  Width = 640;
  Height = 480;
  SetTitles(" ", kCreditLine);
  SetColors(kBlue, kWhite, kBlack);
  SetXLabel("");
  SetYRange(-1.0, 1.0);
}

void PlotWindow::SetTitles(std::string_view title1, std::string_view title2) {
  Title1 = title1;
  Title2 = title2;
}

void PlotWindow::SetColors(std::uint16_t axis_color, std::uint16_t text_color,
                           std::uint16_t back_color) {
  AxisColor = axis_color;
  TextColor = text_color;
  BackColor = back_color;
}

void PlotWindow::SetXLabel(std::string_view Label) { XLabel = Label; }

bool PlotWindow::OpenGraphics(GraphicsDevice& graphics) {
  std::int16_t driver = kDetect;
  std::int16_t mode = 0;
  graphics.InitGraph(driver, mode, "");
  return graphics.GraphResult() == kGraphicsOk;
}

void PlotWindow::CloseGraphics(GraphicsDevice& graphics) { graphics.CloseGraph(); }

void PlotWindow::SetXRange(Real Low, Real High) {
  ErrorLocation location("SetXRange");
  if (Low == 0.0 && High == 0.0) High = 1.0;
  XMin = Low;
  XMax = High;
  XScale = XMax == XMin ? Real(Width - 20) : Real(Width - 20) / (XMax - XMin);
  OriginX = 10;
}

void PlotWindow::SetYRange(Real Low, Real High) {
  ErrorLocation location("SetYRange");
  if (Low > 0.0) Low = 0.0;
  if (High < 0.0) High = 0.0;
  if (Low == 0.0 && High == 0.0) High = 1.0;
  YMin = Low;
  YMax = High;
  YScale = Real(60 - Height) / (YMax - YMin);
  OriginY = ToInt16(std::int64_t{Height - 35} - Round(YScale * YMin));
}

}  // namespace polydiv
