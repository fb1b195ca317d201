// How long the window takes to show a large board's log and grids: the log
// view's batched append and the grid model over 100,000 rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "app/form1.h"
#include "gui/grid_view.h"
#include "gui/log_view.h"

namespace {

void BM_LogShowsNewLines(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    ResetForm1();
    LogView view(Form1->Memo1);
    for (int i = 0; i < lines; ++i) Form1->Memo1->Lines.Add("C" + std::to_string(i) + " 0805 10K placed");
    state.ResumeTiming();
    view.Flush();
    benchmark::DoNotOptimize(view.document()->blockCount());
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_LogShowsNewLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_GridShowsRows(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  ResetForm1();
  TStringGrid* grid = Form1->StringGrid1;
  GridView view(grid);
  view.resize(700, 400);
  for (auto _ : state) {
    grid->BeginUpdate();
    grid->SetRowCount(rows + 1);
    for (int row = 1; row <= rows; ++row) grid->SetCell(1, row, "F" + std::to_string(row));
    view.ControlChanged(ControlChange::GridShape);
    grid->EndUpdate();
    view.grab();  // draws the rows on screen, as showing the page does
    state.PauseTiming();
    grid->SetRowCount(2);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_GridShowsRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
