// The text feeder file reader ("Open File" of a VIOS program) on files built
// to be costly, beside a plain twin of the same size: one "&F" line per
// part with its own designator (R1, R2, ...). Every line of a block is a
// component with a copy of its designator and a log line, so a long
// designator above many empty lines, or many empty lines below a short
// designator or none, make the most of them; the budget of components and designator bytes
// holds such a file under 1 s and 512 MB at 1 MB, with its log line
// ("budget_line" 1). "peak_MB" is the resident memory the read adds.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <string>

#include "app/form1.h"
#include "feeders/feeder_file_readers.h"
#include "process_memory.h"

namespace {

enum class Shape { PlainTwin, LongDesignator, ShortDesignator, NoDesignator };

std::string MakeProgram(Shape shape, size_t size) {
  std::string text = "PCBNAME=bench\nEnd_of_ID\n";
  if (shape == Shape::PlainTwin) {
    for (int part = 1; text.size() < size; ++part) text += "&F 1 refDesRef R" + std::to_string(part) + "\n";
    return text;
  }
  if (shape == Shape::NoDesignator)
    text += "&F 1 PART\n";
  else
    text += "&F 1 refDesRef " + std::string(shape == Shape::LongDesignator ? 1400 : 2, 'R') + "\n";
  text.resize(size, '\n');
  return text;
}

void ClearRead() {
  FeederTextComponents.clear();
  FeederTextComponents.shrink_to_fit();
  Form1->Memo1->Lines.Clear();
}

bool BudgetLineLogged() {
  for (const std::string& line : Form1->Memo1->Lines.Items())
    if (line.starts_with("Warning: more than 2000000 components")) return true;
  return false;
}

void BM_ViosFeederText(benchmark::State& state, Shape shape) {
  ResetForm1();
  const std::string program = MakeProgram(shape, static_cast<size_t>(state.range(0)) << 20);
  ClearRead();
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = StatusKilobytes("VmRSS:");
  ReadFeederText(program);
  state.counters["peak_MB"] = static_cast<double>(StatusKilobytes("VmHWM:") - before) / 1024.0;
  for (auto _ : state) {
    state.PauseTiming();
    ClearRead();
    state.ResumeTiming();
    ReadFeederText(program);
    benchmark::DoNotOptimize(FeederTextComponents.size());
  }
  state.counters["components"] = static_cast<double>(FeederTextComponents.size());
  state.counters["budget_line"] = BudgetLineLogged() ? 1 : 0;
}

BENCHMARK_CAPTURE(BM_ViosFeederText, plain_twin, Shape::PlainTwin)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ViosFeederText, long_designator_empty_lines, Shape::LongDesignator)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ViosFeederText, short_designator_empty_lines, Shape::ShortDesignator)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ViosFeederText, no_designator_empty_lines, Shape::NoDesignator)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
