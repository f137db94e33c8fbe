// One redraw in symbols, the painting a terminal without pixel graphics gets
// each time its window changes: polydiv's result plot and polydiv-roots'
// picture of twenty roots on the unit circle, at 80 x 24, 160 x 50 and a
// screen-filling 320 x 83 (6 x 13 cells).
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "bench/ar2_block.h"
#include "painting/terminal_image.h"
#include "plot/framebuffer_device.h"
#include "plot/plot_window.h"
#include "rootplot/root_plot.h"
#include "series/result_plot.h"
#include "series/series_expansion.h"
#include "tests/doubles/platform/string_console.h"
#include "tests/doubles/plot/test_surface.h"

namespace polydiv {
namespace {

Picture SeriesPicture() {
  TestSurface surface;
  FramebufferDevice device(&surface);
  PlotWindow window;
  window.Init();
  StringConsole console;
  SeriesExpansion series(Ar2Block());
  PlotResult({"ar2", series.First<kPlotTerms>()}, console, window, device);
  return *surface.shown_picture;
}

// 1 - B^20 and a root 2 three times: crosses on the circle and a multiplicity.
Picture RootsPicture() {
  RootPicture picture;
  picture.title = "1 - B^20 og (1 - 0.5B)^3";
  for (int k = 0; k < 20; ++k) {
    picture.roots.push_back({std::polar(1.0, 2 * std::numbers::pi * k / 20), false});
  }
  for (int k = 0; k < 3; ++k) picture.roots.push_back({2.0, true});
  TestSurface surface;
  FramebufferDevice device(&surface);
  PlotWindow window;
  window.Init();
  StringConsole console;
  PlotInverseRoots(picture, "roots", window, device, console);
  return *surface.shown_picture;
}

void BM_SymbolsRedraw(benchmark::State& state) {
  static const Picture kSeries = SeriesPicture();
  static const Picture kRoots = RootsPicture();
  const Picture& picture = state.range(0) == 0 ? kSeries : kRoots;
  const WindowSize window{static_cast<int>(state.range(1)), static_cast<int>(state.range(2)), 6,
                          13};
  const TerminalCapabilities graphics{.pixels = PixelProtocol::kNone,
                                      .colors = TerminalColors::k256};
  for (auto _ : state) {
    benchmark::DoNotOptimize(PaintPicture(picture, graphics, window, Rendering::kUtf8));
  }
}
BENCHMARK(BM_SymbolsRedraw)
    ->ArgNames({"roots", "columns", "rows"})
    ->ArgsProduct({{0, 1}, {80}, {24}})
    ->ArgsProduct({{0, 1}, {160}, {50}})
    ->ArgsProduct({{0, 1}, {320}, {83}})
    ->MeasureProcessCPUTime()  // every thread's time, libchafa's workers among them
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace polydiv
