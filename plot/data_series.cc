#include "plot/data_series.h"

#include "common/runtime_error.h"

namespace polydiv {

void DataSeries::Init(Real x_step) {
  Values.Fill(0.0);
  HasStart = false;
  LastIndex = -1;
  Minimum = 0.0;
  Maximum = 0.0;
  Markers = true;
  Color = 0;
  XStep = x_step;
}

void DataSeries::SetStart(Real Value) {
  Values[-1] = Value;
  HasStart = true;
}

void DataSeries::Add(Real Value) {
  ErrorLocation location("DataSeries.Add");
  if (LastIndex == SeriesValues::kLastIndex) RaiseRuntimeError(kRangeCheck);
  ++LastIndex;
  Values[LastIndex] = Value;
  if (Value < Minimum) Minimum = Value;
  if (Value > Maximum) Maximum = Value;
}

void DataSeries::Draw(PlotWindow& window, GraphicsDevice& graphics) const {
  window.SetSeriesStyle(graphics, Markers, MarkerMode, Color, HasStart);
  window.DrawSeries(graphics, Values, static_cast<std::int16_t>(LastIndex + 1), XStep);
}

}  // namespace polydiv
