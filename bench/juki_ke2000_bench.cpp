// The Juki KE2010, KE2050 and KE2070 writers over a large board: 10,000
// and 100,000 components on 2,000 feeders (round robin), so that the
// feeder records weigh the same at both sizes and the time shows how it
// grows with the components. Every designator goes to the log twice, which
// is part of the time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/form1.h"
#include "bench_board.h"
#include "machines/juki/juki_writers.h"
#include "model/globals.h"

namespace {

constexpr int kFeeders = 2000;

void RunJukiBench(benchmark::State& state, void (*writer)(TStringGrid*, const std::string&), const char* model) {
  MakeBenchBoard(static_cast<int>(state.range(0)));
  SpreadOverFeeders(kFeeders);
  const auto folder = std::filesystem::temp_directory_path() / "quorvantel_juki_bench";
  std::filesystem::create_directories(folder);
  Form1->ComboBox5->SetText((folder / "board.PCB").string());
  Form1->Edit2->SetText((folder / "board.E4x").string());
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    writer(Form1->StringGrid1, model);
  }
  state.SetComplexityN(state.range(0));
  std::filesystem::remove_all(folder);
}

void BM_JukiKE2010(benchmark::State& state) { RunJukiBench(state, WriteJukiKE2000, "2010"); }
void BM_JukiKE2050(benchmark::State& state) { RunJukiBench(state, WriteJukiKE2000, "2050"); }
void BM_JukiKE2070(benchmark::State& state) { RunJukiBench(state, WriteJukiKE2070, "2070"); }

}  // namespace

BENCHMARK(BM_JukiKE2010)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_JukiKE2050)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_JukiKE2070)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
