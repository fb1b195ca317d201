// The Juki JX100 LED, FX-1 and KJ02 writers over a large board: 10,000 and
// 100,000 components on 2,000 feeders (round robin), so that the feeder
// records weigh the same at both sizes and the time shows how it grows
// with the components. Every designator goes to the log, which is part of
// the time.
#include <benchmark/benchmark.h>

#include "bench_board.h"
#include "machines/juki/juki_writers.h"

namespace {

void BM_JukiJX100(benchmark::State& state) { RunMachineWriterBench(state, WriteJukiJX100, 2000); }
void BM_JukiFX1(benchmark::State& state) { RunMachineWriterBench(state, WriteJukiFX1, 2000); }
void BM_JukiKJ02(benchmark::State& state) { RunMachineWriterBench(state, WriteJukiKJ02, 2000); }

}  // namespace

BENCHMARK(BM_JukiJX100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_JukiFX1)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_JukiKJ02)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
