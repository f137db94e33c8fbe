#include "series/result_plot.h"

#include "plot/data_series.h"
#include "plot/graphics_device.h"
#include "plot/plot_window.h"
#include "series/output_name.h"
#include "series/series_term.h"

namespace polydiv {
namespace {

constexpr int kTerms = 40;

// Leaves graphics mode on every way out of the plot, a Ctrl-C during the
// wait included, so the console text is back before anything else is said.
class GraphicsMode {
 public:
  GraphicsMode() { Plot.OpenGraphics(); }
  ~GraphicsMode() { Plot.CloseGraphics(); }
  GraphicsMode(const GraphicsMode&) = delete;
  GraphicsMode& operator=(const GraphicsMode&) = delete;
};

}  // namespace

void PlotResult(const BlockState& block, Console& console) {
  ErrorLocation here("PlotResult");
  DataSeries series;
  series.Init(1.0);
  series.SetStart(0.0);
  Coefficients remainder = block.N;
  Coefficients d = block.D;
  if (!block.TermsKnown)
    PreparePowerSeries(remainder, d,
                       block.MaxN >= 0);  // only a block with a power series is plotted
  for (int k = 0; k < kTerms; ++k) {
    series.Add(block.TermsKnown ? block.Terms[static_cast<std::size_t>(k)]
                                : SeriesTerm(remainder, d, block.MaxDegree));
  }
  Real low = series.MinValue();
  Real high = series.MaxValue();
  series.SetColor(2);

  Plot.SetTitles("Resultat fra polynomisk division", kCreditLine);
  Plot.SetColors(1, 15, 0);
  Plot.SetXLabel("Tid");
  // The console text so far belongs on the text screen, before the picture.
  console.Flush();
  GraphicsMode graphics;
  Plot.SetXRange(0.0, kTerms - 1.0);
  Plot.SetYRange(low, high);
  Plot.DrawAxes(0, kTerms, 1.0);
  series.SetMarkerMode(-1);
  series.Draw();

  ShowPicture(FormOutputName(block.OutputName, ""));
  console.WaitForEnter([] { RedrawPicture(); });  // Enter, or the end of input, ends the plot
}

}  // namespace polydiv
