// The Panasonic writers over a large board: one POS-family member (with its
// board, manifest and set-up files), the MV2C and one BM member. Every
// placement and set-up line also goes to the log, which is part of the
// time. 10,000 and 100,000 components show that the time grows linearly.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/form1.h"
#include "bench_board.h"
#include "machines/panasonic/panasonic_writers.h"

namespace {

void RunWriter(benchmark::State& state, void (*writer)(TStringGrid*)) {
  MakeBenchBoard(static_cast<int>(state.range(0)));
  const auto folder = std::filesystem::temp_directory_path() / "quorvantel_panasonic_bench";
  std::filesystem::create_directories(folder);
  Form1->ComboBox5->SetText((folder / "board.PCB").string());
  Form1->Edit2->SetText((folder / "board.POS").string());
  Form1->Edit3->SetText((folder / "board.SET").string());
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    writer(Form1->StringGrid1);
  }
  state.SetComplexityN(state.range(0));
  std::filesystem::remove_all(folder);
}

void BM_PanasonicMV2F(benchmark::State& state) { RunWriter(state, WritePanasonicMV2F); }
void BM_PanasonicMV2C(benchmark::State& state) { RunWriter(state, WritePanasonicMV2C); }
void BM_PanasonicBM123(benchmark::State& state) { RunWriter(state, WritePanasonicBM123); }

}  // namespace

BENCHMARK(BM_PanasonicMV2F)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PanasonicMV2C)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PanasonicBM123)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
