// The Tescon 501, MPI DAT and Juki FX-3 XML writers over 10,000 and
// 100,000 placed components; the log lines they write are part of the time.
#include <benchmark/benchmark.h>

#include "bench_board.h"
#include "machines/juki/fx3_xml_writer.h"
#include "machines/mpi/mpi_dat_writer.h"
#include "machines/tescon/tescon_writer.h"

namespace {

void BM_Tescon501(benchmark::State& state) { RunMachineWriterBench(state, WriteTescon501); }
void BM_MPIDAT(benchmark::State& state) { RunMachineWriterBench(state, WriteMPIDAT); }
void BM_JukiFX3XML(benchmark::State& state) { RunMachineWriterBench(state, WriteJukiXML); }

}  // namespace

BENCHMARK(BM_Tescon501)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_MPIDAT)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_JukiFX3XML)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
