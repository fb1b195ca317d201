// The OrCAD Layout MIN reader on generated boards of 2,000 and 8,000
// components over 20 footprints of eight pins, a quarter of the parts
// mirrored, at every quarter turn. A MIN file gives every placed part a
// symbol (and an outline obstacle) of its own; the second run has only 20
// symbols that all parts share, the case where one symbol's pads move with
// many parts. Symbols, padstacks and outlines are joined by number through
// maps, so the time should grow linearly with the board.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "readers/board_readers.h"

namespace {

constexpr int kFootprints = 20;
constexpr int kPins = 8;

std::string Header() {
  std::string board = "(MIN\n(Version 10)\n(MajorRev 3)\n";
  board += "(THRU 1 N \"T60\" Uid 1\n (DirectHit Off)\n (L 1 Round 1860))\n (L 2 Round 1860))\n (L 3 UNDEF))\n";
  board += "(THRU 2 N \"SMD60X24\" Uid 2\n (DirectHit Off)\n (L 1 Rect 1418 567 0 0))\n (L 2 UNDEF))\n";
  board += "(THRU 3 N \"VIA20\" Uid 3\n (DirectHit Off)\n (L 1 Round 236))\n (L 2 Round 236))\n (L 3 UNDEF))\n)\n";
  return board + "(Obs 1 N 0 L 0 0 0 850000 0 850000 650000 0 650000 0 0))\n";
}

// Symbol `number` with the pins of footprint `footprint` (SOIC-8-like, its
// pins 1.27 mm apart), and its outline obstacle.
std::string Symbol(int number, int footprint) {
  const int stack = footprint % 10 ? 2 : 1;
  std::string text = Format("(SYM %d N \"SO8_%d_%d\" Uid 0 0 1 %d 3\n", number, footprint, number, stack);
  for (int p = 0; p < kPins; ++p)
    text += Format(" (P %d x \"%d\" %d %d %d)\n", p + 1, p + 1, p < 4 ? -6450 : 6450, 4500 - (p % 4) * 3000, stack);
  text += ")\n";
  return text + Format("(Obs %d N %d L 2 -4000 -5500 4000 -5500 4000 5500 -4000 5500 -4000 -5500))\n", number, number);
}

std::string MakeBoard(int components, bool shared_symbols) {
  std::string board = Header();
  const int symbols = shared_symbols ? kFootprints : components;
  for (int s = 0; s < symbols; ++s) board += Symbol(s + 2, s % kFootprints);
  for (int i = 0; i < components; ++i) {
    const int symbol = (shared_symbols ? i % kFootprints : i) + 2;
    const int x = 20000 + (i % 50) * 15000;
    const int y = 20000 + (i / 50) * (15000 * 2000 / components);
    board += Format("(COMP %d N \"U%d\" Uid %d Sym %d Value \"LM358\" Package \"SO8\" R %d %s%d %d))\n", i + 1, i + 1,
                    i + 100, symbol, (i % 4) * 5400, i % 4 == 0 ? "Mirrored " : "", x, y);
  }
  return board;
}

void ReadBoard(benchmark::State& state, bool shared_symbols) {
  ResetForm1();
  const std::string trace_base = (std::filesystem::temp_directory_path() / "quorvantel_orcad_bench.MIN").string();
  Form1->ComboBox5->SetText(trace_base);
  const std::string board = MakeBoard(static_cast<int>(state.range(0)), shared_symbols);
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    ReadOrcadMIN(board);
    benchmark::DoNotOptimize(PadList.size());
  }
  if (ComponentList.size() != static_cast<size_t>(state.range(0))) state.SkipWithError("components lost");
  const size_t pads = static_cast<size_t>(shared_symbols ? kFootprints : state.range(0)) * kPins;
  if (PadList.size() != pads) state.SkipWithError("pads lost");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(board.size()));
  state.SetComplexityN(state.range(0));
  for (const char* extension : {".TST", ".TDT"})
    std::filesystem::remove(std::filesystem::path(trace_base).replace_extension(extension));
}

void BM_ReadOrcadMIN(benchmark::State& state) { ReadBoard(state, false); }
void BM_ReadOrcadMINSharedSymbols(benchmark::State& state) { ReadBoard(state, true); }

BENCHMARK(BM_ReadOrcadMIN)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadOrcadMINSharedSymbols)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
