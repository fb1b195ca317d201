// The window's log over a day of short lines: PROCESS pressed 45 times on a
// plain board of 5,000 parts (some 6,000 short log lines a press) through
// the real main window (offscreen), then a command, run as every command of
// the window runs (RunWindowCommand), that logs 4,000,000 one-character
// lines. No board logs that; it is the most lines the log can be given.
// Then Ctrl+A, Ctrl+C in the full log, as keys sent to the view, and a line
// wider than the view followed by one more PROCESS.
//
// Counters: first_in_use_MB (mallinfo2's uordblks + hblkhd after the first
// press, the log shown), after_presses_MB (after the 45th), after_lines_MB
// (after the command of short lines, the log shown), growth_MB (the last
// less the first: the bound is 64), log_lines and log_view_lines
// (what the memo and the view hold then), copy_answer_ms (from Ctrl+A until
// the window has handled Ctrl+C and drawn the view again), last_line_shown
// (1 when, after the wide line and a PROCESS, the view is scrolled to its
// newest line and back to the left, and that line is PROCESS's last).
//
// mallinfo2 is the C library's, so run it in a release build without the
// sanitizer:
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANTEL_BENCH=ON
//   cmake --build build/rel --target quorvantel_gui_bench
//   build/rel/bench/quorvantel_gui_bench --benchmark_filter='^BM_LogOfShortLines'
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/form1.h"
#include "app/window_command.h"
#include "gui/log_view.h"
#include "gui/main_window.h"
#include "platform/settings_store.h"
#include "process_memory.h"
#include "process_setup.h"
#include "protel_boards.h"
#include "schematic_sheets.h"

namespace {

namespace fs = std::filesystem;

double InUseMB() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20);
}

// The window handles what is pending and draws the log as the user sees it.
void ShowLog(MainWindow& window) {
  QApplication::processEvents();
  window.Log()->grab();
}

void PressProcess(MainWindow& window) {
  window.findChild<QAbstractButton*>("BitBtn1")->click();
  ShowLog(window);
}

void SendCtrlKey(QWidget* widget, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
  QApplication::sendEvent(widget, &release);
}

void BM_LogOfShortLines(benchmark::State& state) {
  const fs::path folder = BenchFolder("log_of_short_lines");
  fs::create_directories(folder);
  Write(folder / "bench.PCB", GenerateProtelBoard(5000));
  SetSettingsFolder((folder / "config").string());
  ResetForm1();
  std::unique_ptr<MainWindow> window = StartMainWindow();
  window->resize(900, 700);
  window->show();
  QApplication::processEvents();
  ChooseProcessRun(folder, (folder / "bench.PCB").string());
  LogView* log = window->Log();

  double first_in_use = 0, after_presses = 0, after_lines = 0, copy_ms = 0;
  bool last_line_shown = false;
  for (auto _ : state) {
    for (int press = 0; press < 45; ++press) {
      PressProcess(*window);
      if (press == 0) first_in_use = InUseMB();
    }
    after_presses = InUseMB();
    RunWindowCommand([] {
      for (int i = 0; i < 4000000; ++i) LogLine("x");
    });
    ShowLog(*window);
    after_lines = InUseMB();

    Form1->PageControl1->SetActivePage(Form1->Files);
    QApplication::processEvents();
    log->setFocus();
    const auto start = std::chrono::steady_clock::now();
    SendCtrlKey(log, Qt::Key_A);
    SendCtrlKey(log, Qt::Key_C);
    ShowLog(*window);
    copy_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    RunWindowCommand([] { LogLine(std::string(3000, 'w')); });
    ShowLog(*window);
    PressProcess(*window);
    const QScrollBar* vertical = log->verticalScrollBar();
    last_line_shown = log->horizontalScrollBar()->value() == 0 && vertical->value() == vertical->maximum() &&
                      log->document()->lastBlock().text().startsWith("File reading and Output file generation");
  }
  state.counters["first_in_use_MB"] = first_in_use;
  state.counters["after_presses_MB"] = after_presses;
  state.counters["after_lines_MB"] = after_lines;
  state.counters["growth_MB"] = after_lines - first_in_use;
  state.counters["log_lines"] = Form1->Memo1->Lines.Count();
  state.counters["log_view_lines"] = log->document()->blockCount();
  state.counters["copy_answer_ms"] = copy_ms;
  state.counters["last_line_shown"] = last_line_shown;
  window.reset();
  SetSettingsFolder({});
  fs::remove_all(folder);
}
BENCHMARK(BM_LogOfShortLines)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
