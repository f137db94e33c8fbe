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

void DataSeries::SetStart(Real value) {
  Values[-1] = value;
  HasStart = true;
}

void DataSeries::Add(Real value) {
  ErrorLocation location("DataSeries.Add");
  if (LastIndex == SeriesValues::kLastIndex) RaiseRuntimeError(kRangeCheck);
  ++LastIndex;
  Values[LastIndex] = value;
  if (value < Minimum) Minimum = value;
  if (value > Maximum) Maximum = value;
}

void DataSeries::Draw(PlotWindow& window, GraphicsDevice& graphics) const {
  window.SetSeriesStyle(graphics, Markers, MarkerMode, Color, HasStart);
  window.DrawSeries(graphics, Values, static_cast<std::int16_t>(LastIndex + 1), XStep);
}

}  // namespace polydiv
