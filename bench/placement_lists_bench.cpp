// The placement-list readers on generated lists of 10,000 and 100,000 rows:
// a pick-and-place CSV with quoted values, a PIK list in mil and an
// Essemtec BRD of 224-byte records. Each row is read once, so the time
// should grow linearly with the list.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "plain_files.h"
#include "readers/board_readers.h"
#include "readers/csv_parser/csv_parser.h"

namespace {

// Rows lie on a grid 300 wide in steps of 0.5, so row i = 301 sits at x 0.5, y 1.0. A row is
// "bottom" only when i % 4 is 0, and its rotation runs 0, 90, 180, 270.
std::string MakeCsv(int rows) {
  std::string list = kPositionCsvHeader;
  for (int i = 0; i < rows; ++i)
    list += PositionCsvRow("C" + std::to_string(i + 1), "C_0402", (i % 300) * 0.5, (i / 300) * 0.5,
                           i % 4 ? "top" : "bottom", (i % 4) * 90, "1uF, 10V, X5R, 0402");
  return list;
}

std::string MakePik(int rows) {
  // The column header is followed by one empty line before the first row.
  std::string list = "Designator Footprint Mid X Mid Y Ref X Ref Y Pad X Pad Y TB Rotation Comment\r\n\r\n";
  for (int i = 0; i < rows; ++i) {
    const double x = (i % 300) * 20.0, y = (i / 300) * 20.0;
    // "%%" writes a literal percent sign. Coordinates step by 20 mil, and every row repeats x, y
    // for the mid, reference and pad columns.
    list += Format("R%-9d RES0402 %10.2fmil %10.2fmil %10.2fmil %10.2fmil %10.2fmil %10.2fmil  %c %10.2f 10k, 1%%\r\n",
                   i + 1, x, y, x, y, x, y, i % 4 ? 'T' : 'B', (i % 4) * 90.0);
  }
  return list;
}

// Writes the float's bits low byte first, whatever the host's byte order.
void PutFloat(std::string& file, size_t offset, float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) file[offset + i] = static_cast<char>(bits >> (8 * i));
}

std::string MakeBrd(int records) {
  // The 35-byte header and the 224-byte records start zero-filled, so unset fields and text ends
  // are NUL; 10,000 records make 2,240,035 bytes.
  std::string file(35 + 224 * static_cast<size_t>(records), '\0');
  std::memcpy(file.data(), "BRD,1\n", 6);
  for (int i = 0; i < records; ++i) {
    // Within a record, the designator starts at byte 0, the part name at 33, x, y and rotation
    // floats at 67, 71 and 75, and the package at 120.
    const size_t at = 35 + 224 * static_cast<size_t>(i);
    const std::string designator = "U" + std::to_string(i + 1);
    std::memcpy(file.data() + at, designator.data(), designator.size());
    std::memcpy(file.data() + at + 33, "LM358", 5);
    PutFloat(file, at + 67, (i % 300) * 0.5f);
    PutFloat(file, at + 71, (i / 300) * 0.5f);
    PutFloat(file, at + 75, (i % 4) * 90.0f);
    std::memcpy(file.data() + at + 120, "SOIC-8", 6);
  }
  return file;
}

// The list is built once, outside the timed loop. Each pass empties the log and ComponentList
// first, so the count checked afterwards is one read's.
template <void (*Read)(std::string_view), std::string (*Make)(int)>
void BM_ReadList(benchmark::State& state, const char* input_name) {
  ResetForm1();
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  Form1->ComboBox5->SetText((folder / input_name).string());
  Form1->Edit2->SetText((folder / "quorvantel_placement_bench.PRG").string());
  const std::string list = Make(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    ComponentList.clear();
    Read(list);
    benchmark::DoNotOptimize(ComponentList.size());
  }
  // Each generated row must yield one component; any shortfall marks the run as failed rather than
  // timed.
  if (ComponentList.size() != static_cast<size_t>(state.range(0))) state.SkipWithError("components lost");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(list.size()));
  state.SetComplexityN(state.range(0));
  // Deletes the .TST file named after the input in the temp folder.
  std::filesystem::remove((folder / input_name).replace_extension(".TST"));
}

void BM_ReadPCBCSV(benchmark::State& state) {
  BM_ReadList<ReadPCBCSV, MakeCsv>(state, "quorvantel_placement_bench.csv");
}
void BM_ReadProtelPIK(benchmark::State& state) {
  BM_ReadList<ReadProtelPIK, MakePik>(state, "quorvantel_placement_bench.PIK");
}
void BM_ReadEssemtecBRD(benchmark::State& state) {
  BM_ReadList<ReadEssemtecBRD, MakeBrd>(state, "quorvantel_placement_bench.brd");
}

// Times the CSV parser alone on the same list, without the reader; summing field counts makes
// every row be consumed.
void BM_CsvParserRows(benchmark::State& state) {
  const std::string list = MakeCsv(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    csv_parser parser;
    parser.open_bytes(list);
    parser.set_enclosure('"', csv_parser::kOptionalEnclosure);
    size_t fields = 0;
    while (parser.more_rows()) fields += parser.next_row().size();
    benchmark::DoNotOptimize(fields);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(list.size()));
  state.SetComplexityN(state.range(0));
}

// Complexity(oN) fits the times at both sizes against the N given by SetComplexityN.
BENCHMARK(BM_ReadPCBCSV)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadProtelPIK)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadEssemtecBRD)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_CsvParserRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
