// The second family of text machine programs over a large board: every
// writer, 10,000 and 100,000 components, each line it logs included. The
// growth shows that each writer is linear.
#include <benchmark/benchmark.h>

#include "bench_board.h"
#include "machines/access/access_writer.h"
#include "machines/aps/aps_writer.h"
#include "machines/fabmaster/fabmaster_writer.h"
#include "machines/flexprog/flexprog_writers.h"
#include "machines/gcplace/gcplace_writer.h"
#include "machines/manncorp/manncorp_writer.h"
#include "machines/mpi/mpi_sb0_writer.h"
#include "machines/versatronics/versatronics_writer.h"
#include "machines/yestech/yestech_writer.h"

namespace {

#define TEXT_WRITER_BENCHMARK(writer)                                                 \
  void BM_##writer(benchmark::State& state) { RunMachineWriterBench(state, writer); } \
  BENCHMARK(BM_##writer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)

TEXT_WRITER_BENCHMARK(WriteAPSNovastarPRG);
TEXT_WRITER_BENCHMARK(WriteAccessSQL);
TEXT_WRITER_BENCHMARK(WriteFabmasterFATF);
TEXT_WRITER_BENCHMARK(WriteFlexProg470);
TEXT_WRITER_BENCHMARK(WriteFlexProg560);
TEXT_WRITER_BENCHMARK(WriteFlexProg570);
TEXT_WRITER_BENCHMARK(WriteFlexProg620);
TEXT_WRITER_BENCHMARK(WriteFlexProg800);
TEXT_WRITER_BENCHMARK(WriteFlexProgPNP);
TEXT_WRITER_BENCHMARK(WriteGCPlaceCAD);
TEXT_WRITER_BENCHMARK(WriteMannCorpSEQ);
TEXT_WRITER_BENCHMARK(WriteVersatronicsTFR);
TEXT_WRITER_BENCHMARK(WriteYesTechCSV);
TEXT_WRITER_BENCHMARK(WriteMPISB0);

}  // namespace
