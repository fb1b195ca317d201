// The Yamaha writers over a large board (fifty parts to a feeder, so
// 100,000 parts fill 2,000 feeders): the two VIOS versions, VGOS, and the
// YM feeder and board files. Every placement line also goes to the log,
// which is part of the time. 10,000 and 100,000 components show that the
// time grows linearly.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/form1.h"
#include "bench_board.h"
#include "machines/yamaha/yamaha_writers.h"

namespace {

void RunWriter(benchmark::State& state, void (*writer)(TStringGrid*)) {
  MakeBenchBoard(static_cast<int>(state.range(0)));
  const auto folder = std::filesystem::temp_directory_path() / "quorvantel_yamaha_bench";
  std::filesystem::create_directories(folder);
  Form1->ComboBox5->SetText((folder / "board.PCB").string());
  Form1->Edit2->SetText((folder / "board.BRD").string());
  Form1->Edit3->SetText((folder / "board.FDR").string());
  Form1->CheckBox19->SetChecked(true);
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    writer(Form1->StringGrid1);
  }
  state.SetComplexityN(state.range(0));
  std::filesystem::remove_all(folder);
}

void BM_YamahaVIOS122(benchmark::State& state) { RunWriter(state, WriteYamahaVIOS122); }
void BM_YamahaVIOS123(benchmark::State& state) { RunWriter(state, WriteYamahaVIOS123); }
void BM_YamahaVGOS(benchmark::State& state) { RunWriter(state, WriteYamahaVGOS); }
void BM_YamahaYM6021FDR(benchmark::State& state) { RunWriter(state, WriteYamahaYM6021FDR); }
void BM_YamahaYM6021BRD(benchmark::State& state) { RunWriter(state, WriteYamahaYM6021BRD); }
void BM_YamahaYM60UFOS(benchmark::State& state) { RunWriter(state, WriteYamahaYM60UFOS); }
void BM_YamahaYM84UFOS(benchmark::State& state) { RunWriter(state, WriteYamahaYM84UFOS); }

}  // namespace

#define YAMAHA_BENCHMARK(name) \
  BENCHMARK(name)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)
YAMAHA_BENCHMARK(BM_YamahaVIOS122);
YAMAHA_BENCHMARK(BM_YamahaVIOS123);
YAMAHA_BENCHMARK(BM_YamahaVGOS);
YAMAHA_BENCHMARK(BM_YamahaYM6021FDR);
YAMAHA_BENCHMARK(BM_YamahaYM6021BRD);
YAMAHA_BENCHMARK(BM_YamahaYM60UFOS);
YAMAHA_BENCHMARK(BM_YamahaYM84UFOS);
