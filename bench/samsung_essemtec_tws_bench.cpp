// The Essemtec, TWS Quadra and Samsung writers over a large board. The SM421
// also logs every POINT and STEP line, which is part of its time. 10,000
// and 100,000 components show that the time grows linearly.
#include <benchmark/benchmark.h>

#include "bench_board.h"
#include "machines/essemtec/essemtec_writer.h"
#include "machines/samsung/samsung_writers.h"
#include "machines/tws/tws_writer.h"

namespace {

void BM_EssemtecBRD(benchmark::State& state) { RunMachineWriterBench(state, WriteEssemtecBRD); }
void BM_TWSQuadra(benchmark::State& state) { RunMachineWriterBench(state, WriteTWSQuadra); }
void BM_SamsungSSA(benchmark::State& state) { RunMachineWriterBench(state, WriteSamsungSSA); }
void BM_SamsungSM321(benchmark::State& state) { RunMachineWriterBench(state, WriteSamsungSM321); }
void BM_SamsungSM421(benchmark::State& state) { RunMachineWriterBench(state, WriteSamsungSM421XML); }
void BM_SamsungSM471(benchmark::State& state) { RunMachineWriterBench(state, WriteSamsungSM471); }

}  // namespace

BENCHMARK(BM_EssemtecBRD)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_TWSQuadra)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_SamsungSSA)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_SamsungSM321)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_SamsungSM421)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_SamsungSM471)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
