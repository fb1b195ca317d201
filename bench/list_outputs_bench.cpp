// Every list output over a large board. The duplicate-designator checks are
// one pass over the list, so the time grows linearly with the components.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/form1.h"
#include "bench_board.h"
#include "model/globals.h"
#include "outputs/list_outputs.h"
#include "outputs/outputs.h"

namespace {

// MakeBenchBoard runs once, before the timed loop, so building the board of state.range(0)
// components stays out of the measured time.
void BM_AllListOutputs(benchmark::State& state) {
  MakeBenchBoard(static_cast<int>(state.range(0)));
  const auto folder = std::filesystem::temp_directory_path() / "quorvantel_list_bench";
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "out.csv").string();
  Form1->Edit2->SetText(file);
  Form1->Edit4->SetText((folder / "out.PIK").string());
  Form1->Edit5->SetText((folder / "out.BOM").string());
  Form1->Edit6->SetText((folder / "bom.CSV").string());
  Form1->CheckBox9->SetChecked(true);
  for (auto _ : state) {
    // The log is emptied before each pass, so lines from earlier passes do not pile up across
    // iterations.
    Form1->Memo1->Lines.Clear();
    WriteBOMFiles(Form1->StringGrid1);
    WriteProtelPIK();
    // The braced list holds function pointers of a single type, so these ten writers must keep one
    // grid-taking signature; WriteProtelPIK takes no grid and stays out of it.
    for (auto writer : {WriteEssemtecPIK, WritePCBCSV, WritePCBXLS, WriteVisualPlaceCSV, WriteTestDump,
                        WriteQuadAutoProgram, WriteVaskineCSV, WriteTellmarshCSV, WriteNeoDenTM220CSV,
                        WriteNeoDen4CSV})
      writer(Form1->StringGrid1);
  }
  // With oN on the registration, the library fits the times at 10,000 and 100,000 against this N.
  state.SetComplexityN(state.range(0));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AllListOutputs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
