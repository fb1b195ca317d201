// Files of a few kilobytes to a megabyte built to make a run hold or
// write gigabytes, each through PROCESS beside a plain twin of the same
// format and size. Each must end within two seconds with the run limit's
// line, the placing budget's line, or read whole; a stop writes nothing;
// its peak resident size stays within its twin's peak + L + 64 MB; and a
// good board processed after it in the same window reads whole.
//
// Counters: outcome (0 read whole, 1 the limit's line, 2 the placing
// budget's line, 3 another stop, named in the label), limit_MB (L),
// read_KB (B), peak_RSS_MB (the process's peak during the run), output_KB
// (the files the run left in its folder), written_MB (what the run counted
// as written, the log included), components (left in the list), and
// second_run_ok (a good board read whole after it).
//
// A peak is the process's own, so each shape runs in a fresh process, its
// twin in another (the release tree build/rel that README.md makes):
//   B=build/rel/bench/quorvantel_bench
//   $B --benchmark_filter='^BM_LimitShape/PcadPadsWithoutAStyleAfterALongOne/'
//   $B --benchmark_filter='^BM_LimitShape/PcadPlacementsAfterALongStyleName/'
//   $B --benchmark_filter='^BM_LimitShape/PcadTwin/'
//   $B --benchmark_filter='^BM_LimitShape/OrcadSymbolsWithoutANameAfterALongOne/'
//   $B --benchmark_filter='^BM_LimitShape/OrcadTwin/'
//   $B --benchmark_filter='^BM_LimitShape/KicadLegacyPadsWithoutANameAfterALongOne/'
//   $B --benchmark_filter='^BM_LimitShape/KicadLegacyTargetsAfterALongValue/'
//   $B --benchmark_filter='^BM_LimitShape/KicadLegacyStartDesignatorsAfterALongValue/'
//   $B --benchmark_filter='^BM_LimitShape/KicadLegacySkippedReferencesAfterALongValue/'
//   $B --benchmark_filter='^BM_LimitShape/KicadLegacyTwin/'
//   $B --benchmark_filter='^BM_LimitShape/ProtelCommentOfAllOwners/'
//   $B --benchmark_filter='^BM_LimitShape/ProtelDesignatorOfAllOwners/'
//   $B --benchmark_filter='^BM_LimitShape/ProtelTwin/'
//   $B --benchmark_filter='^BM_LimitShape/EeschemaDoublingWithALongTimeStamp/'
//   $B --benchmark_filter='^BM_LimitShape/EeschemaTwinOfTheTimeStampShape/'
//   $B --benchmark_filter='^BM_LimitShape/EeschemaDoublingOfFifteenSheets/'
//   $B --benchmark_filter='^BM_LimitShape/EeschemaDoublingAfterACtrlZAndAHole/'
//   $B --benchmark_filter='^BM_LimitShape/ProtelSheetsOfNineteenLevelsWithALongName/'
//   $B --benchmark_filter='^BM_LimitShape/ProtelSheetTwinOfTheNameShape/'
//   $B --benchmark_filter='^BM_LimitShape/ProtelDoublingJustUnderThePlacingBudget/'
//   $B --benchmark_filter='^BM_LimitShape/ProtelSheetTwinOfTheBudgetShape/'
//   $B --benchmark_filter='^BM_LimitShape/CadstarValueOfEveryPart/'
//   $B --benchmark_filter='^BM_LimitShape/CadstarTwin/'
//   $B --benchmark_filter='^BM_LimitShapeOnEveryMachine/CadstarValueOfEveryPart/'
//   $B --benchmark_filter='^BM_LimitShapeOnEveryMachine/CadstarTwin/'
// The CADSTAR board goes through the Essemtec row alone, as every shape
// does, and through every row of the machine catalogue, one PROCESS each,
// in one process: those figures are the worst row's (the peak is lowered
// to what the process holds before each row, so a row's peak includes
// what the allocator kept of the rows before it).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/form1.h"
#include "cadstar_archives.h"
#include "model/globals.h"
#include "model/run_limit.h"
#include "outputs/dispatcher.h"
#include "pcad_orcad_kicad_boards.h"
#include "process_memory.h"
#include "process_setup.h"
#include "protel_boards.h"
#include "schematic_sheets.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMB = size_t{1} << 20;

// Writes a shape's files into a fresh folder; the file PROCESS is given.
using WriteShape = fs::path (*)(const fs::path& folder);

struct Shape {
  WriteShape write;
  bool sub_sheets = false;       // "Read Schematic subsheets" ticked
  bool skip_references = false;  // KiCad's "REF**" modules skipped
};

fs::path OneFile(const fs::path& folder, const char* name, const std::string& bytes) {
  Write(folder / name, bytes);
  return folder / name;
}

