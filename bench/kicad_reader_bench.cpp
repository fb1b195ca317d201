// The KiCad s-expression reader on a board of 2,000 footprints (each with
// its texts, four outline lines and eight pads), in the KiCad 5 layout and
// in the KiCad 8 layout that spreads every group over lines; on a real
// KiCad 6 board, alone and as a whole PROCESS run; on tomu with a 1 MB
// reference of letters or of escaped backslashes; and PROCESS on a board
// file named by QUORVANTEL_KICAD_BOARD (made by bench/make_kicad_board.py,
// 1,000 to 100,000 footprints), once, so that /usr/bin/time -v gives its
// peak memory. A real board should read at 400 MB/s or more, PROCESS
// within 1.5 times the read; 100,000 footprints in under 2.5 s and 500 MB.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "process_setup.h"
#include "readers/board_readers.h"

namespace {

std::string KicadFiveFootprint(int i) {
  std::string s = Format("  (module Package_SO:SOIC-8 (layer %s) (tedit 5A02F2D3) (tstamp 5A55%04X)\n",
                         i % 4 ? "F.Cu" : "B.Cu", i);
  s += Format("    (at %.2f %.2f %d)\n", 10 + (i % 50) * 4.0, 10 + (i / 50) * 4.0, (i % 4) * 90);
  s += "    (descr \"SOIC, 8 Pin\")\n    (tags \"SOIC SO\")\n    (path /5A55837D)\n    (attr smd)\n";
  s += Format("    (fp_text reference U%d (at 0 -3.4) (layer F.SilkS)\n      (effects (font (size 1 1) (thickness 0.15)))\n    )\n", i + 1);
  s += "    (fp_text value LM358 (at 0 3.4) (layer F.Fab)\n      (effects (font (size 1 1) (thickness 0.15)))\n    )\n";
  for (int k = 0; k < 4; ++k)
    s += Format("    (fp_line (start -1.95 %.2f) (end 1.95 %.2f) (layer F.SilkS) (width 0.12))\n", -2.5 + k, -2.5 + k);
  for (int p = 0; p < 8; ++p)
    s += Format("    (pad %d smd rect (at %.3f %.3f) (size 1.55 0.6) (layers F.Cu F.Paste F.Mask)\n      (net %d /N%d))\n",
                p + 1, p < 4 ? -2.475 : 2.475, -1.905 + (p % 4) * 1.27, p + 1, p);
  return s + "  )\n\n";
}

std::string KicadEightFootprint(int i) {
  std::string s = "\t(footprint \"Package_SO:SOIC-8\"\n";
  s += Format("\t\t(layer \"%s\")\n\t\t(uuid \"5a55%04x\")\n", i % 4 ? "F.Cu" : "B.Cu", i);
  s += Format("\t\t(at %.2f %.2f %d)\n", 10 + (i % 50) * 4.0, 10 + (i / 50) * 4.0, (i % 4) * 90);
  for (const char* key : {"Reference", "Value"})
    s += Format("\t\t(property \"%s\" \"%s\"\n\t\t\t(at 0 -3.4 0)\n\t\t\t(layer \"F.SilkS\")\n\t\t\t(uuid \"x\")\n"
                "\t\t\t(effects\n\t\t\t\t(font\n\t\t\t\t\t(size 1 1)\n\t\t\t\t\t(thickness 0.15)\n\t\t\t\t)\n\t\t\t)\n\t\t)\n",
                key, key[0] == 'R' ? Format("U%d", i + 1).c_str() : "LM358");
  for (int k = 0; k < 4; ++k)
    s += Format("\t\t(fp_line\n\t\t\t(start -1.95 %.2f)\n\t\t\t(end 1.95 %.2f)\n\t\t\t(stroke\n\t\t\t\t(width 0.12)\n"
                "\t\t\t\t(type solid)\n\t\t\t)\n\t\t\t(layer \"F.SilkS\")\n\t\t\t(uuid \"y\")\n\t\t)\n",
                -2.5 + k, -2.5 + k);
  for (int p = 0; p < 8; ++p)
    s += Format("\t\t(pad \"%d\" smd rect\n\t\t\t(at %.3f %.3f)\n\t\t\t(size 1.55 0.6)\n\t\t\t(layers \"F.Cu\" \"F.Paste\" "
                "\"F.Mask\")\n\t\t\t(net %d \"/N%d\")\n\t\t\t(pintype \"passive\")\n\t\t\t(uuid \"z\")\n\t\t)\n",
                p + 1, p < 4 ? -2.475 : 2.475, -1.905 + (p % 4) * 1.27, p + 1, p);
  return s + "\t)\n";
}

std::string MakeBoard(int footprints, bool kicad8) {
  std::string board = kicad8 ? "(kicad_pcb\n\t(version 20240108)\n\t(generator \"pcbnew\")\n"
                             : "(kicad_pcb (version 20171130) (host pcbnew 5.1.6)\n";
  for (int i = 0; i < footprints; ++i) board += kicad8 ? KicadEightFootprint(i) : KicadFiveFootprint(i);
  board += "  (gr_line (start 0 0) (end 220 170) (layer Edge.Cuts) (width 0.15))\n)\n";
  return board;
}

void ReadBoard(benchmark::State& state, bool kicad8) {
  ResetForm1();
  std::string trace_base = (std::filesystem::temp_directory_path() / "quorvantel_kicad_bench.kicad_pcb").string();
  Form1->ComboBox5->SetText(trace_base);
  const std::string board = MakeBoard(static_cast<int>(state.range(0)), kicad8);
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    ReadKicadPCB(board);
    benchmark::DoNotOptimize(ComponentList.size());
  }
  if (ComponentList.size() != static_cast<size_t>(state.range(0))) state.SkipWithError("components lost");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(board.size()));
  std::filesystem::remove(std::filesystem::path(trace_base).replace_extension(".TST"));
}

