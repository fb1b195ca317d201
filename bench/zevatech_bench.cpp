// The Zevatech 470, PM-560, HLC and ASM800/ASM810 writers over a large
// board: 10,000 and 100,000 components on 2,000 feeders (round robin), so
// that the feeder records weigh the same at both sizes and the time shows
// how it grows with the components. The HLC and ASM writers log every
// designator, which is part of the time.
#include <benchmark/benchmark.h>

#include "bench_board.h"
#include "machines/zevatech/zevatech_writers.h"

namespace {

void BM_Zevatech470(benchmark::State& state) { RunMachineWriterBench(state, WriteZevatech470, 2000); }
void BM_ZevatechPM560(benchmark::State& state) { RunMachineWriterBench(state, WriteZevatechPM560, 2000); }
void BM_ZevatechHLC(benchmark::State& state) { RunMachineWriterBench(state, WriteZevatechHLC, 2000); }
void BM_ZevatechASM800(benchmark::State& state) { RunMachineWriterBench(state, WriteZevatechASM800, 2000); }
void BM_ZevatechASM810(benchmark::State& state) { RunMachineWriterBench(state, WriteZevatechASM810, 2000); }

}  // namespace

BENCHMARK(BM_Zevatech470)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ZevatechPM560)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ZevatechHLC)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ZevatechASM800)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ZevatechASM810)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
