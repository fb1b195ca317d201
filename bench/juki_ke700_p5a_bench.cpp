// The Juki KE750, KE710, KE730 and KP620 writers and the Zevatech 570
// writer over a large board: 10,000 and 100,000 components on 2,000
// feeders (round robin), so that the feeder records weigh the same at both
// sizes and the time shows how it grows with the components. The KE
// writers log every designator, which is part of the time.
#include <benchmark/benchmark.h>

#include "bench_board.h"
#include "machines/juki/juki_writers.h"
#include "machines/zevatech/zevatech_570_writer.h"

namespace {

constexpr int kFeeders = 2000;

void BM_JukiKE750(benchmark::State& state) {
  RunMachineWriterBench(state, [](TStringGrid* grid) { WriteJukiKE750(grid, "750"); }, kFeeders);
}
void BM_JukiKE710(benchmark::State& state) {
  RunMachineWriterBench(state, [](TStringGrid* grid) { WriteJukiKE710(grid, "710"); }, kFeeders);
}
void BM_JukiKE730(benchmark::State& state) {
  RunMachineWriterBench(state, [](TStringGrid* grid) { WriteJukiKE730(grid, "730"); }, kFeeders);
}
void BM_JukiKP620(benchmark::State& state) { RunMachineWriterBench(state, WriteJukiKP620, kFeeders); }
void BM_Zevatech570(benchmark::State& state) { RunMachineWriterBench(state, WriteZevatech570, kFeeders); }

}  // namespace

BENCHMARK(BM_JukiKE750)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_JukiKE710)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_JukiKE730)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_JukiKP620)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_Zevatech570)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
