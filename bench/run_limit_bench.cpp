// The run limit through PROCESS: a Protel board whose long texts are
// copied into every part of a shared number, beside its plain twin of the
// same size with its own short texts per part. The shape stops with the
// limit's line; the twin reads whole. Beside them, what the counting in
// operator new costs per allocation.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/run_limit.h"
#include "process_memory.h"
#include "process_setup.h"

namespace {

std::string ComponentRecord(int number, int x, int y) {
  return Format("|RECORD=Component|ID=%d|LAYER=TOP|X=%d|Y=%d|PATTERN=0805|HEIGHT=0|ROTATION=0\r\n", number, x, y);
}

// `numbers` numbers, each owned by 64 parts, each with one comment and one
// designator of `text` bytes: read, the texts are held 64 times over.
std::string SharedNumberBoard(int numbers, size_t text) {
  std::string out = "|RECORD=Board|FILENAME=bench.PCB|VERSION=3.00|ORIGINX=0|ORIGINY=0\r\n";
  for (int n = 0; n < numbers; ++n) {
    for (int owner = 0; owner < 64; ++owner) out += ComponentRecord(n, 100 + owner * 200, 100 + n * 200);
    out += Format("|RECORD=Text|COMPONENT=%d|COMMENT=True|TEXT=", n) + std::string(text, 'C') + "\r\n";
    out += Format("|RECORD=Text|COMPONENT=%d|DESIGNATOR=True|TEXT=R", n) + std::string(text, 'D') + "\r\n";
  }
  return out;
}

// As many bytes, every part its own number and short texts.
std::string PlainTwin(size_t bytes) {
  std::string out = "|RECORD=Board|FILENAME=bench.PCB|VERSION=3.00|ORIGINX=0|ORIGINY=0\r\n";
  for (int n = 0; out.size() < bytes; ++n) {
    out += ComponentRecord(n, 100 + (n % 300) * 200, 100 + (n / 300) * 200);
    out += Format("|RECORD=Text|COMPONENT=%d|COMMENT=True|TEXT=10K\r\n", n);
    out += Format("|RECORD=Text|COMPONENT=%d|DESIGNATOR=True|TEXT=R%d\r\n", n, n + 1);
  }
  return out;
}

void RunProcess(benchmark::State& state, const std::string& board) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quorvantel_limit_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string input = (folder / "bench.PCB").string();
  std::ofstream(input, std::ios::binary) << board;
  SetUpProcessRun(folder, input);
  ResetPeakKilobytes();
  bool stopped = false;
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    Form1->BitBtn1Click();
    for (const std::string& line : Form1->Memo1->Lines.Items())
      if (line.rfind("Processing stopped: the run would", 0) == 0) stopped = true;
  }
  state.counters["input_KB"] = static_cast<double>(board.size() >> 10);
  state.counters["limit_MB"] = static_cast<double>(RunLimitBytes() >> 20);
  state.counters["stopped"] = stopped ? 1 : 0;
  state.counters["components"] = static_cast<double>(ComponentList.size());
  state.counters["peak_RSS_MB"] = static_cast<double>(StatusKilobytes("VmHWM:") >> 10);
  std::filesystem::remove_all(folder);
}

void BM_ProtelSharedNumberTexts(benchmark::State& state) {
  RunProcess(state, SharedNumberBoard(static_cast<int>(state.range(0)), 64 << 10));
}
void BM_ProtelPlainTwin(benchmark::State& state) {
  RunProcess(state, PlainTwin(SharedNumberBoard(static_cast<int>(state.range(0)), 64 << 10).size()));
}

// One allocation and its free through the counting operator new/delete.
void BM_CountedAllocation(benchmark::State& state) {
  for (auto _ : state) {
    void* block = ::operator new(static_cast<size_t>(state.range(0)));
    benchmark::DoNotOptimize(block);
    ::operator delete(block);
  }
}

}  // namespace

BENCHMARK(BM_ProtelSharedNumberTexts)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ProtelPlainTwin)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CountedAllocation)->Arg(32)->Arg(4096);
