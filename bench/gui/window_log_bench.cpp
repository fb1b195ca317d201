// The window kept open all day: PROCESS pressed again and again through
// the real main window (offscreen) on a file that the run limit stops, with
// the window's log shown after each press as the user sees it.
//
// Shapes: the Protel hierarchy of eighteen sheets, each naming the next
// twice (the placing-budget shape of the limit's shape benchmark, 48 KB,
// and the same in 69 KB), each pressed 20 times; the 1 MB Protel comment given
// to all 64 owners, whose log lines are a megabyte each, pressed 6 times;
// and a plain board of 100 parts, pressed 20 times, the window's own cost
// (run under callgrind, what a press costs beside the return of the freed
// memory, malloc_trim).
// Before the presses, the same window processes a plain board of the same
// size once: its peak is the twin's.
//
// Counters: first_in_use_MB and last_in_use_MB (mallinfo2's uordblks +
// hblkhd after the first and the last press, the log shown), growth_MB
// (their difference), worst_peak_MB (the highest VmHWM of a press, lowered
// before each), twin_peak_MB, bound_MB (the twin's peak + L + 64 MB),
// over_bound (presses whose peak passed it), worst_answer_ms (from a
// press's return until the window has shown its log and drawn the view),
// last_rss_MB (the resident size after the last press: what the runs freed
// has gone back), as_limit_MB (the address-space limit the presses ran under: the fresh
// window's VmSize + 1,500 MB; a press past it ends the process), stopped
// (presses that ended with a stop line) and log_lines/log_view_lines (what
// the memo and the view hold after the last press).
//
// mallinfo2 and the address-space limit are the C library's, so run it in
// a release build without the sanitizer:
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANTEL_BENCH=ON
//   cmake --build build/rel --target quorvantel_gui_bench
//   build/rel/bench/quorvantel_gui_bench --benchmark_filter='^BM_WindowKeptOpen/'
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTextDocument>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/form1.h"
#include "gui/log_view.h"
#include "gui/main_window.h"
#include "model/run_limit.h"
#include "platform/settings_store.h"
#include "process_memory.h"
#include "process_setup.h"
#include "protel_boards.h"
#include "schematic_sheets.h"

namespace {

namespace fs = std::filesystem;

constexpr double kMB = 1 << 20;

fs::path ProtelCommentOfAllOwners(const fs::path& folder) {
  Write(folder / "bench.PCB", ProtelCommentShape(1 << 20));
  return folder / "bench.PCB";
}

fs::path ProtelBoardOf100Parts(const fs::path& folder) {
  Write(folder / "bench.PCB", GenerateProtelBoard(100));
  return folder / "bench.PCB";
}

fs::path ProtelTwinOfAMegabyte(const fs::path& folder) {
  Write(folder / "bench.PCB", ProtelTwinOfSize(1 << 20));
  return folder / "bench.PCB";
}

using WriteShape = fs::path (*)(const fs::path& folder);

struct KeptOpen {
  WriteShape shape;
  WriteShape twin;
  bool sub_sheets;
  int presses;
};

double InUseMB() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / kMB;
}

struct Press {
  double peak_mb;
  double in_use_mb;
  double answer_ms;
  bool stopped;
};

// One press of PROCESS as the user makes it, then the event loop until the
// log is shown and the view drawn.
Press PressProcess(MainWindow& window) {
  ResetPeakKilobytes();
  window.findChild<QAbstractButton*>("BitBtn1")->click();
  const auto returned = std::chrono::steady_clock::now();
  QApplication::processEvents();
  window.Log()->grab();
  Press press{};
  press.answer_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - returned).count();
  press.peak_mb = static_cast<double>(StatusKilobytes("VmHWM:")) / 1024;
  press.in_use_mb = InUseMB();
  const auto& log = Form1->Memo1->Lines.Items();
  press.stopped = std::any_of(log.end() - std::min<ptrdiff_t>(static_cast<ptrdiff_t>(log.size()), 4), log.end(),
                              [](const std::string& line) { return line.starts_with("Processing stopped: "); });
  return press;
}

