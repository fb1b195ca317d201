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
#include "model/c_format.h"
#include "model/globals.h"
#include "process_setup.h"

namespace {

// A board of `count` two-pad parts: resistors and capacitors from a few
// value series, some ICs, spread over a 2.5 m square.
std::string GenerateProtelBoard(int count) {
  static const char* const kResistors[] = {"10K 1% 0.25W", "4K7", "100R", "1K0 OHM", "220", "47K 5%"};
  static const char* const kCapacitors[] = {"100nF 50V X7R", "10uF16V", "4u7", "1nF", "22pF COG"};
  std::string out = "|RECORD=Board|FILENAME=bench.PCB|VERSION=3.00|ORIGINX=0|ORIGINY=0\r\n";
  out.reserve(static_cast<size_t>(count) * 420);
  for (int i = 0; i < count; ++i) {
    const int kind = i % 3;
    const char* designator = kind == 0 ? "R" : kind == 1 ? "C" : "U";
    const char* comment = kind == 0 ? kResistors[i % 6] : kind == 1 ? kCapacitors[i % 5] : "74HC00";
    const char* pattern = kind == 2 ? "SO14" : (i % 2 ? "0603" : "0805");
    const int x = 100 + (i % 300) * 320;
    const int y = 100 + (i / 300) * 300;
    out += Format("|RECORD=Component|ID=%d|LAYER=%s|X=%d|Y=%d|PATTERN=%s|HEIGHT=0|ROTATION=%d\r\n", i,
                  i % 7 ? "TOP" : "BOTTOM", x, y, pattern, (i % 4) * 90);
    for (int pad = 0; pad < 2; ++pad)
      out += Format("|RECORD=Pad|COMPONENT=%d|NAME=%d|LAYER=TOP|X=%d|Y=%d|XSIZE=60|YSIZE=80|SHAPE=RECTANGLE|HOLESIZE=0\r\n",
                    i, pad + 1, x - 40 + pad * 80, y);
    out += Format("|RECORD=Text|COMPONENT=%d|DESIGNATOR=True|TEXT=%s%d\r\n", i, designator, i + 1);
    out += Format("|RECORD=Text|COMPONENT=%d|COMMENT=True|TEXT=%s\r\n", i, comment);
  }
  return out;
}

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
std::string ProtelDesignatorShape(size_t size) {
  std::string out = "|RECORD=Board|FILENAME=bench.PCB|VERSION=3.00|ORIGINX=0|ORIGINY=0\r\n";
  for (int owner = 0; owner < 64; ++owner)
    out += Format("|RECORD=Component|ID=0|LAYER=TOP|X=%d|Y=100|PATTERN=0805|HEIGHT=0|ROTATION=0\r\n", 100 + owner * 320);
  out += "|RECORD=Pad|COMPONENT=0|NAME=1|LAYER=TOP|X=60|Y=100|XSIZE=60|YSIZE=80|SHAPE=RECTANGLE|HOLESIZE=0\r\n";
  out += "|RECORD=Text|COMPONENT=0|COMMENT=True|TEXT=10K\r\n";
  const std::string head = "|RECORD=Text|COMPONENT=0|DESIGNATOR=True|TEXT=";
  return out + head + std::string(size > out.size() + head.size() + 2 ? size - out.size() - head.size() - 2 : 1, 'D') +
         "\r\n";
}

std::string ProtelTwinOfSize(size_t size) {
  const std::string one = GenerateProtelBoard(1);
  return GenerateProtelBoard(static_cast<int>(size / one.size()));
}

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