// How a run ended, from its log.
enum Outcome { kReadWhole = 0, kLimitLine = 1, kBudgetLine = 2, kOtherStop = 3 };

Outcome OutcomeOf(const std::vector<std::string>& log, std::string& line) {
  if (!log.empty() && log.back().starts_with("File reading and Output file generation took")) return kReadWhole;
  for (const std::string& l : log) {
    line = l;
    if (l.starts_with("Processing stopped: the run would")) return kLimitLine;
    if (l.starts_with("the sheets place more than")) return kBudgetLine;
  }
  line = log.size() >= 2 ? log[log.size() - 2] : log.empty() ? "" : log.back();
  return kOtherStop;
}

// The bytes of the files in `folder` that are not among `before`.
uintmax_t NewFileBytes(const fs::path& folder, const std::set<fs::path>& before) {
  uintmax_t bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && !before.count(entry.path())) bytes += entry.file_size();
  return bytes;
}

std::set<fs::path> FilesIn(const fs::path& folder) {
  std::set<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) files.insert(entry.path());
  return files;
}

// A plain board of 100 parts processed after the shape, in the same
// window: whether it reads whole.
bool GoodBoardReadsWhole(const fs::path& folder) {
  const fs::path good = OneFile(folder, "good.PCB", GenerateProtelBoard(100));
  Form1->ComboBox5->SetText(good.string());
  Form1->Memo1->Lines.Clear();
  Form1->BitBtn1Click();
  std::string line;
  return OutcomeOf(Form1->Memo1->Lines.Items(), line) == kReadWhole && ComponentList.size() == 100;
}

