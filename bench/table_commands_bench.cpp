// The window's table commands on large boards and tables: reading the
// feeder grid back, the library table and the tray table, each against a
// plain case of few rows on the same board, and one long table value
// against a long comment, periodic texts against random ones of the same
// sizes. Each command should take well under a second at these sizes and
// grow with rows plus feeders, not with their product.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/form1.h"
#include "feeders/feeder_readback.h"
#include "feeders/feeder_tables.h"
#include "feeders/feeders.h"
#include "model/c_format.h"
#include "model/component_order.h"
#include "model/globals.h"
#include "model/text_search.h"

namespace {

// How the values of a shape relate: "distinct" values of one length, none
// fitting another; "containing" table values shorter than every comment, so
// that a walk over every pair searches each comment for each value; "same"
// one value everywhere, so that every row fits every feeder of its package
// and the command applies each such pair, as its count of updates says;
// "same, own packages" one value everywhere but a package of each row's
// own that no feeder's pattern holds, so every pair's package is tested;
// "holding" a value of each row's own that holds every feeder's one value.
enum class Values { Distinct, Containing, Same, SameOwnPackages, Holding };

std::string BoardValue(Values values, int i) {
  if (values == Values::Same || values == Values::SameOwnPackages || values == Values::Holding) return "V1";
  return values == Values::Distinct ? Format("V%06i", i) : Format("V%06i-%06i", i, i);
}
std::string TableValue(Values values, int i) {
  if (values == Values::Same || values == Values::SameOwnPackages) return "V1";
  if (values == Values::Holding) return Format("V1-%05i", i);
  return values == Values::Distinct ? Format("V%06i", i + 500000) : Format("W%05i", i);
}

// One feeder of one component per part, designators of `letters` in turn.
void MakeFeeders(int count, const char* letters, Values values) {
  ResetForm1();
  SetDesignatorSortOrder("RLCDQU");
  FeederList.clear();
  ComponentList.clear();
  const std::string cycle = letters;
  for (int i = 0; i < count; ++i) {
    T_Component& c = ComponentList.emplace_back();
    c.Designator = Format("%c%i", cycle[static_cast<size_t>(i) % cycle.size()], i + 1);
    c.DesignatorNumber = i + 1;
    c.Comment = BoardValue(values, i);
    c.Pattern = (i % 3 == 0) ? "0603" : (i % 3 == 1) ? "0805" : "SO8";
    c.ComponentType = c.Designator.substr(0, 1);
    T_Feeder& f = FeederList.emplace_back();
    f.FeederID = i + 1;
    f.Components.push_back(&c);
    c.Feeder = &f;
  }
}

void FillTable(TStringGrid* grid, const std::vector<std::string>& header, int rows, const char* letters,
               Values values) {
  const std::string cycle = letters;
  grid->SetColCount(static_cast<int>(header.size()));
  grid->SetRowCount(rows + 1);
  grid->SetRowCells(0, header);
  for (int r = 0; r < rows; ++r) {
    std::vector<std::string> cells(header.size());
    for (size_t col = 0; col < header.size(); ++col) {
      const std::string& title = header[col];
      if (title == "D[0]") cells[col] = std::string(1, cycle[static_cast<size_t>(r) % cycle.size()]);
      if (title == "Value") cells[col] = TableValue(values, r);
      if (title == "Package")
        cells[col] = values == Values::SameOwnPackages ? Format("P%05i", r) : (r % 2 == 0) ? "0805" : "SO";
      if (title == "Type") cells[col] = std::to_string(r % 7);
    }
    grid->SetRowCells(r + 1, cells);
  }
}

// Feeder List "apply": the grid as ShowFeederList wrote it, read back.
void BM_FeederGridReadback(benchmark::State& state) {
  MakeFeeders(static_cast<int>(state.range(0)), "RCLDQU", Values::Distinct);
  ShowFeederList(Form1->StringGrid1);
  for (auto _ : state) {
    SaveGridtoNew_T_Feeder(Form1->StringGrid1);
    benchmark::DoNotOptimize(FeederList.front().FeederID);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FeederGridReadback)->Arg(1000)->Arg(21618)->Arg(43236)->Unit(benchmark::kMillisecond);

// The library table: rows by feeders, passives and others mixed, and the
// others alone with values that need a substring search.
void BM_LibraryTable(benchmark::State& state, const char* letters, Values values) {
  MakeFeeders(static_cast<int>(state.range(1)), letters, values);
  FillTable(Form1->StringGrid2, {"D[0]", "Value", "Package", "Type"}, static_cast<int>(state.range(0)), letters,
            values);
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    benchmark::DoNotOptimize(UpdateFeedersFromTable(Form1->StringGrid2));
  }
}
BENCHMARK_CAPTURE(BM_LibraryTable, mixed, "RCLDQU", Values::Distinct)
    ->Args({100, 11346})
    ->Args({10000, 11346})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LibraryTable, containing, "U", Values::Containing)
    ->Args({100, 11346})
    ->Args({10000, 11346})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LibraryTable, every_row_fits, "U", Values::Same)
    ->Args({100, 11346})
    ->Args({10000, 11346})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LibraryTable, every_value_fits_own_packages, "U", Values::SameOwnPackages)
    ->Args({100, 11346})
    ->Args({10000, 11346})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LibraryTable, row_values_holding_the_feeders, "U", Values::Holding)
    ->Args({100, 11346})
    ->Args({1000, 11346})
    ->Unit(benchmark::kMillisecond);