void BM_WindowKeptOpen(benchmark::State& state, KeptOpen kept) {
  // A short folder: each placing counts its sheet's path toward the
  // placing budget, and the hierarchies are to meet the limit first.
  const fs::path folder = BenchFolder("kept_open");
  fs::create_directories(folder / "shape");
  fs::create_directories(folder / "twin");
  const fs::path shape = kept.shape(folder / "shape");
  const fs::path twin = kept.twin(folder / "twin");
  SetSettingsFolder((folder / "config").string());
  ResetForm1();
  std::unique_ptr<MainWindow> window = StartMainWindow();
  window->show();
  QApplication::processEvents();

  const double as_limit_mb = static_cast<double>(StatusKilobytes("VmSize:")) / 1024 + 1500;
  const rlimit limit{static_cast<rlim_t>(as_limit_mb * kMB), static_cast<rlim_t>(as_limit_mb * kMB)};
  rlimit before{};
  getrlimit(RLIMIT_AS, &before);
  setrlimit(RLIMIT_AS, &limit);

  Form1->CheckBox4->SetChecked(kept.sub_sheets);
  ChooseProcessRun(folder, twin.string());
  const double twin_peak_mb = PressProcess(*window).peak_mb;
  ChooseProcessRun(folder, shape.string());

  double first_in_use = 0, last_in_use = 0, worst_peak = 0, worst_answer = 0, bound = 0;
  int over_bound = 0, stopped = 0;
  for (auto _ : state) {
    for (int i = 0; i < kept.presses; ++i) {
      const Press press = PressProcess(*window);
      bound = twin_peak_mb + static_cast<double>(RunLimitBytes()) / kMB + 64;
      if (i == 0) first_in_use = press.in_use_mb;
      last_in_use = press.in_use_mb;
      worst_peak = std::max(worst_peak, press.peak_mb);
      worst_answer = std::max(worst_answer, press.answer_ms);
      over_bound += press.peak_mb > bound;
      stopped += press.stopped;
    }
  }
  setrlimit(RLIMIT_AS, &before);
  state.counters["first_in_use_MB"] = first_in_use;
  state.counters["last_in_use_MB"] = last_in_use;
  state.counters["growth_MB"] = last_in_use - first_in_use;
  state.counters["worst_peak_MB"] = worst_peak;
  state.counters["twin_peak_MB"] = twin_peak_mb;
  state.counters["bound_MB"] = bound;
  state.counters["over_bound"] = over_bound;
  state.counters["worst_answer_ms"] = worst_answer;
  state.counters["last_rss_MB"] = static_cast<double>(StatusKilobytes("VmRSS:")) / 1024;
  state.counters["as_limit_MB"] = as_limit_mb;
  state.counters["stopped"] = stopped;
  state.counters["log_lines"] = Form1->Memo1->Lines.Count();
  state.counters["log_view_lines"] = window->Log()->document()->blockCount();
  window.reset();
  SetSettingsFolder({});
  fs::remove_all(folder);
}

BENCHMARK_CAPTURE(BM_WindowKeptOpen, ProtelDoublingJustUnderThePlacingBudget,
                  KeptOpen{ProtelDoublingJustUnderTheBudget, FlatTwin<ProtelDoublingJustUnderTheBudget, ProtelFlatSheet>, true, 20})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowKeptOpen, ProtelDoublingOfSixtyNineKilobytes,
                  KeptOpen{ProtelDoublingOfSixtyNineKilobytes,
                           FlatTwin<ProtelDoublingOfSixtyNineKilobytes, ProtelFlatSheet>, true, 20})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowKeptOpen, SmallBoard, KeptOpen{ProtelBoardOf100Parts, ProtelBoardOf100Parts, false, 20})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowKeptOpen, ProtelCommentOfAllOwners,
                  KeptOpen{ProtelCommentOfAllOwners, ProtelTwinOfAMegabyte, false, 6})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
