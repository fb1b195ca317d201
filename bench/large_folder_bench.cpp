// One PROCESS of a small real board into a folder given by
// QUORVANTEL_BENCH_OUTPUT_FOLDER (else a fresh empty one): what a folder of
// many other files adds to a run, in instructions of the whole process.
// bench/large_folder_callgrind.sh runs it under callgrind into an empty
// folder and into one of 20,000 other empty files and prints both counts;
// a run lists no folder on a filesystem with unnamed files, so the two
// stay within 2% of each other.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/form1.h"
#include "model/globals.h"
#include "process_setup.h"

namespace {

void BM_ProcessIntoFolder(benchmark::State& state) {
  const char* given = std::getenv("QUORVANTEL_BENCH_OUTPUT_FOLDER");
  const std::filesystem::path folder =
      given && *given ? std::filesystem::path(given)
                      : std::filesystem::temp_directory_path() / ("quorvantel_bench_folder_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The run writes its trace and component dump beside its input: it reads
  // a copy in the scratch folder, so nothing is written into the source
  // tree.
  const std::filesystem::path input = folder / "LNA915.kicad_pcb";
  std::filesystem::copy_file(QUORVANTEL_TEST_DATA "/kicad/LNA915.kicad_pcb", input,
                             std::filesystem::copy_options::overwrite_existing);
  SetUpProcessRun(folder, input.string());
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    Form1->BitBtn1Click();
    benchmark::DoNotOptimize(ComponentList.size());
  }
  state.counters["components"] = static_cast<double>(ComponentList.size());
  if (!given || !*given) std::filesystem::remove_all(folder);
}

BENCHMARK(BM_ProcessIntoFolder)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
