// Feeder generation on a large board: the sort of the processing run,
// GenerateFeeders and the fill of the feeder and component grids, for
// boards of 10,000 and 100,000 components in one part per 20 components.
// The time should grow linearly with the component count.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <list>
#include <string>

#include "app/form1.h"
#include "feeders/feeders.h"
#include "model/c_format.h"
#include "model/component_order.h"
#include "model/globals.h"

namespace {

constexpr int kComponentsPerPart = 20;

// Components of `parts` distinct parts in a scrambled order, as a reader
// delivers them before the sort.
std::list<T_Component> MakeBoard(int components) {
  static const char kLetters[] = "RCLDQU";
  const int parts = components / kComponentsPerPart;
  std::list<T_Component> board;
  uint32_t state = 12345;
  for (int i = 0; i < components; ++i) {
    state = state * 1103515245u + 12345u;
    const int part = static_cast<int>((state >> 8) % static_cast<uint32_t>(parts));
    T_Component& c = board.emplace_back();
    const char letter = kLetters[part % 6];
    c.Designator = Format("%c%i", letter, i + 1);
    c.DesignatorNumber = i + 1;
    c.Comment = Format("V%05i", part / 6);
    c.Pattern = (part % 3 == 0) ? "0603" : (part % 3 == 1) ? "0805" : "SO8";
    c.ComponentType = std::string(1, letter);
    c.MidX = static_cast<float>(i % 300);
    c.MidY = static_cast<float>(i / 300);
  }
  return board;
}

void BM_SortGenerateAndShowFeeders(benchmark::State& state) {
  ResetForm1();
  SetDesignatorSortOrder("RLCDQU");
  const auto board = MakeBoard(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    FeederList.clear();
    ComponentList = board;
    Form1->Memo1->Lines.Clear();
    state.ResumeTiming();

    SortComponentList(ComponentList);
    GenerateFeeders();
    ShowFeederList(Form1->StringGrid1);
    ShowComponentList(Form1->StringGrid6);
    benchmark::DoNotOptimize(FeederList.size());
  }
  state.counters["feeders"] = static_cast<double>(FeederList.size());
  state.SetComplexityN(state.range(0));
}

// The three steps on their own, to see which one stops growing linearly.
enum class Step { Sort, Generate, Grids };

void BM_FeederStep(benchmark::State& state, Step step) {
  ResetForm1();
  SetDesignatorSortOrder("RLCDQU");
  auto sorted = MakeBoard(static_cast<int>(state.range(0)));
  SortComponentList(sorted);
  const auto scrambled = MakeBoard(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    FeederList.clear();
    ComponentList = step == Step::Sort ? scrambled : sorted;
    if (step == Step::Grids) GenerateFeeders();
    Form1->Memo1->Lines.Clear();
    state.ResumeTiming();
    switch (step) {
      case Step::Sort: SortComponentList(ComponentList); break;
      case Step::Generate: GenerateFeeders(); break;
      case Step::Grids:
        ShowFeederList(Form1->StringGrid1);
        ShowComponentList(Form1->StringGrid6);
        break;
    }
    benchmark::DoNotOptimize(ComponentList.size());
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK_CAPTURE(BM_FeederStep, sort, Step::Sort)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FeederStep, generate, Step::Generate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FeederStep, grids, Step::Grids)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SortGenerateAndShowFeeders)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
