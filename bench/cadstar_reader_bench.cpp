// The CADSTAR archive and CADIF readers on generated boards of 2,000 and
// 8,000 components (two-pad footprints with a four-line outline, one part
// per value, a board outline). The time should grow linearly with the
// components.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/form1.h"
#include "cadstar_archives.h"
#include "model/c_format.h"
#include "model/classify.h"
#include "model/globals.h"
#include "readers/board_readers.h"

namespace {

// Footprints and parts are defined twenty each, and component i uses SD(i % 20) and PA(i % 20), so
// at 2,000 components each definition is shared by 100 components.
constexpr int kDefinitions = 20;

std::string MakeArchive(int components) {
  std::string s = "(CADSTARPCB \"bench.cpa\"\n(HEADER (FORMAT \"CADSTAR\" 11 0))\n(ASSIGNMENTS\n(CODEDEFS\n"
                  "(PADCODE PC1 \"SMD\"\n(SHAPE (RECTANGLE 150000 100000 0))\n)\n)\n)\n(LIBRARY\n";
  // Every symbol has two pads and a closed five-point outline, which gives the four outline lines.
  for (int d = 0; d < kDefinitions; ++d)
    s += Format("(SYMDEF SD%d \"FP%d\" \"\" (PT 0 0)\n(PAD 1 (PT -100000 0) PC1 TOP)\n(PAD 2 (PT 100000 0) PC1 TOP)\n"
                "(OUTLINE (PT -200000 -100000) (PT 200000 -100000)\n(PT 200000 100000) (PT -200000 100000) "
                "(PT -200000 -100000))\n)\n",
                d, d);
  s += ")\n(PARTS\n";
  // The doubled percent sign gives a literal one, so part PA0 has the value 1K 1%.
  for (int d = 0; d < kDefinitions; ++d) s += Format("(PART PA%d \"%dK 1%%\" (VERSION 1)\n)\n", d, d + 1);
  s += ")\n(LAYOUT\n(BOARD BRD0 LC0\n(OUTLINE (PT 0 0) (PT 40000000 0) (PT 40000000 30000000) (PT 0 30000000) "
       "(PT 0 0))\n)\n";
  // Components sit on a grid of 100 columns, 300,000 apart from 500,000, so i = 250 lands at
  // (15,500,000, 1,100,000). Orientation cycles 0, 90000, 180000, 270000, and every third
  // component, from i = 0, is mirrored.
  for (int i = 0; i < components; ++i)
    s += Format("(COMP COMP%d \"R%d\" PA%d SD%d (PT %d %d)\n(ORIENT %d)%s\n)\n", i, i + 1, i % kDefinitions,
                i % kDefinitions, 500000 + (i % 100) * 300000, 500000 + (i / 100) * 300000, (i % 4) * 90000,
                i % 3 ? "" : " (MIRROR)");
  return s + ")\n)\n";
}

// The CADIF board carries the same twenty packages and parts. Each package has a single terminal
// and each part names its package, with an underscore where the archive's values have a space.
std::string MakeCadif(int components) {
  std::string s = "(CADIF \"bench.paf\"\n(cadifVersion 4 0 \"CADIF\")\n";
  for (int d = 0; d < kDefinitions; ++d)
    s += Format("(package PK%d (name \"FP%d\")\n  (packTerm T1 (pt 100000 0))\n)\n(part PA%d (name \"%dK_1%%\")\n"
                "  (packRef PK%d)\n)\n",
                d, d, d, d + 1, d);
  // Same grid and side pattern as the archive, with i % 3 == 0 on the bottom, but orientation is
  // written as 0, 90, 180, 270.
  for (int i = 0; i < components; ++i)
    s += Format("(component C%d (name \"R%d\")\n  (compDefn (partRef PA%d) (packAltRef PK%d))\n  (side %s)\n"
                "  (position (pt %d %d))\n  (orientation %d)\n)\n",
                i, i + 1, i % kDefinitions, i % kDefinitions, i % 3 ? "Top" : "Bottom", 500000 + (i % 100) * 300000,
                500000 + (i / 100) * 300000, (i % 4) * 90);
  return s + "(area A1 (name \"Board\")\n  (shape\n    (pt 0 0)\n    (pt 40000000 0)\n    (pt 40000000 30000000)\n"
             "    (pt 0 0)\n  )\n)\n)\n";
}

template <void (*Reader)(std::string_view), std::string (*Make)(int)>
void ReadBoard(benchmark::State& state, const char* name) {
  ResetForm1();
  const std::string input = (std::filesystem::temp_directory_path() / name).string();
  Form1->ComboBox5->SetText(input);
  const std::string board = Make(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    Reader(board);
    // Keeps the component count observed so the read is not optimised away.
    benchmark::DoNotOptimize(ComponentList.size());
  }
  // Checked once after the loop, on the last read's lists: any count other than range(0) reports
  // the run as an error.
  if (ComponentList.size() != static_cast<size_t>(state.range(0))) state.SkipWithError("components lost");
  // Reported per second as components and board bytes read over all iterations.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(board.size()));
  for (const char* extension : {".TST", ".TDT"})
    std::filesystem::remove(std::filesystem::path(input).replace_extension(extension));
}

void BM_ReadCadstarArchive(benchmark::State& state) {
  ReadBoard<ReadCadstarArchive, MakeArchive>(state, "quorvantel_cadstar_bench.CPA");
  // Every symbol has two pads, so for 2,000 placed components the check expects 4,000 pads.
  if (PadList.size() != 2 * static_cast<size_t>(state.range(0))) state.SkipWithError("pads lost");
}

void BM_ReadCadif(benchmark::State& state) { ReadBoard<ReadCadstarPAF, MakeCadif>(state, "quorvantel_cadif_bench.PAF"); }

BENCHMARK(BM_ReadCadstarArchive)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCadif)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace

