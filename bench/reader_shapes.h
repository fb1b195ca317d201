// Boards built to be slow beside plain twins of the same format and size:
// a reader runs once on each, at 1 MB and 2 MB, so that the two sizes and
// the twin can be set side by side (in time, or in instructions under
// callgrind).
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/form1.h"
#include "model/globals.h"

// Lines until the text reaches `bytes`.
template <class Line>
void FillTo(std::string& text, size_t bytes, Line line) {
  for (int i = 0; text.size() < bytes; ++i) text += line(i);
}

// Reads the board `make` builds of state.range(0) MB, the lists emptied
// before each read; the read's side files go to the scratch folder.
inline void ReadShape(benchmark::State& state, std::string (*make)(size_t), void (*read)(std::string_view)) {
  ResetForm1();
  const std::filesystem::path input = std::filesystem::temp_directory_path() / "quorvantel_reader_shape_bench.PCB";
  Form1->ComboBox5->SetText(input.string());
  const std::string bytes = make(static_cast<size_t>(state.range(0)) << 20);
  for (auto _ : state) {
    state.PauseTiming();
    ClearBoardLists();
    Form1->Memo1->Lines.Clear();
    state.ResumeTiming();
    read(bytes);
    benchmark::DoNotOptimize(PadList.size());
  }
  state.counters["pads"] = static_cast<double>(PadList.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
  for (const char* extension : {".TST", ".TDT", ".PAD"})
    std::filesystem::remove(std::filesystem::path(input).replace_extension(extension));
}

#define SHAPE_BENCH(name, make, read)                                       \
  void BM_##name(benchmark::State& state) { ReadShape(state, make, read); } \
  BENCHMARK(BM_##name)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1)
