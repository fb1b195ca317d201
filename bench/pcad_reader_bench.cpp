// The P-CAD ACCEL ASCII reader on generated boards of 2,000 and 8,000
// placements (eight-pad SOIC definitions, a netlist instance per part, a
// board outline after the placements). The time should grow linearly with
// the placements.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "readers/board_readers.h"

namespace {

// Opens the library with pad style P1, then adds `definitions` patterns SOIC8_0, SOIC8_1, …, each
// of eight pads on P1 and four identical lines on layer 6. The trailing ")" closes the library.
std::string Library(int definitions) {
  std::string s =
      "(library \"Library_1\"\n  (padStyleDef \"P1\"\n    (holeDiam 0mil)\n    (startRange 1)\n    (endRange 2)\n"
      "    (padShape (layerNumRef 1) (padShapeType Rect) (shapeWidth 60mil) (shapeHeight 20mil) )\n  )\n";
  for (int d = 0; d < definitions; ++d) {
    s += Format("  (patternDefExtended \"SOIC8_%d\"\n    (originalName \"SOIC8_%d\")\n    (patternGraphicsDef\n"
                "      (patternGraphicsNameRef \"Primary\")\n      (multiLayer\n",
                d, d);
    // Pads 1–4 sit at x = -100 mil and pads 5–8 at +100 mil, each column stepping 50 mil from y =
    // -75: pad 3 (p = 2) is at (-100, 25).
    for (int p = 0; p < 8; ++p)
      s += Format("        (pad (padNum %d) (padStyleRef \"P1\") (pt %dmil %dmil) (rotation 0.0))\n", p + 1,
                  p < 4 ? -100 : 100, -75 + (p % 4) * 50);
    s += "      )\n      (layerContents (layerNumRef 6)\n";
    for (int k = 0; k < 4; ++k) s += "        (line (pt -80mil -100mil) (pt 80mil -100mil) (width 10mil) )\n";
    s += "      )\n    )\n  )\n";
  }
  return s + ")\n";
}

std::string MakeBoard(int placements) {
  constexpr int kDefinitions = 20;
  std::string board = "ACCEL_ASCII \"bench.PCB\"\n\n(asciiHeader\n  (asciiVersion 3 0)\n  (fileUnits Mil)\n)\n\n";
  board += Library(kDefinitions);
  board += "(netlist \"Netlist_1\"\n";
  // One netlist instance per placement, its originalName cycling through the 20 definitions the
  // same way the placement's patternRef does.
  for (int i = 0; i < placements; ++i)
    board += Format("  (compInst \"U%d\"\n    (compRef \"LM358_1\")\n    (originalName \"SOIC8_%d\")\n"
                    "    (compValue \"LM358\")\n  )\n",
                    i + 1, i % kDefinitions);
  board += ")\n\n(pcbDesign \"pcbDesign_1\"\n  (multiLayer\n";
  // Placements run 100 to a row on a 300 mil pitch from (500, 500): i = 150 gives U151 at (15500,
  // 800), rotated 180° (150 % 4 = 2), and flipped because 150 % 3 is 0.
  for (int i = 0; i < placements; ++i)
    board += Format("    (pattern (patternRef \"SOIC8_%d\") (refDesRef \"U%d\") (pt %dmil %dmil) (rotation %d.0)%s\n"
                    "      (patternGraphicsRef\n        (patternGraphicsNameRef \"Primary\")\n"
                    "        (attr \"RefDes\" \"\" (pt 0mil 0mil) (isVisible True))\n      )\n    )\n",
                    i % kDefinitions, i + 1, 500 + (i % 100) * 300, 500 + (i / 100) * 300, (i % 4) * 90,
                    i % 3 ? "" : " (isFlipped True)");
  // The outline lines come after every placement, so the reader meets them last.
  board += "  )\n  (layerContents (layerNumRef 3)\n"
           "    (line (pt 0mil 0mil) (pt 31000mil 0mil) (width 10mil) )\n"
           "    (line (pt 31000mil 0mil) (pt 31000mil 25000mil) (width 10mil) )\n  )\n)\n";
  return board;
}

void BM_ReadPcadBoard(benchmark::State& state) {
  ResetForm1();
  // The name set in ComboBox5 is the one whose .TST and .TDT siblings are removed after the loop.
  const std::string input = (std::filesystem::temp_directory_path() / "quorvantel_pcad_bench.PCB").string();
  Form1->ComboBox5->SetText(input);
  const std::string board = MakeBoard(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    ReadPcadPCB(board);
    benchmark::DoNotOptimize(ComponentList.size());
  }
  // These checks after the loop turn a lost part into an error instead of a time. Each placement
  // should bring its own eight pads, so 2,000 placements expect 16,000.
  if (ComponentList.size() != static_cast<size_t>(state.range(0))) state.SkipWithError("components lost");
  if (PadList.size() != 8 * static_cast<size_t>(state.range(0))) state.SkipWithError("pads lost");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(board.size()));
  for (const char* extension : {".TST", ".TDT"})
    std::filesystem::remove(std::filesystem::path(input).replace_extension(extension));
}

BENCHMARK(BM_ReadPcadBoard)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
