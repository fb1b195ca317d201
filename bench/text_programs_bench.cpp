// The text machine programs of the smaller makers over a large board: every
// writer of the family, 10,000 and 100,000 components. Every placement and
// feeder row also goes to the log, which is part of the time; the growth
// shows that each writer is linear.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/form1.h"
#include "bench_board.h"
#include "machines/charmhigh/charmhigh_writers.h"
#include "machines/europlacer/europlacer_writer.h"
#include "machines/marantz/marantz_writer.h"
#include "machines/mirae/mirae_writer.h"
#include "machines/mydata/mydata_writers.h"
#include "machines/sanyo/sanyo_writers.h"
#include "machines/siemens/siemens_writer.h"
#include "machines/unicam/unicam_writer.h"

namespace {

void RunTextWriter(benchmark::State& state, void (*writer)(TStringGrid*)) {
  MakeBenchBoard(static_cast<int>(state.range(0)));
  const auto folder = std::filesystem::temp_directory_path() / "quorvantel_text_programs_bench";
  std::filesystem::create_directories(folder);
  Form1->ComboBox5->SetText((folder / "board.PCB").string());
  Form1->Edit2->SetText((folder / "board.out").string());
  Form1->Edit3->SetText((folder / "board.CMP").string());
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    writer(Form1->StringGrid1);
  }
  state.SetComplexityN(state.range(0));
  std::filesystem::remove_all(folder);
}

#define TEXT_WRITER_BENCHMARK(writer)                                                             \
  void BM_##writer(benchmark::State& state) { RunTextWriter(state, writer); }                    \
  BENCHMARK(BM_##writer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)

TEXT_WRITER_BENCHMARK(WriteUnicam);
TEXT_WRITER_BENCHMARK(WriteMarantzNCD);
TEXT_WRITER_BENCHMARK(WriteEuroplacerASCII);
TEXT_WRITER_BENCHMARK(WriteMiraePRG);
TEXT_WRITER_BENCHMARK(WriteCharmHighT36VA);
TEXT_WRITER_BENCHMARK(WriteCharmHighT530P4);
TEXT_WRITER_BENCHMARK(WriteSanyoTCM3000Z);
TEXT_WRITER_BENCHMARK(WriteSanyoTCM3500Z);
TEXT_WRITER_BENCHMARK(WriteSanyoHSP4797);
TEXT_WRITER_BENCHMARK(WriteUniversalHSP4785);
TEXT_WRITER_BENCHMARK(WriteMyDataTpSys265);
TEXT_WRITER_BENCHMARK(WriteMyDataTpSys27);
TEXT_WRITER_BENCHMARK(WriteSiemensSiplaceNC);

}  // namespace
