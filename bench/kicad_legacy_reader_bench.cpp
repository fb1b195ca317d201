// The KiCad legacy board reader on generated boards of 2,000 and 8,000
// modules (each with its texts, four outline lines, an arc and eight pads,
// in 0.0001 inch, a quarter of them on the bottom, turned by 0 to 270
// degrees), with a rectangular outline and a track and via per module. The
// time per module must stay the same from 2,000 to 8,000 modules.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "readers/board_readers.h"

namespace {

// Builds one two-sided SO8E module in the legacy text layout. Its position steps 1500 units in a
// grid of 100 columns: for i = 205, x = 1000 + 5 * 1500 = 8500 and y = 1000 + 2 * 1500 = 4000.
std::string LegacyModule(int i) {
  const bool bottom = i % 4 == 0;
  std::string s = "$MODULE SO8E\n";
  s += Format("Po %d %d %d %d 4E6BDBAB 4E6BEAEC ~~\nLi SO8E\nSc 4E6BEAEC\nAR /4E6BC46E\nOp 0 0 0\n",
              1000 + (i % 100) * 1500, 1000 + (i / 100) * 1500, (i % 4) * 900, bottom ? 0 : 15);
  // The reference is U1, U2 and so on, so every designator is distinct.
  s += Format("T0 0 -1000 400 400 0 80 N V %d N \"U%d\"\n", bottom ? 20 : 21, i + 1);
  s += Format("T1 0 1000 400 400 0 80 N I %d N \"LM358 dual\"\n", bottom ? 20 : 21);
  for (int k = 0; k < 4; ++k) s += Format("DS -950 %d 950 %d 80 21\n", -600 + k * 400, -600 + k * 400);
  s += "DA -950 0 -950 -200 1800 80 21\n";
  // There are eight pads, four at y = 1100 and four at y = -1100. Their x values run -750, -250,
  // 250 and 750. Bottom modules get their own pad layer mask.
  for (int p = 0; p < 8; ++p)
    s += Format("$PAD\nSh \"%d\" R 250 600 0 0 %d\nDr 0 0 0\nAt SMD N %s\nNe %d \"N-%06d\"\nPo %d %d\n"
                ".LocalClearance 40\n$EndPAD\n",
                p + 1, (i % 4) * 900, bottom ? "00440001" : "00888000", p + 1, p, -750 + (p % 4) * 500,
                p < 4 ? 1100 : -1100);
  return s + "$EndMODULE  SO8E\n";
}

std::string MakeLegacyBoard(int modules) {
  std::string board = "PCBNEW-BOARD Version 1 date Sat 10 Sep 2011 08:43:46 PM MDT\n\n$GENERAL\nencoding utf-8\n"
                      "LayerCount 2\n$EndGENERAL\n\n$SETUP\nInternalUnit 0.000100 INCH\n$EndSETUP\n";
  for (int i = 0; i < modules; ++i) board += LegacyModule(i);
  // The outline holds every row. For 2,000 modules the height is 1000 + 21 * 1500 = 32500, and the
  // width 152000 clears the last column at 149500.
  const int width = 152000, height = 1000 + (modules / 100 + 1) * 1500;
  // The first corner is repeated, so segment k runs from corner k to corner k + 1 and closes the
  // rectangle.
  const int corners[5][2] = {{0, 0}, {width, 0}, {width, height}, {0, height}, {0, 0}};
  for (int k = 0; k < 4; ++k)
    board += Format("$DRAWSEGMENT\nPo 0 %d %d %d %d 150\nDe 28 0 900 0 0\n$EndDRAWSEGMENT\n", corners[k][0],
                    corners[k][1], corners[k + 1][0], corners[k + 1][1]);
  board += "$TRACK\n";
  // Each module adds two track records, so the track section grows with the module count too.
  for (int i = 0; i < modules; ++i)
    board += Format("Po 0 %d %d %d %d 120 -1\nDe 15 0 1 0 0\nPo 3 %d %d %d %d 350 -1\nDe 15 1 1 0 0\n", i, i, i + 500,
                    i, i, i, i, i);
  return board + "$EndTRACK\n$EndBOARD\n";
}

void BM_ReadKicadLegacyBoard(benchmark::State& state) {
  ResetForm1();
  const std::string input = (std::filesystem::temp_directory_path() / "quorvantel_legacy_bench.brd").string();
  Form1->ComboBox5->SetText(input);
  const int modules = static_cast<int>(state.range(0));
  const std::string board = MakeLegacyBoard(modules);
  // The board is built once, before the loop, so only the read is timed. The log is cleared on
  // each pass so that it does not grow across iterations.
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    ReadKicadBRD(board);
    benchmark::DoNotOptimize(ComponentList.size());
  }
  // After the last pass, every module must have come through as a component.
  if (ComponentList.size() != static_cast<size_t>(modules)) state.SkipWithError("components lost");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(board.size()));
  // An invariant rate, inverted, gives time per module. For example, 8,000 modules read in 40 ms
  // gives 5 µs each.
  state.counters["time_per_module"] =
      benchmark::Counter(static_cast<double>(modules), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
  // Removes the .TST file named after the input path.
  std::filesystem::remove(std::filesystem::path(input).replace_extension(".TST"));
}
BENCHMARK(BM_ReadKicadLegacyBoard)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
