// The Fuji CP642, CP732 and Flexa writers over a large board (fifty parts to
// a feeder, so 100,000 components fill 2,000 feeders), each placement row
// also going to the log. 10,000 and 100,000 components show that the time
// grows linearly: the part-type grouping is one pass and one list sort.
#include <benchmark/benchmark.h>

#include "bench_board.h"
#include "machines/fuji/fuji_writers.h"

namespace {

void BM_FujiCP642(benchmark::State& state) { RunMachineWriterBench(state, WriteFujiCP642); }
void BM_FujiCP732(benchmark::State& state) { RunMachineWriterBench(state, WriteFujiCP732); }
void BM_FujiExcel(benchmark::State& state) { RunMachineWriterBench(state, WriteFujiExcel); }

}  // namespace

BENCHMARK(BM_FujiCP642)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_FujiCP732)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_FujiExcel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
