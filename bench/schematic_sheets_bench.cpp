// PROCESS on schematic designs built to be slow: a top sheet naming
// thousands of one-part sub-sheets, one sheet of small parts all under one
// designator beside its plain twin (distinct designators, the same size),
// forty sheets that each name the next twice, in EESchema, Protel and
// Altium sheets (the run stops at the placing budget before it places a
// sub-sheet), and a part of 1 MB of "AR" lines placed by thousands of
// sheets beside the same part with one line, small Altium sheets read
// after a sheet placed into two million copies, two units of one
// designator that never join, placed tens of thousands of times, and
// thousands of one-part Altium sub-sheets beside their Protel twin, named
// as on disk or in another letter case.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/form1.h"
#include "model/globals.h"
#include "process_setup.h"
#include "schematic_sheets.h"

namespace {

// PROCESS on `top` in `folder`, sub-sheets read; an error unless the last
// log line begins with `last_line_start`.
void TimeProcess(benchmark::State& state, const std::filesystem::path& folder, const std::filesystem::path& top,
                 const std::string& last_line_start) {
  SetUpProcessRun(folder, top.string());
  Form1->CheckBox4->SetChecked(true);
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    Form1->BitBtn1Click();
    benchmark::DoNotOptimize(ComponentList.size());
  }
  const std::vector<std::string> log = Form1->Memo1->Lines.Items();
  if (log.empty() || log.back().rfind(last_line_start, 0) != 0) state.SkipWithError("the run did not end as it should");
  state.counters["components"] = static_cast<double>(ComponentList.size());
  std::filesystem::remove_all(folder);
}

// A top sheet naming `count` sub-sheets of one part each.
void BM_EeschemaManySubSheets(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::filesystem::path folder = BenchFolder("eeschema_sheets");
  std::string top = kEeschemaHeader;
  for (int i = 0; i < count; ++i) {
    const std::string name = "sub" + std::to_string(i) + ".sch";
    top += SheetBlock(name);
    Write(folder / name, kEeschemaHeader + Part("R" + std::to_string(i + 1)) + "$EndSCHEMATC\n");
  }
  Write(folder / "top.sch", top + "$EndSCHEMATC\n");
  TimeProcess(state, folder, folder / "top.sch", "File reading and Output file generation took");
}
BENCHMARK(BM_EeschemaManySubSheets)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// One sheet of `range(0)` KB: small parts, all "R1" (range(1) = 1) or the
// plain twin R1, R2, ... (range(1) = 0).
void BM_EeschemaOneDesignator(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) << 10;
  const bool one_designator = state.range(1) == 1;
  const std::filesystem::path folder = BenchFolder("eeschema_one_designator");
  std::string sheet = kEeschemaHeader;
  for (size_t i = 1; sheet.size() < bytes; ++i) sheet += Part(one_designator ? "R1" : "R" + std::to_string(i));
  Write(folder / "top.sch", sheet + "$EndSCHEMATC\n");
  TimeProcess(state, folder, folder / "top.sch", "File reading and Output file generation took");
  state.counters["bytes"] = static_cast<double>(sheet.size());
}
BENCHMARK(BM_EeschemaOneDesignator)
    ->ArgsProduct({{1024, 2048}, {0, 1}})
    ->ArgNames({"KB", "one_designator"})
    ->Unit(benchmark::kMillisecond);

// Blocks of one designator, "U1", units 1 and 2 in turn, each of a value
// of its own (`units` true), or the plain twin's R1, R2, ... of unit 1.
std::string SheetOfItsOwnValues(size_t bytes, bool units) {
  std::string sheet = kEeschemaHeader;
  for (size_t i = 1; sheet.size() < bytes; ++i) {
    const std::string designator = units ? "U1" : "R" + std::to_string(i);
    sheet += "$Comp\nL R " + designator + "\nU " + std::to_string(units ? 1 + i % 2 : 1) + " 1 5A000001\nF 0 \"" +
             designator + "\" V 0 0 50 0000 C CNN\nF 1 \"v" + std::to_string(i) + "\" V 0 0 50 0000 C CNN\n$EndComp\n";
  }
  return sheet + "$EndSCHEMATC\n";
}

// One sheet of range(0) KB of such blocks (range(1) = 1) or of its plain
// twin (range(1) = 0).
void BM_EeschemaUnitsOfValuesOfTheirOwn(benchmark::State& state) {
  const std::filesystem::path folder = BenchFolder("eeschema_unit_values");
  const std::string sheet = SheetOfItsOwnValues(static_cast<size_t>(state.range(0)) << 10, state.range(1) == 1);
  Write(folder / "top.sch", sheet);
  TimeProcess(state, folder, folder / "top.sch", "File reading and Output file generation took");
  state.counters["bytes"] = static_cast<double>(sheet.size());
}
BENCHMARK(BM_EeschemaUnitsOfValuesOfTheirOwn)
    ->ArgsProduct({{1024, 2048}, {0, 1}})
    ->ArgNames({"KB", "units"})
    ->Unit(benchmark::kMillisecond);

