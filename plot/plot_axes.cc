// PlotWindow.DrawAxes: the frame of one plot. Tick marks stand a power of ten
// of points apart on the x axis and a power of ten of y units apart on the y
// axis, every fifth one longer; the captions name the last index, the x and
// the y distance between two ticks.
#include "plot/plot_axes.h"

#include <cstdint>

#include "common/number_forms.h"
#include "plot/graphics_device.h"
#include "plot/pixel_range.h"
#include "plot/plot_window.h"

namespace polydiv {
namespace {

// Every tick loop ends at the window's edge or after this many ticks, so any
// step, even 0, costs a bounded amount of work.
constexpr int kMaxTicks = 1000;

// The pixel of a tick at origin + Round(product), worked out in full so that
// the edge tests see where it really lies; a tick whose pixel does not fit in
// 16 bits lies far off the screen and is not drawn.
std::int64_t TickPixel(std::int16_t origin, Real product) {
  return std::int64_t{origin} + Round(product);
}

void DrawTickLine(GraphicsDevice& graphics, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                  std::int64_t y2) {
  if (FitsInt16(x1) && FitsInt16(y1) && FitsInt16(x2) && FitsInt16(y2)) {
    graphics.Line(ToInt16(x1), ToInt16(y1), ToInt16(x2), ToInt16(y2));
  }
}

bool IsLong(int tick) { return tick % 5 == 0; }

// The ticks of one direction of an axis, at the values first, first + step,
// ... on the pixels origin + Round(value * scale). Each further tick comes
// only while the one before it stood inside the window, so the last one
// drawn may lie beyond the edge; `enabled` is asked once the first tick is
// known to stand inside.
template <typename Inside, typename Enabled, typename Draw>
void DrawTicks(Real first, Real step, Real scale, std::int16_t origin, Inside inside,
               Enabled enabled, Draw draw) {
  Real value = first;
  std::int64_t pixel = TickPixel(origin, value * scale);
  bool more = inside(pixel) && enabled();
  for (int tick = 1; more && tick <= kMaxTicks; ++tick) {
    draw(tick, pixel);
    more = inside(pixel);
    if (more && tick < kMaxTicks) {
      value += step;
      pixel = TickPixel(origin, value * scale);
    }
  }
}

}  // namespace

NumberText ScaleStepText(Real v) {
  // The digits past the seventh decimal are cut below, not rounded: 1e-10
  // lifts a step that binary arithmetic left just under a round decimal
  // (0.09999999999 for 0.1) onto it first.
  NumberText t = FormatFixed(v + Real(1e-10), 1, 10).view();
  if (t.view().find('.') != std::string_view::npos) {
    while (!t.empty() && t.back() == '0') t.pop_back();
  }
  if (!t.empty() && t.back() == '.') t.pop_back();
  std::size_t point = t.view().find('.');
  if (point != std::string_view::npos) {
    std::size_t keep = point + 1 + 7;
    while (t.size() > keep) t.pop_back();
  }
  if (t.view().find_first_not_of("0.") == std::string_view::npos) t += '*';
  return t;
}

void PlotWindow::DrawAxes(GraphicsDevice& graphics, std::int16_t FirstIndex, std::int16_t Count,
                          Real x_step) {
  ErrorLocation location("DrawAxes");
  const int width = Width;
  const int height = Height;
  const std::int16_t origin_x = OriginX;
  const std::int16_t origin_y = OriginY;

  // Where nothing is drawn, only what could stop the run is worked out: the
  // 16-bit positions, the ranges of the tick loops and the tick steps.
  const bool draws = !graphics.DrawsNothing();
  const std::int16_t right = ToInt16(width - 1);
  const std::int16_t bottom = ToInt16(height - 1);
  const std::int16_t title2_column = ToInt16(width - 8 * static_cast<int>(Title2.size()) - 22);
  if (draws) {
    graphics.SetFillStyle(1, BackColor);
    graphics.Bar(0, 0, right, bottom);
    graphics.SetLineStyle(0, 0, 1);

    graphics.SetColor(TextColor);
    graphics.OutTextXY(200, 1, Title1);
    graphics.OutTextXY(title2_column, 1, Title2);

    graphics.SetColor(AxisColor);
    graphics.Line(origin_x, 0, origin_x, bottom);
    graphics.Line(0, origin_y, right, origin_y);
  }

  Real XTickFactor = 1.0;
  while (Real(120.0) * XTickFactor < Real(Count)) XTickFactor *= 10.0;
  Real d = XTickFactor * x_step;
  XTickStep = Abs(d);

  // X ticks from x = d on, to the right edge.
  DrawTicks(
      d, d, XScale, origin_x, [width](std::int64_t column) { return column <= width - 1; },
      [&] { return draws || !MultiplesStayInRange(d, XScale, kMaxTicks); },
      [&](int tick, std::int64_t column) {
        DrawTickLine(graphics, column, origin_y, column, origin_y + (IsLong(tick) ? 10 : 4));
      });

  Real reach = YMax;
  if (Abs(YMin) > reach) reach = Abs(YMin);
  Real y_step = 1.0;
  for (int i = 0; i < kMaxTicks && y_step > reach; ++i) y_step /= 10.0;
  for (int i = 0; i < kMaxTicks && y_step < reach; ++i) y_step *= 10.0;
  y_step /= 10.0;
  if (Real(4.0) * y_step > reach) y_step /= 10.0;
  YTickStep = y_step;

  // Y ticks below the axis, down to the bottom edge, then above it, up to
  // the top edge.
  const bool y_ticks = draws || !MultiplesStayInRange(y_step, YScale, kMaxTicks);
  const auto y_tick = [&](int tick, std::int64_t row) {
    DrawTickLine(graphics, origin_x - (IsLong(tick) ? 10 : 4), row, origin_x, row);
  };
  DrawTicks(
      -y_step, -y_step, YScale, origin_y, [height](std::int64_t row) { return row <= height - 1; },
      [y_ticks] { return y_ticks; }, y_tick);
  DrawTicks(
      y_step, y_step, YScale, origin_y, [](std::int64_t row) { return row >= 1; },
      [y_ticks] { return y_ticks; }, y_tick);

  const std::int16_t caption_row = ToInt16(height - 20);
  const std::int16_t last = ToInt16(FirstIndex + Count - 1);
  const std::int16_t y_caption_column = ToInt16(origin_x + 3);
  CaptionText caption = "n=";
  caption += NumberText(FormatInteger(last, 0)).view();
  const std::int16_t last_column = ToInt16(width - 8 * static_cast<int>(caption.size()));
  if (!draws) return;

  graphics.SetColor(TextColor);
  if (FirstIndex != 0) {
    CaptionText first = "n=";
    first += NumberText(FormatInteger(FirstIndex, 0)).view();
    graphics.OutTextXY(0, caption_row, first);
  }
  graphics.OutTextXY(last_column, caption_row, caption);

  caption = "Skala: ";
  caption += "n:";
  caption += NumberText(FormatFixed(XTickFactor, 1, 0)).view();
  caption += "  ";
  caption += XLabel.view();
  caption += ":";
  caption += ScaleStepText(XTickStep).view();
  graphics.OutTextXY(ToInt16((width - 8 * static_cast<int>(caption.size())) / 2 - 2), caption_row,
                     caption);

  caption = "Skala:";
  caption += ScaleStepText(YTickStep).view();
  graphics.OutTextXY(y_caption_column, 1, caption);
}

}  // namespace polydiv