void BM_ReadKicadFiveBoard(benchmark::State& state) { ReadBoard(state, false); }
void BM_ReadKicadEightBoard(benchmark::State& state) { ReadBoard(state, true); }

BENCHMARK(BM_ReadKicadFiveBoard)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadKicadEightBoard)->Arg(2000)->Unit(benchmark::kMillisecond);

const char kRealBoard[] = QUORVANTEL_TEST_DATA "/kicad/bms-c1_kicad6.kicad_pcb";

std::filesystem::path ScratchFolder() {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quorvantel_kicad_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

// The reader on `board`, read as a file named `name` in a scratch folder.
void ReadBoardBytes(benchmark::State& state, const std::string& board, const std::string& name) {
  const std::filesystem::path folder = ScratchFolder();
  ResetForm1();
  Form1->ComboBox5->SetText((folder / name).string());
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    ReadKicadPCB(board);
    benchmark::DoNotOptimize(ComponentList.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(board.size()));
  std::filesystem::remove_all(folder);
}

void BM_ReadKicadRealBoard(benchmark::State& state) {
  std::string board;
  if (!ReadFileBytes(kRealBoard, board)) {
    state.SkipWithError("tests/data/kicad/bms-c1_kicad6.kicad_pcb not found");
    return;
  }
  ReadBoardBytes(state, board, "bms-c1_kicad6.kicad_pcb");
}
BENCHMARK(BM_ReadKicadRealBoard)->Unit(benchmark::kMillisecond);

// tomu with C1's reference 1 MB long: letters (0), or escaped backslashes
// as KiCad writes a text of backslashes (1). Both should cost the same per
// byte: the escapes within 1.2 times the letters, in instructions for one
// read. A search for the closing quote that started again after every
// backslash would make the escapes cost a thousand times as much.
const char kTomu[] = QUORVANTEL_TEST_DATA "/kicad/locked/tomu.unlocked.kicad_pcb";

void BM_ReadKicadLongReference(benchmark::State& state) {
  std::string board;
  if (!ReadFileBytes(kTomu, board)) {
    state.SkipWithError("tests/data/kicad/locked/tomu.unlocked.kicad_pcb not found");
    return;
  }
  constexpr size_t kReferenceBytes = 1000000;
  std::string reference;
  if (state.range(0) == 0) {
    reference.assign(kReferenceBytes, 'C');
  } else {
    reference.reserve(kReferenceBytes);
    while (reference.size() < kReferenceBytes) reference += "\\\\";
  }
  const std::string c1 = "(fp_text reference \"C1\"";
  const size_t at = board.find(c1);
  if (at == std::string::npos) {
    state.SkipWithError("tomu has no reference C1");
    return;
  }
  board.replace(at, c1.size(), "(fp_text reference \"" + reference + "\"");
  ReadBoardBytes(state, board, "tomu.kicad_pcb");
  const std::string expected = state.range(0) == 0 ? reference : std::string(kReferenceBytes / 2, '\\');
  bool found = false;
  for (const T_Component& c : ComponentList) found = found || c.Designator == expected;
  if (!found) state.SkipWithError("the long reference was not read whole");
}
BENCHMARK(BM_ReadKicadLongReference)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// PROCESS on a board file in place: its side files go beside it, the
// outputs into a scratch folder.
// QUORVANTEL_BENCH_OUTPUTS names a folder that keeps the outputs, so that a
// change to the reader can be checked byte for byte against an earlier build.
void ProcessKicadFile(benchmark::State& state, const std::string& input) {
  const char* kept = std::getenv("QUORVANTEL_BENCH_OUTPUTS");
  const bool keep = kept != nullptr && *kept != 0;
  const std::filesystem::path folder = keep ? std::filesystem::path(kept) : ScratchFolder();
  std::filesystem::create_directories(folder);
  SetUpProcessRun(folder, input);
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    Form1->BitBtn1Click();
    benchmark::DoNotOptimize(ComponentList.size());
  }
  state.counters["components"] = static_cast<double>(ComponentList.size());
  state.counters["pads"] = static_cast<double>(PadList.size());
  state.counters["tracks"] = static_cast<double>(TrackList.size());
  state.counters["arcs"] = static_cast<double>(ArcList.size());
  if (keep)
    std::ofstream(folder / "log.txt", std::ios::binary) << Form1->Memo1->Lines.Text();
  else
    std::filesystem::remove_all(folder);
}

void BM_ProcessKicadRealBoard(benchmark::State& state) {
  const std::filesystem::path folder = ScratchFolder();
  const std::filesystem::path input = folder / "bms-c1_kicad6.kicad_pcb";
  std::filesystem::copy_file(kRealBoard, input, std::filesystem::copy_options::overwrite_existing);
  ProcessKicadFile(state, input.string());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ProcessKicadRealBoard)->Unit(benchmark::kMillisecond);

void BM_ProcessKicadBoardFile(benchmark::State& state) {
  const char* board = std::getenv("QUORVANTEL_KICAD_BOARD");
  if (board == nullptr || *board == 0) {
    state.SkipWithError("set QUORVANTEL_KICAD_BOARD to a board made by bench/make_kicad_board.py");
    return;
  }
  ProcessKicadFile(state, board);
}
BENCHMARK(BM_ProcessKicadBoardFile)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
