// The Altium Designer ASCII schematic reader on a generated sheet of 10,000
// and of 100,000 parts, each with its designator, parameter, "=Value"
// comment and model records. The read must grow linearly (the larger sheet
// at most 12 times the time of the smaller) and take well under a second
// for 100,000 parts.
#include <benchmark/benchmark.h>

#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "readers/board_readers.h"

namespace {

std::string MakeSheet(int parts) {
  std::string sheet = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0|WEIGHT=1\r\n";
  for (int i = 0; i < parts; ++i) {
    const int owner = i + 10;
    sheet += Format("|RECORD=1|OWNERINDEX=0|INDEXINSHEET=%d|LIBREFERENCE=RES|LOCATION.X=%d|LOCATION.Y=%d\r\n", i,
                    i % 1000, i / 1000);
    sheet += Format("|RECORD=41|OWNERINDEX=%d|INDEXINSHEET=-1|NAME=Value|TEXT=%dk|UNIQUEID=A\r\n", owner, i % 97);
    sheet += Format("|RECORD=34|OWNERINDEX=%d|INDEXINSHEET=-1|TEXT=R%d|NAME=Designator|READONLYSTATE=1\r\n", owner, i + 1);
    sheet += Format("|RECORD=41|OWNERINDEX=%d|INDEXINSHEET=-1|TEXT==Value|NAME=Comment|UNIQUEID=B\r\n", owner);
    sheet += Format("|RECORD=45|OWNERINDEX=%d|INDEXINSHEET=-1|MODELNAME=RES0402|MODELTYPE=PCBLIB|ISCURRENT=T\r\n",
                    owner + 1);
  }
  return sheet;
}

void BM_ReadAltiumSchematic(benchmark::State& state) {
  ResetForm1();
  Form1->ComboBox5->SetText("bench.SchDoc");
  const std::string sheet = MakeSheet(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Freeing the previous read's components is the run's work, not the
    // reader's: at 100,000 parts it walks some 65 MB that left the caches.
    state.PauseTiming();
    ComponentList.clear();
    Form1->Memo1->Lines.Clear();
    state.ResumeTiming();
    ReadAltiumSchematic(sheet);
    benchmark::DoNotOptimize(ComponentList.size());
  }
  if (ComponentList.size() != static_cast<size_t>(state.range(0)) || ComponentList.back().Comment.back() != 'k')
    state.SkipWithError("parts or comments lost");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sheet.size()));
}

BENCHMARK(BM_ReadAltiumSchematic)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
