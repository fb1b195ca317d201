// The Samsung CP45 and CP40 and the Quad IVc writers over a large board.
// Each logs a line or two per placement, which is part of its time. 10,000
// and 100,000 components show that the time grows linearly.
#include <benchmark/benchmark.h>

#include "bench_board.h"
#include "machines/quad/quad_writer.h"
#include "machines/samsung/samsung_writers.h"

namespace {

void BM_SamsungCP45(benchmark::State& state) { RunMachineWriterBench(state, WriteSamsungCP45); }
void BM_SamsungCP40(benchmark::State& state) { RunMachineWriterBench(state, WriteSamsungCP40); }
void BM_QuadIVc(benchmark::State& state) { RunMachineWriterBench(state, WriteQuadIVc); }

}  // namespace

BENCHMARK(BM_SamsungCP45)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_SamsungCP40)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_QuadIVc)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
