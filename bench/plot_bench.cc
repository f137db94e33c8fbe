// One result plot into the framebuffer, and the two ways a finished picture
// leaves the program: a PNG file and the escape sequences for a terminal.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "bench/ar2_block.h"
#include "painting/png_image.h"
#include "painting/terminal_image.h"
#include "plot/framebuffer_device.h"
#include "plot/graphics_device.h"
#include "plot/plot_window.h"
#include "series/result_plot.h"
#include "series/series_expansion.h"
#include "tests/doubles/platform/string_console.h"

namespace polydiv {
namespace {

// A surface that takes the pixels and shows them nowhere.
class DrawingSurface : public Surface {
 public:
  explicit DrawingSurface(bool wants_pixels) : wants_pixels_(wants_pixels) {}
  bool Open() override { return true; }
  bool WantsPixels() const override { return wants_pixels_; }
  void Show(const Picture&, std::string_view) override {}
  void Close() override {}

 private:
  bool wants_pixels_;
};

// Plots the AR(2) block into the device's framebuffer, its terms divided out.
void PlotOnce(FramebufferDevice& device, StringConsole& console) {
  PlotWindow window;
  window.Init();
  SeriesExpansion series(Ar2Block());
  PlotResult({"ar2", series.First<kPlotTerms>()}, console, window, device);
}

void BM_ResultPlot(benchmark::State& state) {
  DrawingSurface surface(state.range(0) != 0);
  FramebufferDevice device(&surface);
  for (auto _ : state) {
    StringConsole console;
    PlotOnce(device, console);
    benchmark::DoNotOptimize(device.picture().pixels.data());
  }
}
BENCHMARK(BM_ResultPlot)->ArgName("drawn")->Arg(1)->Arg(0);

// The plot after the .PRN file: the terms are known, and off-screen nothing is
// drawn, as in a batch run.
void BM_ResultPlotKnownTerms(benchmark::State& state) {
  DrawingSurface surface(false);
  FramebufferDevice device(&surface);
  SeriesExpansion series(Ar2Block());
  const PlotInput input{"ar2", series.First<kPlotTerms>()};
  PlotWindow window;
  window.Init();
  for (auto _ : state) {
    StringConsole console;
    PlotResult(input, console, window, device);
  }
}
BENCHMARK(BM_ResultPlotKnownTerms);

const Picture& PlotPicture() {
  static DrawingSurface surface(true);
  static FramebufferDevice device(&surface);
  static bool drawn = false;
  if (!drawn) {
    StringConsole console;
    PlotOnce(device, console);
    drawn = true;
  }
  return device.picture();
}

void BM_PngEncode(benchmark::State& state) {
  char dir[] = "/tmp/polydiv-bench-png-XXXXXX";
  if (::mkdtemp(dir) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::string path = std::string(dir) + "/ar2.png";
  const Picture& picture = PlotPicture();
  for (auto _ : state) benchmark::DoNotOptimize(WritePng(picture, path));
  ::unlink(path.c_str());
  ::rmdir(dir);
}
BENCHMARK(BM_PngEncode)->Unit(benchmark::kMillisecond);

// One picture for a terminal, and the bytes it takes: the window 160 x 50
// without a pixel size (cells of 8 x 16 assumed: 1:1), 80 x 24 of 6 x 13
// cells (reduced) and 240 x 80 of 8 x 15 cells (2x; sixels stay within
// 1000 x 1000 there).
void BM_TerminalEncode(benchmark::State& state) {
  TerminalCapabilities graphics;
  graphics.pixels = static_cast<PixelProtocol>(state.range(0));
  graphics.colors = TerminalColors::kDirect;
  constexpr WindowSize kWindows[] = {{160, 50, 0, 0}, {80, 24, 6, 13}, {240, 80, 8, 15}};
  const WindowSize window = kWindows[state.range(1)];
  const Picture& picture = PlotPicture();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const Painting painting = PaintPicture(picture, graphics, window, Rendering::kUtf8);
    bytes = painting.bytes.size();
    benchmark::DoNotOptimize(painting);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TerminalEncode)
    ->ArgNames({"protocol", "window"})
    ->ArgsProduct({{static_cast<int>(PixelProtocol::kNone), static_cast<int>(PixelProtocol::kSixel),
                    static_cast<int>(PixelProtocol::kKitty)},
                   {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace polydiv
