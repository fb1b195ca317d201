// The Eagle binary reader on the largest real binary board (DUINOMITE-MEGA,
// 162 parts, 240 KB) and on built boards of 2,000 and 20,000 elements over
// 50 packages in 5 libraries. The large board should read in well under a
// second, and ten times the elements should take about ten times as long:
// packages are found by library and index, placement goes by package.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "tests/readers/eagle_binary_builder.h"

namespace {

constexpr int kLibraries = 5;
constexpr int kPackagesPerLibrary = 10;
constexpr int32_t kMm = 10000;

std::string BuiltBoard(int elements) {
  EagleBinaryBuilder b;
  b.Layer(1, "Top");
  b.Layer(20, "Dimension");
  b.EndOfLayers();
  for (int l = 0; l < kLibraries; ++l) {
    b.Library("lib" + std::to_string(l));
    for (int p = 0; p < kPackagesPerLibrary; ++p) {
      b.Package("SO8-" + std::to_string(l * kPackagesPerLibrary + p), "a package described at length");
      for (int pin = 0; pin < 8; ++pin)
        b.Smd(pin < 4 ? -24750 : 24750, -19050 + (pin % 4) * 12700, 7750, 3000, 1, std::to_string(pin + 1));
      for (int k = 0; k < 4; ++k) b.Wire(21, -19500, -25000 + k * kMm, 19500, -25000 + k * kMm, 1000);
    }
  }
  b.EndLibrary();
  b.Wire(20, 0, 0, 400 * kMm, 0);
  b.Wire(20, 400 * kMm, 0, 400 * kMm, 400 * kMm);
  const int turns[] = {0, 4, 8, 12, 0x10, 0x14};
  for (int i = 0; i < elements; ++i) {
    b.Element((5 + (i % 100) * 4) * kMm, (5 + (i / 100) * 2) * kMm, 1 + i % kLibraries,
              1 + (i / kLibraries) % kPackagesPerLibrary, turns[i % 6], "U" + std::to_string(i + 1),
              i % 3 ? "LM358" : "a value longer than its field");
    b.SmashedName(0, 0, 25);
    b.SmashedValue(0, 0, 27);
  }
  b.Signal("GND");
  b.Contact(1, 1);
  return b.Build();
}

// The reader writes its traces beside an input file that is there.
void ReadBoard(benchmark::State& state, const std::string& board, size_t components) {
  ResetForm1();
  const std::filesystem::path input = std::filesystem::temp_directory_path() / "quorvantel_eagle_binary_bench.brd";
  std::ofstream(input, std::ios::binary) << board;
  Form1->ComboBox5->SetText(input.string());
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    ReadEagleBRD(board);
    benchmark::DoNotOptimize(PadList.size());
  }
  if (ComponentList.size() != components) state.SkipWithError("components lost");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(board.size()));
  std::filesystem::remove(input);
  for (const char* side : {".TST", ".PIG"}) std::filesystem::remove(std::filesystem::path(input).replace_extension(side));
}

void BM_ReadEagleBinaryMega(benchmark::State& state) {
  std::ifstream in(std::string(QUORVANTEL_TEST_DATA) + "/eagle/binary/DUINOMITE-MEGA_Rev_C.brd", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  ReadBoard(state, bytes.str(), 162);
}

void BM_ReadEagleBinaryBuiltBoard(benchmark::State& state) {
  const int elements = static_cast<int>(state.range(0));
  ReadBoard(state, BuiltBoard(elements), static_cast<size_t>(elements));
}

BENCHMARK(BM_ReadEagleBinaryMega)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEagleBinaryBuiltBoard)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
