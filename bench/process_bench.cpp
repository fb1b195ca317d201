// The whole PROCESS run (read, clean, classify, sort, feeders, BOMs, PIK) on
// generated Protel ASCII boards. The time should grow linearly with the
// number of components; 100,000 components stay well under two seconds in
// a release build.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/form1.h"
#include "model/globals.h"
#include "process_setup.h"
#include "protel_boards.h"

namespace {

void BM_ProcessProtelBoard(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quorvantel_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string input = (folder / "bench.PCB").string();
  std::ofstream(input, std::ios::binary) << GenerateProtelBoard(count);

  SetUpProcessRun(folder, input);
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    Form1->BitBtn1Click();
    benchmark::DoNotOptimize(ComponentList.size());
  }
  state.counters["components"] = static_cast<double>(ComponentList.size());
  state.counters["feeders"] = static_cast<double>(FeederList.size());
  state.SetComplexityN(count);
  std::filesystem::remove_all(folder);
}

// A board of one long designator given to the 64 owners of one number,
// beside a plain board of the same size: each owner's copy counts against
// the read's budget, and the duplicate designator report is bounded by its
// bytes, so the PIK list holds the rows and one report, not a thousand
// copies. Measured in instructions with
// callgrind --toggle-collect='*MeasuredProcess*'; the list's size is shown.
[[gnu::noinline]] size_t MeasuredProcess() {
  Form1->Memo1->Lines.Clear();
  Form1->BitBtn1Click();
  return ComponentList.size();
}

void BM_ProcessProtelShape(benchmark::State& state, std::string (*make)(size_t)) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quorvantel_bench_shape_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string input = (folder / "bench.PCB").string();
  std::ofstream(input, std::ios::binary) << make(static_cast<size_t>(state.range(0)));
  SetUpProcessRun(folder, input);
  for (auto _ : state) benchmark::DoNotOptimize(MeasuredProcess());
  state.counters["components"] = static_cast<double>(ComponentList.size());
  // A run the limit stops writes no PIK list; its last log lines say so.
  std::error_code missing;
  const uintmax_t pik_bytes = std::filesystem::file_size(folder / "bench.PIK", missing);
  state.counters["pik_list_bytes"] = missing ? 0.0 : static_cast<double>(pik_bytes);
  const std::vector<std::string>& log = Form1->Memo1->Lines.Items();
  if (missing && log.size() >= 2) state.SetLabel(log[log.size() - 2]);
  std::filesystem::remove_all(folder);
}

BENCHMARK_CAPTURE(BM_ProcessProtelShape, PlainTwin, ProtelTwinOfSize)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProcessProtelShape, DesignatorOfAllOwners, ProtelDesignatorShape)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK(BM_ProcessProtelBoard)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
