// One expansion: the 41 terms of a .PRN file for a model of the largest
// degree, the arithmetic of one block.
#include <benchmark/benchmark.h>

#include "common/block_state.h"
#include "common/coefficients.h"
#include "series/series_expansion.h"
#include "series/spreadsheet_file.h"

namespace polydiv {
namespace {

void BM_Expansion(benchmark::State& state) {
  BlockState model;
  model.d[0] = 1.0;
  for (int i = 1; i <= Coefficients::kMaxIndex; ++i) {
    model.n[i] = 1.0 / (i + 1);
    model.d[i] = (i % 2 == 0 ? 0.5 : -0.5) / (i * i);
  }
  model.max_n = Coefficients::kMaxIndex;
  model.max_d = Coefficients::kMaxIndex;
  model.max_degree = Coefficients::kMaxIndex;
  for (auto _ : state) {
    SeriesExpansion series(model);
    for (int k = 0; k < kSpreadsheetTerms; ++k) benchmark::DoNotOptimize(series.Term(k));
  }
}
BENCHMARK(BM_Expansion);

}  // namespace
}  // namespace polydiv
