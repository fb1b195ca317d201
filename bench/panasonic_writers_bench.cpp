// The Panasonic writers over a large board: one POS-family member (with its
// board, manifest and set-up files), the MV2C, one BM member and the CM88
// and CM402 programs. Every placement and set-up line also goes to the log,
// which is part of the time. 10,000 and 100,000 components show that the
// time grows linearly.
#include <benchmark/benchmark.h>

#include "bench_board.h"
#include "machines/panasonic/panasonic_writers.h"

namespace {

void BM_PanasonicMV2F(benchmark::State& state) { RunMachineWriterBench(state, WritePanasonicMV2F); }
void BM_PanasonicMV2C(benchmark::State& state) { RunMachineWriterBench(state, WritePanasonicMV2C); }
void BM_PanasonicBM123(benchmark::State& state) { RunMachineWriterBench(state, WritePanasonicBM123); }
void BM_PanasonicCM88(benchmark::State& state) { RunMachineWriterBench(state, WritePanasonicCM88); }
void BM_PanasonicCM402(benchmark::State& state) { RunMachineWriterBench(state, WritePanasonicCM402); }

}  // namespace

BENCHMARK(BM_PanasonicMV2F)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PanasonicMV2C)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PanasonicBM123)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PanasonicCM88)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PanasonicCM402)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
