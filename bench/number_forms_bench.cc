// The number forms: every term costs one scientific and one fixed form, and
// every coefficient read one ParseReal.
#include <benchmark/benchmark.h>

#include "common/number_forms.h"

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

// The steps behind the forms, one at a time.
void BM_ShortestDigits(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ShortestDigits(kValues[i++ % std::size(kValues)]));
}
BENCHMARK(BM_ShortestDigits);

void BM_RoundTo(benchmark::State& state) {
  NumberDigits digits[std::size(kValues)];
  for (std::size_t i = 0; i < std::size(kValues); ++i) digits[i] = ShortestDigits(kValues[i]);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(RoundTo(digits[i++ % std::size(kValues)], 11));
}
BENCHMARK(BM_RoundTo);

void BM_Justify(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Justify("-0.1234568", 17));
}
BENCHMARK(BM_Justify);

// A term as the .PRN file and the console listing show it: one conversion,
// two forms.
void BM_TermBothForms(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const NumberDigits digits = ShortestDigits(kValues[i++ % std::size(kValues)]);
    benchmark::DoNotOptimize(FormatScientific(digits, 17));
    benchmark::DoNotOptimize(FormatFixed(digits, 1, 7));
  }
}
BENCHMARK(BM_TermBothForms);

void BM_ParseReal(benchmark::State& state) {
  constexpr const char* kTexts[] = {"1.000000", "-0.922713", ".5", "-0.000172", "12345.678"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ParseReal(kTexts[i++ % std::size(kTexts)]));
}
BENCHMARK(BM_ParseReal);

}  // namespace
}  // namespace polydiv
