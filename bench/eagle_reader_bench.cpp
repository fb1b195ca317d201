// The Eagle XML reader on the largest real board (a production panel of
// 935 parts, 1 MB) and on generated boards of 2,000 and 20,000 elements
// drawn from 50 packages. The panel should read in well under 50 ms, the
// large board in well under a second, and ten times the elements should
// take about ten times as long. The same boards written on one line (an XML
// tool that drops the line ends) should read about as fast: the tags are
// found in one pass however long the line.
//
// PROCESS of each real board should cost no more than 1.1 times the
// instructions it cost when the reader still took Eagle's files line by
// line (count them with valgrind --tool=callgrind
// --toggle-collect='*BitBtn1Click*'): the tag reader hands its handlers
// views of the file and copies a tag only when its layout must be mended.
// Before, it copied every tag character by character, and PROCESS cost 1.46
// to 1.74 times as much (the panel: 120 M instructions against 75 M).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "process_setup.h"
#include "readers/board_readers.h"

namespace {

constexpr int kPackages = 50;

std::string GeneratedPackage(int p) {
  std::string s = Format("<package name=\"SOIC-8-%d\">\n<description>8 pins</description>\n", p);
  for (int pin = 0; pin < 8; ++pin)
    s += Format("<smd name=\"%d\" x=\"%.3f\" y=\"%.3f\" dx=\"1.55\" dy=\"0.6\" layer=\"1\" roundness=\"25\"/>\n",
                pin + 1, pin < 4 ? -2.475 : 2.475, -1.905 + (pin % 4) * 1.27);
  for (int k = 0; k < 4; ++k)
    s += Format("<wire x1=\"-1.95\" y1=\"%.2f\" x2=\"1.95\" y2=\"%.2f\" width=\"0.2\" layer=\"21\"/>\n", -2.5 + k,
                -2.5 + k);
  s += "<circle x=\"-1.5\" y=\"-1.5\" radius=\"0.2\" width=\"0.1\" layer=\"21\"/>\n";
  s += "<text x=\"0\" y=\"3\" size=\"1\" layer=\"25\">&gt;NAME</text>\n</package>\n";
  return s;
}

std::string GeneratedBoard(int elements) {
  std::string board =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE eagle SYSTEM \"eagle.dtd\">\n<eagle version=\"9.6.0\">\n"
      "<drawing>\n<layers>\n<layer number=\"1\" name=\"Top\" color=\"4\"/>\n</layers>\n<board>\n<plain>\n"
      "<wire x1=\"0\" y1=\"0\" x2=\"400\" y2=\"0\" width=\"0\" layer=\"20\"/>\n"
      "<wire x1=\"400\" y1=\"0\" x2=\"400\" y2=\"400\" width=\"0\" layer=\"20\"/>\n</plain>\n<libraries>\n"
      "<library name=\"ic\">\n<packages>\n";
  for (int p = 0; p < kPackages; ++p) board += GeneratedPackage(p);
  board += "</packages>\n</library>\n</libraries>\n<elements>\n";
  const char* rotations[] = {"R0", "R90", "R180", "R270", "MR0", "MR90", "R45"};
  for (int i = 0; i < elements; ++i) {
    board += Format(
        "<element name=\"U%d\" library=\"ic\" package=\"SOIC-8-%d\" value=\"LM358\" x=\"%.2f\" y=\"%.2f\" "
        "smashed=\"yes\" rot=\"%s\">\n",
        i + 1, i % kPackages, 5 + (i % 100) * 4.0, 5 + (i / 100) * 2.0, rotations[i % 7]);
    board += Format("<attribute name=\"NAME\" x=\"0\" y=\"0\" size=\"1\" layer=\"25\" rot=\"%s\"/>\n</element>\n",
                    rotations[i % 7]);
  }
  return board + "</elements>\n<signals>\n</signals>\n</board>\n</drawing>\n</eagle>\n";
}

// The reader writes its trace beside an input file that is there.
void ReadBoard(benchmark::State& state, const std::string& board, size_t components) {
  ResetForm1();
  const std::filesystem::path input = std::filesystem::temp_directory_path() / "quorvantel_eagle_bench.brd";
  std::ofstream(input, std::ios::binary) << board;
  Form1->ComboBox5->SetText(input.string());
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    ReadEagleXML(board);
    benchmark::DoNotOptimize(PadList.size());
  }
  if (ComponentList.size() != components) state.SkipWithError("components lost");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(board.size()));
  std::filesystem::remove(input);
  std::filesystem::remove(std::filesystem::path(input).replace_extension(".TST"));
}

void BM_ReadEaglePanel(benchmark::State& state) {
  std::ifstream in(std::string(QUORVANTEL_TEST_DATA) + "/eagle/Qwiic_Mux-Panel.brd", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  ReadBoard(state, bytes.str(), 935);
}

void BM_ReadEagleGeneratedBoard(benchmark::State& state) {
  const int elements = static_cast<int>(state.range(0));
  ReadBoard(state, GeneratedBoard(elements), static_cast<size_t>(elements));
}

void BM_ReadEagleGeneratedBoardOnOneLine(benchmark::State& state) {
  const int elements = static_cast<int>(state.range(0));
  std::string board = GeneratedBoard(elements);
  std::erase(board, '\n');
  ReadBoard(state, board, static_cast<size_t>(elements));
}

// The whole PROCESS run on a real board of the test data.
void BM_ProcessEagleRealBoard(benchmark::State& state, const char* file, size_t components) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quorvantel_eagle_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string input = (folder / file).string();
  std::filesystem::copy_file(std::string(QUORVANTEL_TEST_DATA) + "/eagle/" + file, input,
                             std::filesystem::copy_options::overwrite_existing);
  SetUpProcessRun(folder, input);
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    Form1->BitBtn1Click();
    benchmark::DoNotOptimize(ComponentList.size());
  }
  if (ComponentList.size() != components) state.SkipWithError("components lost");
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_ReadEaglePanel)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProcessEagleRealBoard, Qwiic_Mux_Panel, "Qwiic_Mux-Panel.brd", 885)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProcessEagleRealBoard, LibreSolar_BMS48V, "LibreSolar_BMS48V.brd", 201)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProcessEagleRealBoard, Qwiic_Twist, "Qwiic_Twist.brd", 56)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProcessEagleRealBoard, Qwiic_Joystick, "Qwiic_Joystick.brd", 37)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProcessEagleRealBoard, Adafruit_AHT20, "Adafruit_AHT20.brd", 17)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProcessEagleRealBoard, adafruit_rgblcdplate, "adafruit_rgblcdplate.brd", 16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProcessEagleRealBoard, paratile, "paratile.brd", 9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEagleGeneratedBoard)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEagleGeneratedBoardOnOneLine)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
