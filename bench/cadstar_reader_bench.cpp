// The CADSTAR archive and CADIF readers on generated boards of 2,000 and
// 8,000 components (two-pad footprints with a four-line outline, one part
// per value, a board outline). The time should grow linearly with the
// components.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "readers/board_readers.h"

namespace {

constexpr int kDefinitions = 20;

std::string MakeArchive(int components) {
  std::string s = "(CADSTARPCB \"bench.cpa\"\n(HEADER (FORMAT \"CADSTAR\" 11 0))\n(ASSIGNMENTS\n(CODEDEFS\n"
                  "(PADCODE PC1 \"SMD\"\n(SHAPE (RECTANGLE 150000 100000 0))\n)\n)\n)\n(LIBRARY\n";
  for (int d = 0; d < kDefinitions; ++d)
    s += Format("(SYMDEF SD%d \"FP%d\" \"\" (PT 0 0)\n(PAD 1 (PT -100000 0) PC1 TOP)\n(PAD 2 (PT 100000 0) PC1 TOP)\n"
                "(OUTLINE (PT -200000 -100000) (PT 200000 -100000)\n(PT 200000 100000) (PT -200000 100000) "
                "(PT -200000 -100000))\n)\n",
                d, d);
  s += ")\n(PARTS\n";
  for (int d = 0; d < kDefinitions; ++d) s += Format("(PART PA%d \"%dK 1%%\" (VERSION 1)\n)\n", d, d + 1);
  s += ")\n(LAYOUT\n(BOARD BRD0 LC0\n(OUTLINE (PT 0 0) (PT 40000000 0) (PT 40000000 30000000) (PT 0 30000000) "
       "(PT 0 0))\n)\n";
  for (int i = 0; i < components; ++i)
    s += Format("(COMP COMP%d \"R%d\" PA%d SD%d (PT %d %d)\n(ORIENT %d)%s\n)\n", i, i + 1, i % kDefinitions,
                i % kDefinitions, 500000 + (i % 100) * 300000, 500000 + (i / 100) * 300000, (i % 4) * 90000,
                i % 3 ? "" : " (MIRROR)");
  return s + ")\n)\n";
}

std::string MakeCadif(int components) {
  std::string s = "(CADIF \"bench.paf\"\n(cadifVersion 4 0 \"CADIF\")\n";
  for (int d = 0; d < kDefinitions; ++d)
    s += Format("(package PK%d (name \"FP%d\")\n  (packTerm T1 (pt 100000 0))\n)\n(part PA%d (name \"%dK_1%%\")\n"
                "  (packRef PK%d)\n)\n",
                d, d, d, d + 1, d);
  for (int i = 0; i < components; ++i)
    s += Format("(component C%d (name \"R%d\")\n  (compDefn (partRef PA%d) (packAltRef PK%d))\n  (side %s)\n"
                "  (position (pt %d %d))\n  (orientation %d)\n)\n",
                i, i + 1, i % kDefinitions, i % kDefinitions, i % 3 ? "Top" : "Bottom", 500000 + (i % 100) * 300000,
                500000 + (i / 100) * 300000, (i % 4) * 90);
  return s + "(area A1 (name \"Board\")\n  (shape\n    (pt 0 0)\n    (pt 40000000 0)\n    (pt 40000000 30000000)\n"
             "    (pt 0 0)\n  )\n)\n)\n";
}

template <void (*Reader)(std::string_view), std::string (*Make)(int)>
void ReadBoard(benchmark::State& state, const char* name) {
  ResetForm1();
  const std::string input = (std::filesystem::temp_directory_path() / name).string();
  Form1->ComboBox5->SetText(input);
  const std::string board = Make(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    Reader(board);
    benchmark::DoNotOptimize(ComponentList.size());
  }
  if (ComponentList.size() != static_cast<size_t>(state.range(0))) state.SkipWithError("components lost");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(board.size()));
  for (const char* extension : {".TST", ".TDT"})
    std::filesystem::remove(std::filesystem::path(input).replace_extension(extension));
}

void BM_ReadCadstarArchive(benchmark::State& state) {
  ReadBoard<ReadCadstarArchive, MakeArchive>(state, "quorvantel_cadstar_bench.CPA");
  if (PadList.size() != 2 * static_cast<size_t>(state.range(0))) state.SkipWithError("pads lost");
}

void BM_ReadCadif(benchmark::State& state) { ReadBoard<ReadCadstarPAF, MakeCadif>(state, "quorvantel_cadif_bench.PAF"); }

BENCHMARK(BM_ReadCadstarArchive)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCadif)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
