// One expansion: the 41 terms of a .PRN file for a model of the largest
// degree, the arithmetic of one block.
#include <benchmark/benchmark.h>

#include "common/coefficients.h"
#include "series/series_term.h"

namespace polydiv {
namespace {

void BM_Expansion(benchmark::State& state) {
  Coefficients n;
  Coefficients d;
  d[0] = 1.0;
  for (int i = 1; i <= Coefficients::kMaxIndex; ++i) {
    n[i] = 1.0 / (i + 1);
    d[i] = (i % 2 == 0 ? 0.5 : -0.5) / (i * i);
  }
  for (auto _ : state) {
    Coefficients remainder = n;
    for (int k = 0; k <= 40; ++k) {
      benchmark::DoNotOptimize(SeriesTerm(remainder, d, Coefficients::kMaxIndex));
    }
  }
}
BENCHMARK(BM_Expansion);

}  // namespace
}  // namespace polydiv
