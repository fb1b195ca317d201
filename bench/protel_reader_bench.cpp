// Reading a Protel ASCII board must grow linearly with its size: lines name
// their component by number, and a walk of the whole component list per
// line would make 100,000 components take minutes.
#include <benchmark/benchmark.h>

#include <string>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"

namespace {
// A board of `count` components, each with two pads, its designator and
// comment texts and two overlay tracks, inside a keep-out outline.
std::string GenerateProtelBoard(int count) {
  std::string bytes = "|RECORD=Board|FILENAME=bench.PCB|VERSION=5.00|VP.LX=10000000|VP.LY=10000000\r\n";
  for (int i = 0; i < count; ++i) {
    const int x = 1000 + (i % 300) * 200;
    const int y = 1000 + (i / 300) * 200;
    const std::string id = std::to_string(i);
    const std::string xs = std::to_string(x), ys = std::to_string(y);
    bytes += "|RECORD=Component|ID=" + id + "|SELECTION=FALSE|LAYER=TOP|X=" + xs + "|Y=" + ys +
             "|PATTERN=0805|HEIGHT=0|ROTATION=90.000\r\n";
    for (int pad = 0; pad < 2; ++pad)
      bytes += "|RECORD=Pad|ID=" + std::to_string(2 * i + pad) + "|COMPONENT=" + id + "|NAME=" +
               std::to_string(pad + 1) + "|LAYER=TOP|X=" + std::to_string(x - 40 + 80 * pad) + "|Y=" + ys +
               "|XSIZE=60|YSIZE=80|SHAPE=RECTANGLE|HOLESIZE=0|ROTATION=90.000\r\n";
    bytes += "|RECORD=Text|COMPONENT=" + id + "|LAYER=TOPOVERLAY|X=" + xs + "|Y=" + ys +
             "|DESIGNATOR=True|COMMENT=False|TEXT=R" + id + "\r\n";
    bytes += "|RECORD=Text|COMPONENT=" + id + "|LAYER=TOPOVERLAY|X=" + xs + "|Y=" + ys +
             "|DESIGNATOR=False|COMMENT=True|TEXT=10k\r\n";
    for (int side = 0; side < 2; ++side)
      bytes += "|RECORD=Track|COMPONENT=" + id + "|LAYER=TOPOVERLAY|WIDTH=10|X1=" + std::to_string(x - 70) +
               "|Y1=" + std::to_string(y - 50 + 100 * side) + "|X2=" + std::to_string(x + 70) +
               "|Y2=" + std::to_string(y - 50 + 100 * side) + "\r\n";
  }
  bytes += "|RECORD=Track|LAYER=KEEPOUT|X1=0|Y1=0|X2=70000|Y2=0\r\n";
  bytes += "|RECORD=Track|LAYER=KEEPOUT|X1=70000|Y1=0|X2=70000|Y2=70000\r\n";
  return bytes;
}

void BM_ReadProtelPCB(benchmark::State& state) {
  ResetForm1();
  const std::string bytes = GenerateProtelBoard(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The processing run empties the lists before it calls the reader.
    state.PauseTiming();
    ClearBoardLists();
    state.ResumeTiming();
    ReadProtelPCB(bytes);
    benchmark::DoNotOptimize(ComponentList.size());
    Form1->Memo1->Lines.Clear();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
  state.SetComplexityN(state.range(0));
  state.counters["components"] = static_cast<double>(ComponentList.size());
}
BENCHMARK(BM_ReadProtelPCB)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}  // namespace
