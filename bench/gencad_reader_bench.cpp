// The GenCAD reader on generated boards of 2,000 and 8,000 components in
// the layout KiCad exports (a shape, a device and a pad stack per
// footprint, eight pins each, a quarter on the bottom). The library is
// joined by name, so the time should grow linearly with the board.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "readers/board_readers.h"

namespace {

// Builds the GenCAD text in memory in section order: header, a 9 by 7 inch outline, two pads and
// two pad stacks, then the shapes, components and devices, which refer to one another by name.
std::string MakeBoard(int components) {
  std::string board = "$HEADER\nGENCAD 1.4\nUNITS INCH\nORIGIN 0 0\n$ENDHEADER\n\n$BOARD\n";
  board += "LINE 0 0 9 0\nLINE 9 0 9 -7\nLINE 9 -7 0 -7\nLINE 0 -7 0 0\n$ENDBOARD\n\n$PADS\n";
  board += "PAD P1 RECTANGULAR 0\nRECTANGLE -0.03 -0.012 0.06 0.024\nPAD P2 ROUND 0.03\nCIRCLE 0 0 0.03\n$ENDPADS\n\n";
  board += "$PADSTACKS\nPADSTACK PAD1 0\nPAD P1 TOP 0 0\nPADSTACK PAD2 0.03\nPAD P2 BOTTOM 0 0\nPAD P2 TOP 0 0\n";
  board += "$ENDPADSTACKS\n\n$SHAPES\n";
  // KiCad writes one shape per footprint that differs in any way.
  const int shapes = components / 4;
  for (int s = 0; s < shapes; ++s) {
    // Every tenth shape (s % 10 == 0) is through-hole and its pins use PAD2; the rest are SMD on
    // PAD1.
    board += Format("\nSHAPE \"Package_SO:SOIC-8_%d\"\nINSERT %s\n", s, s % 10 ? "SMD" : "TH");
    for (int k = 0; k < 4; ++k) board += Format("LINE -0.077 %.3f 0.077 %.3f\n", -0.1 + 0.05 * k, -0.1 + 0.05 * k);
    // Pins 1 to 4 sit at x -0.0974 and pins 5 to 8 at +0.0974, with y stepping 0.075, 0.025,
    // -0.025, -0.075.
    for (int p = 0; p < 8; ++p)
      board += Format("PIN \"%d\" %s %.4f %.4f TOP 0 0\n", p + 1, s % 10 ? "PAD1" : "PAD2", p < 4 ? -0.0974 : 0.0974,
                      0.075 - (p % 4) * 0.05);
  }
  board += "$ENDSHAPES\n\n$COMPONENTS\n";
  for (int i = 0; i < components; ++i) {
    const bool bottom = i % 4 == 0;
    // Fifty columns 0.16 apart; the row pitch is scaled by 2000/components, so 8,000 parts give
    // 160 rows 0.04 apart (6.4 inches), the same height as 40 rows at 2,000.
    board += Format("\nCOMPONENT \"U%d\"\nDEVICE \"DEV_SOIC-8_%d\"\nPLACE %.4f %.4f\nLAYER %s\nROTATION %d\n", i + 1,
                    i % shapes, 0.2 + (i % 50) * 0.16, -0.2 - (i / 50) * 0.16 / (components / 2000.0),
                    bottom ? "BOTTOM" : "TOP", (i % 8) * 45);
    // Bottom parts, one in four, carry MIRRORX FLIP instead of 0 0.
    board += Format("SHAPE \"Package_SO:SOIC-8_%d\" %s\n", i % shapes, bottom ? "MIRRORX FLIP" : "0 0");
    board += Format("TEXT 0 0.13 0.04 0 0 SILKSCREEN_TOP \"U%d\" 0 0 0.1 0.05\nSHEET \"RefDes: U%d, Value: LM358\"\n",
                    i + 1, i + 1);
  }
  board += "$ENDCOMPONENTS\n\n$DEVICES\n";
  // Each shape gets exactly one device of the same index, which matches the i % shapes names the
  // components use.
  for (int s = 0; s < shapes; ++s)
    board += Format("\nDEVICE \"DEV_SOIC-8_%d\"\nPART \"LM358\"\nPACKAGE \"Package_SO:SOIC-8_%d\"\n", s, s);
  return board + "$ENDDEVICES\n";
}

void BM_ReadGenCADBoard(benchmark::State& state) {
  ResetForm1();
  const std::string trace_base = (std::filesystem::temp_directory_path() / "quorvantel_gencad_bench.cad").string();
  Form1->ComboBox5->SetText(trace_base);
  const std::string board = MakeBoard(static_cast<int>(state.range(0)));
  // The memo is cleared on each pass so log lines from earlier reads do not pile up.
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    ReadGenCAD(board);
    benchmark::DoNotOptimize(PadList.size());
  }
  // The last read must give one component per COMPONENT and eight pads each: 2,000 components,
  // 16,000 pads.
  if (ComponentList.size() != static_cast<size_t>(state.range(0))) state.SkipWithError("components lost");
  if (PadList.size() != static_cast<size_t>(state.range(0)) * 8) state.SkipWithError("pads lost");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(board.size()));
  state.SetComplexityN(state.range(0));
  // Removes the .TST and .TDT files beside the trace path.
  for (const char* extension : {".TST", ".TDT"})
    std::filesystem::remove(std::filesystem::path(trace_base).replace_extension(extension));
}

BENCHMARK(BM_ReadGenCADBoard)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
