// DrawAxes: the frame of one plot. Tick marks stand a power of ten
// of points apart on the x axis and a power of ten of y units apart on the y
// axis, every fifth one longer; the captions name the last index, the x and
// the y distance between two ticks.
#include "plot/plot_axes.h"

#include <cstdint>

#include "common/number_forms.h"
#include "common/texts.h"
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

void DrawAxes(PlotWindow& window, GraphicsDevice& graphics, std::int16_t first_index,
              std::int16_t count, Real x_step) {
  ErrorLocation location("DrawAxes");

  // Where nothing is drawn, only what could stop the run is worked out: the
  // 16-bit positions, the ranges of the tick loops and the tick steps.
  const bool draws = !graphics.DrawsNothing();
  const std::int16_t right = ToInt16(window.width - 1);
  const std::int16_t bottom = ToInt16(window.height - 1);
  const std::int16_t title2_column =
      ToInt16(window.width - 8 * static_cast<int>(window.title2.size()) - 22);
  if (draws) {
    graphics.SetFillStyle(1, window.back_color);
    graphics.Bar(0, 0, right, bottom);
    graphics.SetLineStyle(0, 0, 1);

    graphics.SetColor(window.text_color);
    graphics.OutTextXY(200, 1, window.title1);
    graphics.OutTextXY(title2_column, 1, window.title2);

    graphics.SetColor(window.axis_color);
    graphics.Line(window.origin_x, 0, window.origin_x, bottom);
    graphics.Line(0, window.origin_y, right, window.origin_y);
  }

  Real x_tick_factor = 1.0;
  while (Real(120.0) * x_tick_factor < Real(count)) x_tick_factor *= 10.0;
  Real d = x_tick_factor * x_step;
  window.x_tick_step = Abs(d);

  // X ticks from x = d on, to the right edge.
  DrawTicks(
      d, d, window.x_scale, window.origin_x,
      [&window](std::int64_t column) { return column <= window.width - 1; },
      [&] { return draws || !MultiplesStayInRange(d, window.x_scale, kMaxTicks); },
      [&](int tick, std::int64_t column) {
        DrawTickLine(graphics, column, window.origin_y, column,
                     window.origin_y + (IsLong(tick) ? 10 : 4));
      });

  Real reach = window.y_max;
  if (Abs(window.y_min) > reach) reach = Abs(window.y_min);
  Real y_step = 1.0;
  for (int i = 0; i < kMaxTicks && y_step > reach; ++i) y_step /= 10.0;
  for (int i = 0; i < kMaxTicks && y_step < reach; ++i) y_step *= 10.0;
  y_step /= 10.0;
  if (Real(4.0) * y_step > reach) y_step /= 10.0;
  window.y_tick_step = y_step;

  // Y ticks below the axis, down to the bottom edge, then above it, up to
  // the top edge.
  const bool y_ticks = draws || !MultiplesStayInRange(y_step, window.y_scale, kMaxTicks);
  const auto y_tick = [&](int tick, std::int64_t row) {
    DrawTickLine(graphics, window.origin_x - (IsLong(tick) ? 10 : 4), row, window.origin_x, row);
  };
  DrawTicks(
      -y_step, -y_step, window.y_scale, window.origin_y,
      [&window](std::int64_t row) { return row <= window.height - 1; },
      [y_ticks] { return y_ticks; }, y_tick);
  DrawTicks(
      y_step, y_step, window.y_scale, window.origin_y, [](std::int64_t row) { return row >= 1; },
      [y_ticks] { return y_ticks; }, y_tick);

  const std::int16_t caption_row = ToInt16(window.height - 20);
  const std::int16_t last = ToInt16(first_index + count - 1);
  const std::int16_t y_caption_column = ToInt16(window.origin_x + 3);
  CaptionText caption = "n=";
  caption += NumberText(FormatInteger(last, 0)).view();
  const std::int16_t last_column = ToInt16(window.width - 8 * static_cast<int>(caption.size()));
  if (!draws) return;

  graphics.SetColor(window.text_color);
  if (first_index != 0) {
    CaptionText first = "n=";
    first += NumberText(FormatInteger(first_index, 0)).view();
    graphics.OutTextXY(0, caption_row, first);
  }
  graphics.OutTextXY(last_column, caption_row, caption);

  caption = texts::kScale.text();
  caption += " ";
  caption += "n:";
  caption += NumberText(FormatFixed(x_tick_factor, 1, 0)).view();
  caption += "  ";
  caption += window.x_label.view();
  caption += ":";
  caption += ScaleStepText(window.x_tick_step).view();
  graphics.OutTextXY(ToInt16((window.width - 8 * static_cast<int>(caption.size())) / 2 - 2),
                     caption_row, caption);

  caption = texts::kScale.text();
  caption += ScaleStepText(window.y_tick_step).view();
  graphics.OutTextXY(y_caption_column, 1, caption);
}

}  // namespace polydiv
