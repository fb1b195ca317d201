// The Protel 2.x and Autotrax readers on generated boards of 10,000 and
// 100,000 components of two pads and four overlay tracks each. A pad goes
// straight to its block's component, so the time should grow linearly.
// The Protel 2.x read is timed as the run does it: three passes over the
// file, the post-read step and the pad list beside the input.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "readers/board_readers.h"

namespace {

// Positions of component i on a grid, in the file's units per mil.
int GridX(int i) { return 1000 + (i % 300) * 200; }
int GridY(int i) { return 1000 + (i / 300) * 200; }

// Protel 2.x: millionths of an inch (1000 per mil).
std::string GenerateProtel2Board(int count) {
  std::string bytes = "PCB FILE 6\r\nbench board\r\nDEFAULTS\r\n0 0\r\n";
  const int corners[5][2] = {{0, 0}, {70000, 0}, {70000, 70000}, {0, 70000}, {0, 0}};
  for (int side = 0; side < 4; ++side)
    bytes += Format("FT\r\n0 0 %d000 %d000 %d000 %d000 10000 28\r\n0\r\n", corners[side][0], corners[side][1],
                    corners[side + 1][0], corners[side + 1][1]);
  for (int i = 0; i < count; ++i) {
    const int x = GridX(i), y = GridY(i);
    bytes += Format("COMP\r\nRC0805\r\n0 0 %d000 %d000 0 0 0 0 0 0 0 90\r\n0\r\n0\r\nR%d\r\n0\r\n0\r\n10k\r\n", x, y,
                    i + 1);
    for (int pad = 0; pad < 2; ++pad)
      bytes += Format("CP\r\n0 0 %d000 %d000 60000 80000 2 0 0 0 0 0 0 0 0 1 0 0 90\r\n%d\r\n", x - 40 + 80 * pad,
                      y, pad + 1);
    for (int side = 0; side < 4; ++side)
      bytes += Format("CT\r\n0 0 %d000 %d000 %d000 %d000 10000 17\r\n0\r\n", x - 70, y - 50 + 25 * side, x + 70,
                      y - 50 + 25 * side);
    bytes += "ENDCOMP\r\n";
  }
  return bytes + "ENDPCB\r\n";
}

// Autotrax: mils.
std::string GenerateAutotraxBoard(int count) {
  std::string bytes = "PCB FILE 4\r\n";
  for (int i = 0; i < count; ++i) {
    const int x = GridX(i), y = GridY(i);
    bytes += Format("COMP\r\nR%d\r\nRC0805\r\n10k\r\n %d %d 60 17 24 8\r\n %d %d 60 17 24 8\r\n%d %d 2 2 2\r\n",
                    i + 1, x, y, x, y, x, y);
    for (int pad = 0; pad < 2; ++pad)
      bytes += Format("CP\r\n%d %d 60 80 2 0 1 %d\r\n%d\r\n", x - 40 + 80 * pad, y, i % 2 ? 6 : 1, pad + 1);
    for (int side = 0; side < 4; ++side)
      bytes += Format("CT\r\n%d %d %d %d 4 8 1\r\n", x - 70, y - 50 + 25 * side, x + 70, y - 50 + 25 * side);
    bytes += "ENDCOMP\r\n";
  }
  return bytes + "ENDPCB\r\n";
}

void ReadBoard(benchmark::State& state, std::string (*generate)(int), void (*read)(std::string_view), bool finish,
               const char* input_name) {
  ResetForm1();
  const std::string input = (std::filesystem::temp_directory_path() / input_name).string();
  const std::string bytes = generate(static_cast<int>(state.range(0)));
  OutputFile file;
  if (!file.Open(input, OutputFile::Binary)) state.SkipWithError("cannot write the input");
  file.Close();
  Form1->ComboBox5->SetText(input);
  for (auto _ : state) {
    // The processing run empties the lists before it calls the reader.
    state.PauseTiming();
    ClearBoardLists();
    state.ResumeTiming();
    read(bytes);
    if (finish) FinishBoardRead();
    benchmark::DoNotOptimize(ComponentList.size());
    Form1->Memo1->Lines.Clear();
  }
  if (ComponentList.size() != static_cast<size_t>(state.range(0))) state.SkipWithError("components lost");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
  state.SetComplexityN(state.range(0));
  std::filesystem::remove(input);
  for (const char* extension : {".TST", ".PAD"})
    std::filesystem::remove(std::filesystem::path(input).replace_extension(extension));
}

void BM_ReadProtel2PCB(benchmark::State& state) {
  ReadBoard(state, GenerateProtel2Board, ReadProtel2PCB, true, "quorvantel_protel2_bench.PCB");
}
void BM_ReadAutotraxPCB(benchmark::State& state) {
  ReadBoard(state, GenerateAutotraxBoard, ReadAutotraxPCB, false, "quorvantel_autotrax_bench.pcb");
}

BENCHMARK(BM_ReadProtel2PCB)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadAutotraxPCB)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
