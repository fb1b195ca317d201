// PROCESS through the form on plain files of 1, 4 and 8 MB of the three
// plain kinds: an EESchema sheet of ordinary parts, a pick-and-place CSV as
// KiCad writes it, and a KiCad board of real footprints with their pads
// (bench/make_kicad_board.py repeats those of a real board). Each is read
// with the run limit halved, L/2 = max(128 MB, 64 x B), and must read whole
// ("stopped" 0): a plain file leaves the limit a margin of two.
//
// Beside the time: the components read, L and L/2 in MB, the bytes written,
// the peak RSS, and the peak the run held as the limit counts it. That peak
// is found by processing again with the limit set to a fixed number of
// bytes, halved step by step between one that stops and one that reads
// whole, to within kHeldStep: "held_peak_MB" is the smallest limit found
// that reads whole. The search stops at the bytes written too, where those
// are more than the run holds ("written_MB" beside it tells).
//
// The peak RSS is the process's: run each case in a fresh process for a
// case's own, e.g.
//   build/rel/bench/quorvantel_bench --benchmark_filter='BM_PlainTwinHalfLimit/kind:0/MB:8/'
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/run_limit.h"
#include "plain_files.h"
#include "process_memory.h"
#include "process_setup.h"

namespace {

constexpr uint64_t kMB = 1 << 20;
constexpr uint64_t kHeldStep = kMB / 4;

enum PlainKind { kSheet, kPositionCsv, kKicadBoard };

const char kBoardSource[] = QUORVANTEL_TEST_DATA "/kicad/bms-c1_kicad6.kicad_pcb";

// The plain file of `kind` and about `bytes` bytes, written in `folder`;
// its path, or "" where it could not be made.
std::string WritePlainFile(PlainKind kind, size_t bytes, const std::filesystem::path& folder) {
  switch (kind) {
    case kSheet: {
      const std::string path = (folder / "plain.sch").string();
      std::ofstream(path, std::ios::binary) << PlainEeschemaSheet(bytes);
      return path;
    }
    case kPositionCsv: {
      const std::string path = (folder / "plain.csv").string();
      std::ofstream(path, std::ios::binary) << PlainPositionCsv(bytes);
      return path;
    }
    case kKicadBoard: {
      const std::string path = (folder / "plain.kicad_pcb").string();
      const std::string command = Format("python3 '%s/make_kicad_board.py' --bytes %zu '%s' '%s'", QUORVANTEL_BENCH_DIR,
                                         bytes, kBoardSource, path.c_str());
      return std::system(command.c_str()) == 0 ? path : "";
    }
  }
  return "";
}

// One PROCESS through the form; whether the run limit stopped it.
bool ProcessStops() {
  Form1->Memo1->Lines.Clear();
  Form1->BitBtn1Click();
  for (const std::string& line : Form1->Memo1->Lines.Items())
    if (line.rfind("Processing stopped: the run would", 0) == 0) return true;
  return false;
}

// The smallest limit, to within kHeldStep, under which PROCESS reads whole,
// given one (`whole`) under which it does. The same file stops at the same
// point every time, so the search may halve.
uint64_t SmallestWholeLimit(uint64_t whole) {
  uint64_t stops = 0;
  while (whole - stops > kHeldStep) {
    const uint64_t middle = stops + (whole - stops) / 2;
    SetRunLimitForTesting(middle, 0);
    (ProcessStops() ? stops : whole) = middle;
  }
  return whole;
}

double Megabytes(uint64_t bytes) { return static_cast<double>(bytes) / kMB; }

void BM_PlainTwinHalfLimit(benchmark::State& state) {
  const PlainKind kind = static_cast<PlainKind>(state.range(0));
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quorvantel_plain_twins_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string input = WritePlainFile(kind, static_cast<size_t>(state.range(1)) * kMB, folder);
  if (input.empty()) {
    state.SkipWithError("the plain board could not be made (python3 and bench/make_kicad_board.py)");
    std::filesystem::remove_all(folder);
    return;
  }
  SetUpProcessRun(folder, input);
  SetRunLimitForTesting(128 * kMB, 64);
  ResetPeakKilobytes();
  bool stopped = false;
  for (auto _ : state) stopped = ProcessStops();
  const uint64_t half_limit = RunLimitBytes();
  const uint64_t bytes_read = RunBytesRead();
  state.counters["input_MB"] = Megabytes(std::filesystem::file_size(input));
  state.counters["stopped"] = stopped ? 1 : 0;
  state.counters["components"] = static_cast<double>(ComponentList.size());
  state.counters["L_MB"] = Megabytes(std::max<uint64_t>(256 * kMB, 128 * bytes_read));
  state.counters["half_L_MB"] = Megabytes(half_limit);
  state.counters["written_MB"] = Megabytes(RunBytesWritten());
  state.counters["peak_RSS_MB"] = static_cast<double>(StatusKilobytes("VmHWM:")) / 1024;
  if (!stopped) state.counters["held_peak_MB"] = Megabytes(SmallestWholeLimit(half_limit));
  RestoreRunLimit();
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_PlainTwinHalfLimit)
    ->ArgsProduct({{kSheet, kPositionCsv, kKicadBoard}, {1, 4, 8}})
    ->ArgNames({"kind", "MB"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
