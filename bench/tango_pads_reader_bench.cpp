// The Tango PCB reader on generated boards of 2,000 and 8,000 components
// of eight pads each (and 32,000, to show the growth past the caches), and
// the PADS ASCII reader on a generated file of 200,000 lines (and one of
// 50,000). Tango pads find their component through a map by number and
// PADS lines are read once, so both should grow linearly.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "readers/board_readers.h"

namespace {

constexpr int kPadsPerComponent = 8;

std::string MakeTangoBoard(int components) {
  std::string board = ";Tango-PCB PLUS V2\nBOARD 0 0 20000 20000 0 0\n";
  for (int i = 0; i < components; ++i) {
    const int x = 500 + (i % 100) * 190, y = 500 + (i / 100) * 190;
    board += Format("COMP \"U%d\" \"LM358\" \"\" \"SO8\" \"\" %d %d 0 0 0 0 %d 0\n", i + 1, x, y, i + 1);
  }
  // Pads after all components, as Tango writes them, each naming its part.
  for (int i = 0; i < components; ++i) {
    const int x = 500 + (i % 100) * 190, y = 500 + (i / 100) * 190;
    for (int p = 0; p < kPadsPerComponent; ++p)
      board += Format("PAD SQ 60 24 0 TL 0 \"%d\" %d %d 0 %d 0\n", p + 1, x + (p < 4 ? -60 : 60),
                      y - 75 + (p % 4) * 50, i + 1);
    board += Format("LINE 8 8 %d %d %d %d 0 0 0\n", x - 80, y - 100, x + 80, y - 100);
  }
  return board;
}

// Drawing items of four-cornered pieces and one board item, in basic units,
// after a placement section that the reader passes over.
std::string MakePadsFile(int lines) {
  std::string file = "!PADS-POWERPCB-V9.5-BASIC! DESIGN DATABASE ASCII FILE 1.0\n*PART*       ITEMS\n";
  const int part_lines = lines / 2;
  for (int i = 0; i < part_lines; ++i) file += Format("R%d RES@R0805 %d 0 0 U N 0 -1 0 -1 0\n", i, i * 38100);
  file += "*LINES*      LINES ITEMS\n*REMARK* NAME TYPE XLOC YLOC PIECES TEXT SIGSTR\n";
  file += "DRW1 BOARD 0 0 1 0\nCLOSED 5 381000 0 0\n0 0\n150000000 0\n150000000 100000000\n0 100000000\n0 0\n";
  for (int item = 0; item < (lines - part_lines) / 7; ++item) {
    file += Format("DRW%d LINES %d %d 1 0\nOPEN 5 381000 0 26\n", item + 2, item * 1000, item * 500);
    file += "0 0\n38100 0\n38100 38100\n0 38100\n0 0\n";
  }
  return file + "*END*\n";
}

void UseScratchInput(const char* name) {
  ResetForm1();
  Form1->ComboBox5->SetText((std::filesystem::temp_directory_path() / name).string());
}

void RemoveTraces(const char* name) {
  for (const char* extension : {".TST", ".TDT"})
    std::filesystem::remove((std::filesystem::temp_directory_path() / name).replace_extension(extension));
}

void BM_ReadTangoPCB(benchmark::State& state) {
  UseScratchInput("quorvantel_tango_bench.PCB");
  const std::string board = MakeTangoBoard(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    ReadTangoPCB(board);
    benchmark::DoNotOptimize(PadList.size());
  }
  if (ComponentList.size() != static_cast<size_t>(state.range(0))) state.SkipWithError("components lost");
  if (PadList.size() != static_cast<size_t>(state.range(0)) * kPadsPerComponent) state.SkipWithError("pads lost");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(board.size()));
  state.SetComplexityN(state.range(0));
  RemoveTraces("quorvantel_tango_bench.PCB");
}

void BM_ReadPadsASCII(benchmark::State& state) {
  UseScratchInput("quorvantel_pads_bench.asc");
  const std::string file = MakePadsFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    ReadPadsASCII(file);
    benchmark::DoNotOptimize(TrackList.size());
  }
  if (CornerList.size() != 4u) state.SkipWithError("outline lost");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
  state.SetComplexityN(state.range(0));
  RemoveTraces("quorvantel_pads_bench.asc");
}

BENCHMARK(BM_ReadTangoPCB)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadPadsASCII)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