fs::path FreshFolder() {
  const fs::path folder = fs::temp_directory_path() / ("quorvantel_limit_shape_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

struct RunFigures {
  Outcome outcome;
  std::string line;
  double peak_mb;
  uintmax_t output_bytes;
};

// One PROCESS of the form as it stands, its peak and what it left.
RunFigures MeasuredRun(const fs::path& folder) {
  const std::set<fs::path> before = FilesIn(folder);
  Form1->Memo1->Lines.Clear();
  ResetPeakKilobytes();
  Form1->BitBtn1Click();
  RunFigures figures{};
  figures.peak_mb = static_cast<double>(StatusKilobytes("VmHWM:")) / 1024;
  figures.outcome = OutcomeOf(Form1->Memo1->Lines.Items(), figures.line);
  figures.output_bytes = NewFileBytes(folder, before);
  return figures;
}

void SetRunCounters(benchmark::State& state, const RunFigures& figures) {
  state.counters["outcome"] = figures.outcome;
  state.counters["limit_MB"] = static_cast<double>(RunLimitBytes() >> 20);
  state.counters["read_KB"] = static_cast<double>(RunBytesRead() >> 10);
  state.counters["peak_RSS_MB"] = figures.peak_mb;
  state.counters["output_KB"] = static_cast<double>(figures.output_bytes >> 10);
  state.counters["written_MB"] = static_cast<double>(RunBytesWritten()) / (1 << 20);
  state.counters["components"] = static_cast<double>(ComponentList.size());
  state.SetLabel(figures.outcome == kReadWhole ? "read whole" : figures.line);
}

void BM_LimitShape(benchmark::State& state, Shape shape) {
  const fs::path folder = FreshFolder();
  const fs::path input = shape.write(folder);
  SetUpProcessRun(folder, input.string());
  Form1->CheckBox4->SetChecked(shape.sub_sheets);
  Form1->CheckBox28->SetChecked(shape.skip_references);
  RunFigures figures{};
  for (auto _ : state) figures = MeasuredRun(folder);
  SetRunCounters(state, figures);
  state.counters["second_run_ok"] = GoodBoardReadsWhole(folder);
  fs::remove_all(folder);
}

// Every row of the machine catalogue in turn: the slowest row's time, the
// highest peak, the most any row wrote, and how many rows read whole.
void BM_LimitShapeOnEveryMachine(benchmark::State& state, Shape shape) {
  const fs::path folder = FreshFolder();
  const fs::path input = shape.write(folder);
  const std::set<fs::path> inputs = FilesIn(folder);
  SetUpProcessRun(folder, input.string());
  double slowest_ms = 0, highest_peak_mb = 0;
  uintmax_t most_output = 0;
  int rows = 0, read_whole = 0, stopped = 0, slowest_row = -1;
  RunFigures last{};
  for (auto _ : state) {
    for (const MachineTableRow& row : MachineTable()) {
      SelectMachine(folder, row.maker, row.model);
      const auto start = std::chrono::steady_clock::now();
      last = MeasuredRun(folder);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (ms > slowest_ms) slowest_ms = ms, slowest_row = rows;
      highest_peak_mb = std::max(highest_peak_mb, last.peak_mb);
      most_output = std::max(most_output, last.output_bytes);
      read_whole += last.outcome == kReadWhole;
      stopped += last.outcome != kReadWhole;
      ++rows;
      for (const auto& entry : fs::directory_iterator(folder))
        if (!inputs.count(entry.path())) fs::remove_all(entry.path());
    }
  }
  last.peak_mb = highest_peak_mb;
  last.output_bytes = most_output;
  SetRunCounters(state, last);
  state.counters["rows"] = rows;
  state.counters["rows_read_whole"] = read_whole;
  state.counters["rows_stopped"] = stopped;
  state.counters["slowest_row_ms"] = slowest_ms;
  state.counters["slowest_row"] = slowest_row;
  state.counters["second_run_ok"] = GoodBoardReadsWhole(folder);
  fs::remove_all(folder);
}

// An EESchema file of one part and the sheet blocks `names`.
std::string EeschemaLevel(int level, const std::string& names) {
  return kEeschemaHeader + Part("R" + std::to_string(level + 1)) + names + "$EndSCHEMATC\n";
}

// Sixteen files, each naming the next twice; the last names a one-part
// sheet under a time stamp of 60,000 bytes: 32,768 placings of that stamp.
fs::path EeschemaDoublingWithALongTimeStamp(const fs::path& folder) {
  const int files = 16;
  for (int level = 0; level < files; ++level) {
    const std::string next = "s" + std::to_string(level + 1) + ".sch";
    const std::string names = level + 1 < files ? SheetBlock(next) + SheetBlock(next)
                                                : SheetBlock("leaf.sch", std::string(60000, 'A'));
    Write(folder / ("s" + std::to_string(level) + ".sch"), EeschemaLevel(level, names));
  }
  Write(folder / "leaf.sch", EeschemaLevel(files, ""));
  return folder / "s0.sch";
}

// Fifteen EESchema sheets of 55 parts with a value and a footprint (about
// 128 KB in all), each naming the next twice: 32,767 placings.
fs::path EeschemaDoublingOfFifteenSheets(const fs::path& folder) {
  const int files = 15;
  for (int level = 0; level < files; ++level) {
    std::string body = kEeschemaHeader;
    for (int part = 1; part <= 55; ++part) {
      const std::string designator = "R" + std::to_string(part);
      body += "$Comp\nL R " + designator + "\nU 1 1 5A000001\nF 0 \"" + designator +
              "\" V 0 0 50 0000 C CNN\nF 1 \"10k\" V 0 0 50 0000 C CNN\n"
              "F 2 \"Resistor_SMD:R_0805_2012Metric\" V 0 0 50 0001 C CNN\n$EndComp\n";
    }
    const std::string next = "s" + std::to_string(level + 1) + ".sch";
    if (level + 1 < files) body += SheetBlock(next) + SheetBlock(next);
    Write(folder / ("s" + std::to_string(level) + ".sch"), body + "$EndSCHEMATC\n");
  }
  return folder / "s0.sch";
}

// The same, its top sheet followed by a Ctrl-Z and a sparse hole to 1 TB
// (a few kilobytes on disk). The reader stops at the Ctrl-Z: B and the
// limit are the design's own.
fs::path EeschemaDoublingAfterACtrlZAndAHole(const fs::path& folder) {
  const fs::path top = EeschemaDoublingOfFifteenSheets(folder);
  std::ofstream(top, std::ios::binary | std::ios::app) << '\x1a';
  fs::resize_file(top, uintmax_t{1} << 40);
  return top;
}

// One EESchema sheet of small parts of `bytes`.
fs::path EeschemaFlatSheet(const fs::path& folder, size_t bytes) {
  std::string sheet = kEeschemaHeader;
  for (size_t i = 1; sheet.size() < bytes; ++i) sheet += Part("R" + std::to_string(i));
  return OneFile(folder, "top.sch", sheet + "$EndSCHEMATC\n");
}


// Nineteen levels, the last named by its parent with a name of 3,000 bytes
// ("./" again and again before the file's own): 262,144 placings of it.
fs::path ProtelNineteenLevelsWithALongName(const fs::path& folder) {
  const int levels = 19;
  std::string dots;
  for (int i = 0; i < 1496; ++i) dots += "./";
  return ProtelDoubling(folder, levels, std::vector<int>(levels, 1), [&](int level) {
    const std::string file = "s" + std::to_string(level) + ".sch";
    return level + 1 == levels ? dots + file : file;
  });
}

// 1 MB of components of one part whose value is 3,400 bytes (18,261 of
// them at 1,000,000 bytes), and its twin of value "10K".
constexpr size_t kCadstarBytes = 1'000'000;

#define ONE_FILE(name, bytes) [](const fs::path& folder) { return OneFile(folder, name, bytes); }
#define SHAPE(bench, name, ...) \
  BENCHMARK_CAPTURE(bench, name, __VA_ARGS__)->Iterations(1)->Unit(benchmark::kMillisecond)

SHAPE(BM_LimitShape, PcadPadsWithoutAStyleAfterALongOne,
                  Shape{ONE_FILE("bench.PCB", PcadPadsAfterALongStyle(kMB))});
SHAPE(BM_LimitShape, PcadPlacementsAfterALongStyleName,
                  Shape{ONE_FILE("bench.PCB", PcadPlacementsAfterALongStyle(kMB))});
SHAPE(BM_LimitShape, PcadTwin, Shape{ONE_FILE("bench.PCB", PcadPlain(kMB))});
SHAPE(BM_LimitShape, OrcadSymbolsWithoutANameAfterALongOne,
                  Shape{ONE_FILE("bench.MIN", OrcadSymbolsWithoutAName(kMB))});
SHAPE(BM_LimitShape, OrcadTwin, Shape{ONE_FILE("bench.MIN", OrcadPlain(kMB))});
SHAPE(BM_LimitShape, KicadLegacyPadsWithoutANameAfterALongOne,
                  Shape{ONE_FILE("bench.brd", LegacyPadsAfterALongName(kMB))});
SHAPE(BM_LimitShape, KicadLegacyTargetsAfterALongValue,
                  Shape{ONE_FILE("bench.brd", LegacyModulesAfterALongValue(kMB, "MIRE"))});
SHAPE(BM_LimitShape, KicadLegacyStartDesignatorsAfterALongValue,
                  Shape{ONE_FILE("bench.brd", LegacyModulesAfterALongValue(kMB, "XCXCX"))});
SHAPE(BM_LimitShape, KicadLegacySkippedReferencesAfterALongValue,
                  Shape{ONE_FILE("bench.brd", LegacyModulesAfterALongValue(kMB, "REF**")), false, true});
SHAPE(BM_LimitShape, KicadLegacyTwin, Shape{ONE_FILE("bench.brd", LegacyPlain(kMB))});
SHAPE(BM_LimitShape, ProtelCommentOfAllOwners, Shape{ONE_FILE("bench.PCB", ProtelCommentShape(kMB))});
SHAPE(BM_LimitShape, ProtelDesignatorOfAllOwners,
                  Shape{ONE_FILE("bench.PCB", ProtelDesignatorShape(kMB))});
SHAPE(BM_LimitShape, ProtelTwin, Shape{ONE_FILE("bench.PCB", ProtelTwinOfSize(kMB))});
SHAPE(BM_LimitShape, EeschemaDoublingWithALongTimeStamp, Shape{EeschemaDoublingWithALongTimeStamp, true});
SHAPE(BM_LimitShape, EeschemaTwinOfTheTimeStampShape,
                  Shape{FlatTwin<EeschemaDoublingWithALongTimeStamp, EeschemaFlatSheet>, true});
SHAPE(BM_LimitShape, EeschemaDoublingOfFifteenSheets, Shape{EeschemaDoublingOfFifteenSheets, true});
SHAPE(BM_LimitShape, EeschemaDoublingAfterACtrlZAndAHole, Shape{EeschemaDoublingAfterACtrlZAndAHole, true});
SHAPE(BM_LimitShape, ProtelSheetsOfNineteenLevelsWithALongName,
                  Shape{ProtelNineteenLevelsWithALongName, true});
SHAPE(BM_LimitShape, ProtelSheetTwinOfTheNameShape,
                  Shape{FlatTwin<ProtelNineteenLevelsWithALongName, ProtelFlatSheet>, true});
SHAPE(BM_LimitShape, ProtelDoublingJustUnderThePlacingBudget,
                  Shape{ProtelDoublingJustUnderTheBudget, true});
SHAPE(BM_LimitShape, ProtelSheetTwinOfTheBudgetShape,
                  Shape{FlatTwin<ProtelDoublingJustUnderTheBudget, ProtelFlatSheet>, true});
SHAPE(BM_LimitShape, CadstarValueOfEveryPart,
      Shape{ONE_FILE("bench.cpa", ArchiveValueOfEveryPart(kCadstarBytes, 3400))});
SHAPE(BM_LimitShape, CadstarTwin, Shape{ONE_FILE("bench.cpa", ArchiveTwin(kCadstarBytes))});
SHAPE(BM_LimitShapeOnEveryMachine, CadstarValueOfEveryPart,
                  Shape{ONE_FILE("bench.cpa", ArchiveValueOfEveryPart(kCadstarBytes, 3400))});
SHAPE(BM_LimitShapeOnEveryMachine, CadstarTwin, Shape{ONE_FILE("bench.cpa", ArchiveTwin(kCadstarBytes))});

}  // namespace
