// The number forms: every term costs one scientific and one fixed form, and
// every coefficient read one ParseReal.
#include <benchmark/benchmark.h>

#include "driver/number_forms.h"

namespace polydiv {
namespace {

constexpr double kValues[] = {
    0.5, -0.000123456789012, 1.23456789012e11, 9.999999999996, 0.1234567891, -12.5, 1e-20, 0.0};

void BM_FormatScientific(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatScientific(kValues[i++ % std::size(kValues)], 17));
  }
}
BENCHMARK(BM_FormatScientific);

void BM_FormatFixed(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatFixed(kValues[i++ % std::size(kValues)], 1, 7));
  }
}
BENCHMARK(BM_FormatFixed);

void BM_ParseReal(benchmark::State& state) {
  constexpr const char* kTexts[] = {"1.000000", "-0.922713", ".5", "-0.000172", "12345.678"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ParseReal(kTexts[i++ % std::size(kTexts)]));
}
BENCHMARK(BM_ParseReal);

}  // namespace
}  // namespace polydiv
