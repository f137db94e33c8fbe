// The console's path to a pipe: one term line of the listing as the .PRN
// writer hands it over (five pieces), gathered and written to /dev/null, in
// each rendering: the bytes as they are, the code page with '?' for controls
// (a C locale, as bench/run runs), UTF-8, and ISO-8859-1 as a terminal of
// that locale gets it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/terminal_console.h"

namespace polydiv {
namespace {

void BM_ConsoleTermLine(benchmark::State& state) {
  const int out = ::open("/dev/null", O_WRONLY);
  const int in = ::open("/dev/null", O_RDONLY);
  {
    const Rendering renderings[] = {Rendering::kBytes, Rendering::kCodePage, Rendering::kUtf8,
                                    Rendering::CharacterSet("ISO-8859-1")};
    TerminalConsole console(in, out, renderings[state.range(0)]);
    for (auto _ : state) {
      console.Write("B^");
      console.Write("17");
      console.Write(" ");
      console.WriteLine("-0.1690698");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 16);
  }
  ::close(in);
  ::close(out);
}
BENCHMARK(BM_ConsoleTermLine)->ArgName("rendering")->DenseRange(0, 3);

}  // namespace
}  // namespace polydiv