// One long text that many parts, pads or outline lines name, at 1 and 2 MB,
// beside a plain twin of the same size (designators R1, R2, ..., one
// footprint of two pads). A shape should cost a small multiple of its
// twin, or stop at the placement budget with its line.
namespace {

using Maker = std::string (*)(size_t);

// `head` up to `size` bytes with items of `item` bytes each: how many.
size_t ItemsToFill(size_t size, size_t taken, size_t item) { return size > taken ? (size - taken) / item : 0; }

// The footprint's name takes half the size, and every filler component names that footprint, so at
// 1 MB the name is 500,000 bytes.
std::string ArchiveFootprintName(size_t size) {
  return FillWithComps(ArchiveHead("SD1", std::string(size / 2, 'N'), PadLines(0, 2), "10K"), size);
}
std::string ArchivePartValue(size_t size) { return ArchiveValueOfEveryPart(size, size / 2); }
// One part of a long designator, its footprint of many pads.
std::string ArchiveDesignatorInPads(size_t size) {
  // The pad count is the room left after the half-size designator and a 600-byte allowance for the
  // head, divided by a pad line as long as pad 10,001's, which is 36 bytes. At 1 MB that is
  // (1,000,000 - 500,600) / 36 = 13,872 pads.
  const size_t pads = ItemsToFill(size, size / 2 + 600, PadLines(10000, 1).size());
  return ArchiveHead("SD1", "FP", PadLines(0, pads), "10K") + ArchiveComp(0, std::string(size / 2, 'D'), "SD1") +
         kArchiveEnd;
}
// One part of a footprint of a long name and many pads.
std::string ArchiveFootprintNameOfManyPads(size_t size) {
  const size_t pads = ItemsToFill(size, size / 2 + 600, PadLines(10000, 1).size());
  return ArchiveHead("SD1", std::string(size / 2, 'N'), PadLines(0, pads), "10K") + ArchiveComp(0, "R1", "SD1") +
         kArchiveEnd;
}
// One part of a footprint of a long identifier and many pads.
std::string ArchiveFootprintIdOfManyPads(size_t size) {
  // The identifier is written twice, in the symbol definition and in the component, so each copy
  // is a third of the size and twice its length is counted as taken.
  const std::string id(size / 3, 'I');
  const size_t pads = ItemsToFill(size, 2 * id.size() + 600, PadLines(10000, 1).size());
  return ArchiveHead(id, "FP", PadLines(0, pads), "10K") + ArchiveComp(0, "R1", id) + kArchiveEnd;
}
// One part of a long designator, its footprint's outline of many corners.
std::string ArchiveDesignatorOnOutline(size_t size) {
  std::string outline = "(OUTLINE";
  while (outline.size() + size / 2 + 600 < size) outline += Format(" (PT %zu 0)", outline.size());
  return ArchiveHead("SD1", "FP", outline + ")\n", "10K") + ArchiveComp(0, std::string(size / 2, 'D'), "SD1") +
         kArchiveEnd;
}

std::string CadifFile(const std::string& packages, const std::string& parts, size_t fill_to) {
  std::string s = "(CADIF \"bench.paf\"\n(cadifVersion 4 0 \"CADIF\")\n" + packages + parts;
  const std::string area = "(area A1 (name \"Board\")\n  (shape\n    (pt 0 0)\n    (pt 40000000 0)\n"
                           "    (pt 40000000 30000000)\n    (pt 0 0)\n  )\n)\n)\n";
  // Components are added while the text plus the area stays below fill_to. A fill_to of 0 adds
  // none, leaving packages and parts only.
  for (size_t i = 0; s.size() + area.size() < fill_to; ++i)
    s += Format("(component C%zu (name \"R%zu\")\n  (compDefn (partRef PA1) (packAltRef PK1))\n"
                "  (position (pt %zu %zu))\n)\n",
                i, i + 1, 500000 + (i % 100) * 300000, 500000 + (i / 100) * 300000);
  return s + area;
}

// `more` goes between the name and the one terminal.
std::string CadifPackage(const std::string& name, const std::string& more = "") {
  return "(package PK1 (name \"" + name + "\")\n" + more + "  (packTerm T1 (pt 100000 0))\n)\n";
}
// Every part refers to package PK1.
std::string CadifPart(size_t i, const std::string& value) {
  return Format("(part PA%zu (name \"%s\")\n  (packRef PK1)\n)\n", i, value.c_str());
}

std::string CadifTwin(size_t size) { return CadifFile(CadifPackage("FP"), CadifPart(1, "10K"), size); }
std::string CadifLeadForms(size_t size) {
  std::string lead_forms;
  while (lead_forms.size() + 400 < size) lead_forms += "  (leadForm x)\n";
  return CadifFile(CadifPackage("FP", lead_forms), CadifPart(1, "10K"), 0);
}
// A package of a long record, named by every part.
std::string CadifLongPackageOfEveryPart(size_t size) {
  std::string parts;
  while (parts.size() + size / 2 + 400 < size) parts += CadifPart(parts.size(), "10K");
  return CadifFile(CadifPackage("FP", "  (leadForm " + std::string(size / 2, 'x') + ")\n"), parts, 0);
}
std::string CadifFootprintName(size_t size) {
  return CadifFile(CadifPackage(std::string(size / 2, 'N')), CadifPart(1, "10K"), size);
}
std::string CadifValue(size_t size) {
  return CadifFile(CadifPackage("FP"), CadifPart(1, std::string(size / 2, 'V')), size);
}

// Like ReadBoard, but the maker takes a byte size. Component and pad counts are reported as
// counters rather than checked, since the shapes differ in what they hold.
template <void (*Reader)(std::string_view)>
void ReadShape(benchmark::State& state, Maker make, const char* name) {
  ResetForm1();
  const std::string input = (std::filesystem::temp_directory_path() / name).string();
  Form1->ComboBox5->SetText(input);
  const std::string file = make(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    Reader(file);
    benchmark::DoNotOptimize(ComponentList.size());
  }
  state.counters["components"] = static_cast<double>(ComponentList.size());
  state.counters["pads"] = static_cast<double>(PadList.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
  for (const char* extension : {".TST", ".TDT"})
    std::filesystem::remove(std::filesystem::path(input).replace_extension(extension));
}

void BM_CadstarLongText(benchmark::State& state, Maker make) {
  ReadShape<ReadCadstarArchive>(state, make, "quorvantel_cadstar_shape_bench.CPA");
}
void BM_CadifLongText(benchmark::State& state, Maker make) {
  ReadShape<ReadCadstarPAF>(state, make, "quorvantel_cadif_shape_bench.PAF");
}

// Sizes are decimal megabytes.
constexpr int64_t kMegabyte = 1'000'000;

// Pastes kind and what into the function name, e.g. BM_CadstarLongText, and passes the maker as
// the captured argument. Each shape then reports under its own name at 1 MB and 2 MB.
#define CADSTAR_SHAPE(kind, what, name, make) \
  BENCHMARK_CAPTURE(BM_##kind##what, name, make)->Arg(kMegabyte)->Arg(2 * kMegabyte)->Unit(benchmark::kMillisecond)

CADSTAR_SHAPE(Cadstar, LongText, PlainTwin, ArchiveTwin);
CADSTAR_SHAPE(Cadstar, LongText, FootprintNameOfEveryPart, ArchiveFootprintName);
CADSTAR_SHAPE(Cadstar, LongText, ValueOfEveryPart, ArchivePartValue);
CADSTAR_SHAPE(Cadstar, LongText, DesignatorInEveryPad, ArchiveDesignatorInPads);
CADSTAR_SHAPE(Cadstar, LongText, FootprintNameOfManyPads, ArchiveFootprintNameOfManyPads);
CADSTAR_SHAPE(Cadstar, LongText, FootprintIdOfManyPads, ArchiveFootprintIdOfManyPads);
CADSTAR_SHAPE(Cadstar, LongText, DesignatorOnEveryOutlineLine, ArchiveDesignatorOnOutline);
CADSTAR_SHAPE(Cadif, LongText, PlainTwin, CadifTwin);
CADSTAR_SHAPE(Cadif, LongText, LeadFormWords, CadifLeadForms);
CADSTAR_SHAPE(Cadif, LongText, LongPackageOfEveryPart, CadifLongPackageOfEveryPart);
CADSTAR_SHAPE(Cadif, LongText, FootprintNameOfEveryPart, CadifFootprintName);
CADSTAR_SHAPE(Cadif, LongText, ValueOfEveryPart, CadifValue);


// The same archives read and then classified, as PROCESS goes on: a value
// copied into every part up to the budget is classified once, and the
// trace shows it whole once. Measured in instructions beside the twin with
// callgrind --toggle-collect='*MeasuredReadAndClassify*'.
std::string ArchiveNumericValue(size_t size) {
  // The value is half the size and made of digits only, set beside the letter value of
  // ArchivePartValue.
  return FillWithComps(ArchiveHead("SD1", "FP", PadLines(0, 2), std::string(size / 2, '7')), size);
}

// noinline keeps this a separate function, so a profiler can match it by name. It clears the log,
// reads the archive and classifies every component.
[[gnu::noinline]] size_t MeasuredReadAndClassify(const std::string& file) {
  Form1->Memo1->Lines.Clear();
  ReadCadstarArchive(file);
  ClassifyEachComponent(ComponentList);
  return ComponentList.size();
}

void BM_CadstarClassified(benchmark::State& state, Maker make) {
  ResetForm1();
  const std::string input = (std::filesystem::temp_directory_path() / "quorvantel_cadstar_classify_bench.CPA").string();
  Form1->ComboBox5->SetText(input);
  const std::string file = make(static_cast<size_t>(state.range(0)));
  // The whole timed step is the measured function, and its result is kept observed.
  for (auto _ : state) benchmark::DoNotOptimize(MeasuredReadAndClassify(file));
  state.counters["components"] = static_cast<double>(ComponentList.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
  for (const char* extension : {".TST", ".TDT"})
    std::filesystem::remove(std::filesystem::path(input).replace_extension(extension));
}

CADSTAR_SHAPE(Cadstar, Classified, PlainTwin, ArchiveTwin);
CADSTAR_SHAPE(Cadstar, Classified, ValueOfEveryPart, ArchivePartValue);
CADSTAR_SHAPE(Cadstar, Classified, NumericValueOfEveryPart, ArchiveNumericValue);

}  // namespace
