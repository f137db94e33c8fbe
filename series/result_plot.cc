#include "series/result_plot.h"

#include "common/texts.h"
#include "plot/data_series.h"
#include "plot/graphics_device.h"
#include "plot/palette.h"
#include "plot/plot_axes.h"
#include "plot/plot_window.h"

namespace polydiv {
namespace {

[[noreturn]] void EndWithoutGraphics(Console& console) {
  console.WriteLine(texts::kNoGraphics.text());
  // Enter, Esc, an extended key and the end of input all have codes below 32.
  while (console.ReadKey() >= 32) {
  }
  throw ProgramEnd(kExitNoGraphics);
}

}  // namespace

void PlotResult(const PlotInput& input, Console& console, PlotWindow& window,
                GraphicsDevice& graphics) {
  ErrorLocation here("PlotResult");
  DataSeries series;
  series.Init(1.0);
  series.SetStart(0.0);
  for (const Real term : input.terms) series.Add(term);
  Real low = series.MinValue();
  Real high = series.MaxValue();
  series.SetColor(kGreen);

  window.SetTitles(texts::kPlotTitle.text(), kCreditLine);
  window.SetColors(kBlue, kWhite, kBlack);
  window.SetXLabel(texts::kTime.text());
  // The console text so far belongs on the text screen, before the picture.
  console.Flush();
  if (!window.OpenGraphics(graphics)) EndWithoutGraphics(console);
  GraphicsMode graphics_mode(window, graphics);
  window.SetXRange(0.0, kPlotTerms - 1.0);
  window.SetYRange(low, high);
  DrawAxes(window, graphics, 0, kPlotTerms, 1.0);
  series.SetMarkerMode(-1);
  series.Draw(window, graphics);

  graphics.ShowPicture(input.name);
  // Enter, or the end of input, ends the plot.
  console.WaitForEnter([&graphics] { graphics.RedrawPicture(); });
}

}  // namespace polydiv