// A sheet of 20 KB of such blocks (range(1) = 1) or of its plain twin
// (range(1) = 0), placed range(0) times by the top sheet: every placing
// places each block again under the same designator.
void BM_EeschemaPlacedUnitsOfValuesOfTheirOwn(benchmark::State& state) {
  const std::filesystem::path folder = BenchFolder("eeschema_placed_unit_values");
  Write(folder / "sub.sch", SheetOfItsOwnValues(20 << 10, state.range(1) == 1));
  std::string top = kEeschemaHeader;
  for (int i = 0; i < state.range(0); ++i) top += SheetBlock("sub.sch");
  Write(folder / "top.sch", top + "$EndSCHEMATC\n");
  TimeProcess(state, folder, folder / "top.sch", "File reading and Output file generation took");
}
BENCHMARK(BM_EeschemaPlacedUnitsOfValuesOfTheirOwn)
    ->ArgsProduct({{125, 500}, {0, 1}})
    ->ArgNames({"placings", "units"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Forty sheets, each naming the next twice: 2^40 placings.
void BM_EeschemaDoublingHierarchy(benchmark::State& state) {
  const int depth = 40;
  const std::filesystem::path folder = BenchFolder("eeschema_doubling");
  for (int level = 0; level < depth; ++level) {
    std::string sheet = kEeschemaHeader + Part("R1");
    const std::string next = "s" + std::to_string(level + 1) + ".sch";
    if (level + 1 < depth) sheet += SheetBlock(next) + SheetBlock(next);
    Write(folder / ("s" + std::to_string(level) + ".sch"), sheet + "$EndSCHEMATC\n");
  }
  Write(folder / "top.sch", kEeschemaHeader + SheetBlock("s0.sch") + "$EndSCHEMATC\n");
  TimeProcess(state, folder, folder / "top.sch", "no outputs were written");
}
BENCHMARK(BM_EeschemaDoublingHierarchy)->Unit(benchmark::kMillisecond);

// Sheets s0 .. s13 each name the next twice, and the last holds one part:
// 8,192 placings of it. With range(0) = 1 the part carries 20,000 stale
// "AR" lines (about 1 MB) before its own; each placing looks its line up.
void BM_EeschemaPlacingsOfAManyLinedPart(benchmark::State& state) {
  const int depth = 14;
  const std::filesystem::path folder = BenchFolder("eeschema_ar_lines");
  std::string lines;
  if (state.range(0) == 1)
    for (int i = 0; i < 20000; ++i) lines += "AR Path=\"/DEAD" + std::to_string(100000 + i) + "/5A000001\" Ref=\"R9\"  Part=\"1\" \n";
  for (int level = 0; level < depth; ++level) {
    const std::string next = "s" + std::to_string(level + 1) + ".sch";
    Write(folder / ("s" + std::to_string(level) + ".sch"), kEeschemaHeader + SheetBlock(next) + SheetBlock(next) + "$EndSCHEMATC\n");
  }
  Write(folder / ("s" + std::to_string(depth) + ".sch"),
        kEeschemaHeader + "$Comp\nL R R1\nU 1 1 5A000001\n" + lines + "F 0 \"R1\" V 0 0 50 0000 C CNN\n$EndComp\n$EndSCHEMATC\n");
  Write(folder / "top.sch", kEeschemaHeader + SheetBlock("s0.sch") + "$EndSCHEMATC\n");
  TimeProcess(state, folder, folder / "top.sch", "File reading and Output file generation took");
}
BENCHMARK(BM_EeschemaPlacingsOfAManyLinedPart)->Arg(0)->Arg(1)->ArgName("many_lines")->Unit(benchmark::kMillisecond);

// The doubling hierarchy in Protel's and Altium's text sheets.
void BM_DoublingHierarchyInTextSheets(benchmark::State& state) {
  const TextSheets format{state.range(0) == 1};
  const int depth = 40;
  const std::filesystem::path folder = BenchFolder(format.altium ? "altium_doubling" : "protel_doubling");
  const std::string extension = format.Extension();
  for (int level = 0; level < depth; ++level) {
    std::string body = format.Head() + format.Part("R9");
    const std::string next = "s" + std::to_string(level + 1) + extension;
    if (level + 1 < depth) body += format.Sheet(next) + format.Sheet(next);
    Write(folder / ("s" + std::to_string(level) + extension), body + format.Tail());
  }
  Write(folder / ("top" + extension), format.Head() + format.Part("R1") + format.Sheet("s0" + extension) + format.Tail());
  TimeProcess(state, folder, folder / ("top" + extension), "no outputs were written");
}
BENCHMARK(BM_DoublingHierarchyInTextSheets)->Arg(0)->Arg(1)->ArgName("altium")->Unit(benchmark::kMillisecond)->Iterations(1);

// An Altium sheet of 1,000 parts placed 1,900 times (1.9 million copies),
// then range(0) small sheets of their own: each takes in only the
// components added since the sheet before it.
void BM_AltiumSheetsAfterManyCopies(benchmark::State& state) {
  const std::filesystem::path folder = BenchFolder("altium_copies");
  const std::string head = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0\r\n|WEIGHT=3\r\n";
  auto part = [](const std::string& designator) {
    return "|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=" + designator +
           "\r\n|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT=1k\r\n";
  };
  std::string big = head;
  for (int i = 0; i < 1000; ++i) big += part("R" + std::to_string(i + 1));
  Write(folder / "s.SchDoc", big);
  std::string top = head + part("T1");
  for (int i = 0; i < 1900; ++i) top += "|RECORD=33|TEXT=s.SchDoc\r\n";
  for (int i = 0; i < state.range(0); ++i) {
    const std::string name = "t" + std::to_string(i) + ".SchDoc";
    Write(folder / name, head + part("U" + std::to_string(i + 1)));
    top += "|RECORD=33|TEXT=" + name + "\r\n";
  }
  Write(folder / "top.SchDoc", top);
  TimeProcess(state, folder, folder / "top.SchDoc", "File reading and Output file generation took");
}
BENCHMARK(BM_AltiumSheetsAfterManyCopies)->Arg(0)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1);

// A top sheet naming range(0) sub-sheets of one part each, in Altium's
// sheets (range(1) = 1) or in Protel's, their twin; with range(2) = 1 the
// top sheet names each in upper case, another letter case than the file's.
// Each sheet costs what it adds, and the folder is listed once.
void BM_OnePartSubSheets(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const TextSheets format{state.range(1) == 1};
  const bool other_case = state.range(2) == 1;
  const std::filesystem::path folder = BenchFolder(format.altium ? "altium_sheets" : "protel_sheets");
  const std::string extension = format.Extension();
  std::string top = format.Head() + format.Part("T1");
  for (int i = 0; i < count; ++i) {
    const std::string name = "sub" + std::to_string(i) + extension;
    Write(folder / name, format.Head() + format.Part("R" + std::to_string(i + 1)) + format.Tail());
    std::string named = name;
    if (other_case)
      for (char& c : named) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    top += format.Sheet(named);
  }
  Write(folder / ("top" + extension), top + format.Tail());
  TimeProcess(state, folder, folder / ("top" + extension), "File reading and Output file generation took");
}
BENCHMARK(BM_OnePartSubSheets)
    ->ArgsProduct({{1000, 2000, 4000, 8000, 16000, 32000}, {0, 1}, {0, 1}})
    ->ArgNames({"sheets", "altium", "other_case"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A sheet of two units of R1 that never join ("a" unit 1, "b" unit 2),
// placed range(0) squared times through a sheet naming a sheet range(0)
// times that names it range(0) times: each block passes the parts the
// blocks alike passed before once, not once for each placing.
void BM_EeschemaUnitsThatNeverJoin(benchmark::State& state) {
  const int times = static_cast<int>(state.range(0));
  const std::filesystem::path folder = BenchFolder("eeschema_units");
  auto unit = [](int number, const char* value) {
    return "$Comp\nL R R1\nU " + std::to_string(number) + " 1 5A00000" + std::to_string(number) +
           "\nF 0 \"R1\" V 0 0 50 0000 C CNN\nF 1 \"" + value + "\" V 0 0 50 0000 C CNN\n$EndComp\n";
  };
  std::string a = kEeschemaHeader, b = kEeschemaHeader;
  for (int i = 0; i < times; ++i) {
    a += SheetBlock("b.sch");
    b += SheetBlock("s.sch");
  }
  Write(folder / "a.sch", a + "$EndSCHEMATC\n");
  Write(folder / "b.sch", b + "$EndSCHEMATC\n");
  Write(folder / "s.sch", kEeschemaHeader + unit(1, "a") + unit(2, "b") + "$EndSCHEMATC\n");
  Write(folder / "top.sch", kEeschemaHeader + SheetBlock("a.sch") + "$EndSCHEMATC\n");
  TimeProcess(state, folder, folder / "top.sch", "File reading and Output file generation took");
}
BENCHMARK(BM_EeschemaUnitsThatNeverJoin)->Arg(70)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