// The tray table: every row and feeder of one letter, the worst grouping.
void BM_TrayTable(benchmark::State& state, Values values) {
  MakeFeeders(static_cast<int>(state.range(1)), "U", values);
  FillTable(Form1->StringGrid3, {"", "D[0]", "Value", "Package", "Type"}, static_cast<int>(state.range(0)), "U",
            values);
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    UpdateTrayFeeder(Form1->StringGrid3);
    benchmark::DoNotOptimize(FeederList.front().TYPE);
  }
}
BENCHMARK_CAPTURE(BM_TrayTable, distinct, Values::Distinct)
    ->Args({100, 11346})
    ->Args({5000, 5775})
    ->Args({10000, 11346})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrayTable, containing, Values::Containing)
    ->Args({100, 11346})
    ->Args({10000, 11346})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrayTable, every_row_fits, Values::Same)
    ->Args({100, 11346})
    ->Args({10000, 11346})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrayTable, every_value_fits_own_packages, Values::SameOwnPackages)
    ->Args({100, 11346})
    ->Args({10000, 11346})
    ->Unit(benchmark::kMillisecond);

// The search's worst case is periodic: a run of "a" with one other letter
// at the end. Random letters of the same lengths are its plain twin.
std::string Periodic(size_t length, char last) { return std::string(length - 1, 'a') + last; }
std::string RandomLetters(size_t length, uint32_t seed) {
  std::string text(length, 'a');
  for (char& c : text) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>('a' + (seed >> 16) % 26);
  }
  return text;
}

// One library row whose 400 KB value is tested against one 800 KB comment.
void BM_LongValueMatch(benchmark::State& state, bool periodic) {
  MakeFeeders(1, "U", Values::Distinct);
  ComponentList.front().Comment = periodic ? Periodic(800000, 'a') : RandomLetters(800000, 1);
  FillTable(Form1->StringGrid2, {"D[0]", "Value", "Package", "Type"}, 1, "U", Values::Distinct);
  Form1->StringGrid2->SetCell(1, 1, periodic ? Periodic(400000, 'b') : RandomLetters(400000, 2));
  Form1->StringGrid2->SetCell(2, 1, "");
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    benchmark::DoNotOptimize(UpdateFeedersFromTable(Form1->StringGrid2));
  }
}
BENCHMARK_CAPTURE(BM_LongValueMatch, plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongValueMatch, periodic, true)->Unit(benchmark::kMillisecond);

// The search itself, a needle of range(0) bytes in an 800 KB text: short
// needles, which glibc's memmem compares in full at each hashed place, and
// a long one.
void BM_ContainsText(benchmark::State& state, bool periodic) {
  const auto length = static_cast<size_t>(state.range(0));
  const std::string text = periodic ? Periodic(800000, 'a') : RandomLetters(800000, 1);
  const std::string part = periodic ? Periodic(length, 'b') : RandomLetters(length, 2);
  for (auto _ : state) benchmark::DoNotOptimize(ContainsText(text, part));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 800000);
}
BENCHMARK_CAPTURE(BM_ContainsText, plain, false)->Arg(8)->Arg(100)->Arg(255)->Arg(400000);
BENCHMARK_CAPTURE(BM_ContainsText, periodic, true)->Arg(8)->Arg(100)->Arg(255)->Arg(400000);

}  // namespace
