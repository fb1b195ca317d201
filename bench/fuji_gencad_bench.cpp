// The Fuji MCS2, QP132 and XP142 programs and the GenCAD export over a
// large board: 10,000 and 100,000 components, each line they log
// included. The GenCAD board gives every 20 components a value of their own
// and every 200 a footprint, so its device and shape grouping has real work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/form1.h"
#include "bench_board.h"
#include "machines/fuji/fuji_mcs2.h"
#include "machines/fuji/fuji_qp_xp.h"
#include "machines/gencad/gencad_writer.h"
#include "model/globals.h"

namespace {

#define FUJI_WRITER_BENCHMARK(writer)                                                 \
  void BM_##writer(benchmark::State& state) { RunMachineWriterBench(state, writer); } \
  BENCHMARK(BM_##writer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)

FUJI_WRITER_BENCHMARK(WriteFujiMCS2);
FUJI_WRITER_BENCHMARK(WriteFujiQP132);
FUJI_WRITER_BENCHMARK(WriteFujiXP142);

void BM_WriteGenCADPnP(benchmark::State& state) {
  MakeBenchBoard(static_cast<int>(state.range(0)));
  int i = 0;
  for (T_Component& c : ComponentList) {
    c.Comment = "10K " + std::to_string(i / 20);
    c.Pattern = "R" + std::to_string(i / 200);
    c.is_top = i % 3 != 0;
    ++i;
  }
  const auto folder = std::filesystem::temp_directory_path() / "quorvantel_gencad_bench";
  std::filesystem::create_directories(folder);
  Form1->ComboBox5->SetText((folder / "board.PCB").string());
  Form1->Edit2->SetText((folder / "board.CAD").string());
  Form1->Edit3->SetText((folder / "board.PNL").string());
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    WriteGenCADPnP(Form1->StringGrid1);
  }
  state.SetComplexityN(state.range(0));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteGenCADPnP)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
