// The classifier on one very long comment, as a hostile or broken board file
// can carry in a single line. The time should grow linearly with the
// comment's length.
#include <benchmark/benchmark.h>

#include <string>

#include "app/form1.h"
#include "model/classify.h"

namespace {

// Each repeated unit asks for a blank (a voltage letter before a digit) or
// is an ohm word, so the rules that rewrite the comment work all along it.
std::string LongComment(size_t pairs, const char* unit) {
  std::string comment = "1 ";
  comment.reserve(pairs * 2 + 1);
  for (size_t i = 0; i < pairs; ++i) comment += unit;
  return comment;
}

void ClassifyLong(benchmark::State& state, const char* unit) {
  ResetForm1();
  const std::string comment = LongComment(static_cast<size_t>(state.range(0)), unit);
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    T_Component c;
    c.Designator = "R1";
    c.Comment = comment;
    ClassifyComponent(c);
    benchmark::DoNotOptimize(c.Comment.size());
  }
  state.SetComplexityN(state.range(0));
}

void BM_ClassifySeparators(benchmark::State& state) { ClassifyLong(state, "V1"); }
void BM_ClassifyOhmWords(benchmark::State& state) { ClassifyLong(state, "OHMS"); }

}  // namespace

BENCHMARK(BM_ClassifySeparators)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ClassifyOhmWords)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
