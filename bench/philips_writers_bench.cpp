// The Philips writers over a large board (fifty parts to a feeder, so
// 100,000 components fill 2,000 feeders). 10,000 and 100,000 components
// show that the time grows linearly.
#include <benchmark/benchmark.h>

#include "bench_board.h"
#include "machines/philips/philips_writers.h"

namespace {

void BM_PhilipsACM(benchmark::State& state) { RunMachineWriterBench(state, WritePhilipsACM); }
void BM_PhilipsFCM(benchmark::State& state) { RunMachineWriterBench(state, WritePhilipsFCM); }
void BM_PhilipsCadToCad(benchmark::State& state) { RunMachineWriterBench(state, WritePhilipsCadToCad); }
void BM_PhilipsFTIP(benchmark::State& state) { RunMachineWriterBench(state, WritePhilipsFTIP); }

}  // namespace

BENCHMARK(BM_PhilipsACM)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PhilipsFCM)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PhilipsCadToCad)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PhilipsFTIP)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
