// Tables whose keys come from a file, fed keys chosen to flood them, next
// to a control of random keys of the same count and size. The flood keys
// are built against the hashes these tables once used: texts that share
// libstdc++'s std::hash outright (so they share a bucket at any bucket
// count, and a probe home in a table that took its home from it), digit
// groups that share one bucket at the count the table would reach, and
// feeder numbers that are multiples of it (std::hash<int> is the identity).
// Each pair should cost about the same; the sizes are the bytes of keys,
// 1 MB and 2 MB. Run with a fixed QUORVANTEL_HASH_SECRET so that counts
// repeat; under callgrind, --toggle-collect='*Measured*' counts the work
// alone, without building the keys.
//
// The last pair is PROCESS on a board of 22,000 parts all named R1 against
// the same board with the designators R1 to R22000.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/form1.h"
#include "bench_board.h"
#include "feeders/feeders.h"
#include "machines/gencad/gencad_writer.h"
#include "model/c_format.h"
#include "model/classify_value.h"
#include "model/component_order.h"
#include "model/globals.h"
#include "model/shared_text.h"
#include "old_hashes.h"
#include "outputs/output_common.h"
#include "process_setup.h"

namespace {

constexpr size_t kKeyLength = 16;

std::vector<std::string> Texts(bool flood, size_t bytes) {
  return flood ? old_hashes::CollidingTexts(bytes / kKeyLength) : old_hashes::RandomTexts(bytes / kKeyLength);
}

// The shared text set, as the readers fill it with pad shapes, layers and
// patterns.
[[gnu::noinline]] void MeasuredInterning(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) benchmark::DoNotOptimize(SharedText(text).c_str());
}
void BM_SharedText(benchmark::State& state, bool flood) {
  const std::vector<std::string> texts = Texts(flood, static_cast<size_t>(state.range(0)));
  for (auto _ : state) MeasuredInterning(texts);
}

// The sort, which ranks every comment through a table of the distinct ones.
[[gnu::noinline]] void MeasuredSort(std::list<T_Component>& components) { SortComponentList(components); }
void BM_SortByComment(benchmark::State& state, bool flood) {
  const std::vector<std::string> texts = Texts(flood, static_cast<size_t>(state.range(0)));
  std::list<T_Component> components;
  for (size_t i = 0; i < texts.size(); ++i) {
    T_Component& c = components.emplace_back();
    c.Designator = "U" + std::to_string(i + 1);
    c.DesignatorNumber = static_cast<int>(i + 1);
    c.Comment = texts[i];
    c.Pattern = "SO8";
  }
  for (auto _ : state) MeasuredSort(components);
}

// The duplicate designator report's counts, over designators all distinct.
[[gnu::noinline]] size_t MeasuredDuplicates(const std::list<T_Component>& components) {
  size_t left_out = 0;
  return DuplicateDesignatorPairs(components, 1000, left_out).size() + left_out;
}
void BM_DesignatorCounts(benchmark::State& state, bool flood) {
  const std::vector<std::string> texts = Texts(flood, static_cast<size_t>(state.range(0)));
  std::list<T_Component> components;
  for (const std::string& text : texts) components.emplace_back().Designator = text;
  for (auto _ : state) benchmark::DoNotOptimize(MeasuredDuplicates(components));
}

// The GenCAD export's set of devices written, one device per part name.
[[gnu::noinline]] void MeasuredGenCad() { WriteGenCADPnP(Form1->StringGrid1); }
void BM_GenCadDevices(benchmark::State& state, bool flood) {
  const std::vector<std::string> texts = Texts(flood, static_cast<size_t>(state.range(0)));
  MakeBenchBoard(static_cast<int>(texts.size()));
  size_t i = 0;
  for (T_Component& c : ComponentList) c.Comment = texts[i++];
  const auto folder = std::filesystem::temp_directory_path() / ("quorvantel_keyed_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  Form1->ComboBox5->SetText((folder / "board.PCB").string());
  Form1->Edit2->SetText((folder / "board.CAD").string());
  Form1->Edit3->SetText((folder / "board.PNL").string());
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    MeasuredGenCad();
  }
  std::filesystem::remove_all(folder);
}

// A footprint name of digit groups (its package sizes), each of `distinct`
// groups repeated to fill the bytes. The flood's groups share one bucket of
// a std::unordered_set<std::string> at the count it reaches for them.
std::vector<std::string> DigitGroups(bool flood, size_t distinct) {
  std::unordered_set<std::string> sizing;
  for (size_t i = 0; i < distinct; ++i) sizing.insert(std::to_string(i));
  const size_t buckets = sizing.bucket_count();
  std::vector<std::string> groups;
  std::mt19937_64 random(5);
  std::unordered_set<std::string> seen;
  for (uint64_t n = 100000000000ull; groups.size() < distinct; ++n) {
    std::string group = std::to_string(flood ? n : 100000000000ull + random() % 900000000000ull);
    if (flood && std::hash<std::string>{}(group) % buckets != 0) continue;
    if (seen.insert(group).second) groups.push_back(std::move(group));
  }
  return groups;
}
[[gnu::noinline]] bool MeasuredPackageSizes(const std::string& footprint, const std::vector<std::string>& words) {
  classify::ValueChoice choice(footprint);
  for (const std::string& word : words) choice.OfferBareNumber(word);
  return choice.Value().empty();
}
void BM_PackageSizes(benchmark::State& state, bool flood) {
  const size_t bytes = static_cast<size_t>(state.range(0));
  const std::vector<std::string> groups = DigitGroups(flood, 2000 * (bytes >> 20));
  std::string footprint = "R_";
  for (size_t i = 0; footprint.size() < bytes; ++i) footprint += groups[i % groups.size()] + "_";
  // A comment of the same sizes: each is looked up and passed over.
  const std::vector<std::string> words(groups.begin(), groups.end());
  for (auto _ : state) benchmark::DoNotOptimize(MeasuredPackageSizes(footprint, words));
}

[[gnu::noinline]] void MeasuredFeederCheck() { CheckMultipleFeederUse(nullptr); }
// Feeder numbers from a table, one feeder per row of about 40 bytes, all
// distinct. The flood's numbers are multiples of the bucket count a
// std::unordered_map<int, int> reaches for them, on both sides of 0.
void BM_FeederNumbers(benchmark::State& state, bool flood) {
  const size_t count = static_cast<size_t>(state.range(0)) / 40;
  std::unordered_map<int, int> sizing;
  for (size_t i = 0; i < count; ++i) sizing[static_cast<int>(i)] = 0;
  const long long buckets = static_cast<long long>(sizing.bucket_count());
  std::mt19937 random(3);
  std::unordered_set<int> seen;
  ResetForm1();
  FeederList.clear();
  for (long long i = 0; FeederList.size() < count; ++i) {
    const long long half = static_cast<long long>(count / 2);
    const int number = flood ? static_cast<int>((i - half) * buckets) : static_cast<int>(random() % 2000000000u);
    if (seen.insert(number).second) FeederList.emplace_back().FeederID = number;
  }
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    MeasuredFeederCheck();
  }
}

// PROCESS on a Protel board of two-pad parts, as the PROCESS benchmark
// builds it, with every designator R1 or each its own.
std::string ProtelBoard(int count, bool one_designator) {
  static const char* const kResistors[] = {"10K 1% 0.25W", "4K7", "100R", "1K0 OHM", "220", "47K 5%"};
  std::string out = "|RECORD=Board|FILENAME=bench.PCB|VERSION=3.00|ORIGINX=0|ORIGINY=0\r\n";
  for (int i = 0; i < count; ++i) {
    const int x = 100 + (i % 300) * 320;
    const int y = 100 + (i / 300) * 300;
    out += Format("|RECORD=Component|ID=%d|LAYER=%s|X=%d|Y=%d|PATTERN=%s|HEIGHT=0|ROTATION=%d\r\n", i,
                  i % 7 ? "TOP" : "BOTTOM", x, y, i % 2 ? "0603" : "0805", (i % 4) * 90);
    for (int pad = 0; pad < 2; ++pad)
      out += Format("|RECORD=Pad|COMPONENT=%d|NAME=%d|LAYER=TOP|X=%d|Y=%d|XSIZE=60|YSIZE=80|SHAPE=RECTANGLE|HOLESIZE=0\r\n",
                    i, pad + 1, x - 40 + pad * 80, y);
    out += Format("|RECORD=Text|COMPONENT=%d|DESIGNATOR=True|TEXT=R%d\r\n", i, one_designator ? 1 : i + 1);
    out += Format("|RECORD=Text|COMPONENT=%d|COMMENT=True|TEXT=%s\r\n", i, kResistors[i % 6]);
  }
  return out;
}
[[gnu::noinline]] void MeasuredProcess() { Form1->BitBtn1Click(); }
void BM_ProcessDesignators(benchmark::State& state, bool one_designator) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quorvantel_keyed_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string input = (folder / "bench.PCB").string();
  std::ofstream(input, std::ios::binary) << ProtelBoard(static_cast<int>(state.range(0)), one_designator);
  SetUpProcessRun(folder, input);
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    MeasuredProcess();
  }
  state.counters["components"] = static_cast<double>(ComponentList.size());
  std::filesystem::remove_all(folder);
}

// One iteration each: the shared text set lives as long as the process, so
// only the first pass inserts, and counts must be of the same work.
#define KEYED_PAIR(name)                                                                                   \
  BENCHMARK_CAPTURE(name, Flood, true)->Arg(1 << 20)->Arg(2 << 20)->Iterations(1)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(name, Control, false)->Arg(1 << 20)->Arg(2 << 20)->Iterations(1)->Unit(benchmark::kMillisecond)

KEYED_PAIR(BM_SharedText);
KEYED_PAIR(BM_SortByComment);
KEYED_PAIR(BM_DesignatorCounts);
KEYED_PAIR(BM_GenCadDevices);
KEYED_PAIR(BM_PackageSizes);
KEYED_PAIR(BM_FeederNumbers);
BENCHMARK_CAPTURE(BM_ProcessDesignators, AllR1, true)->Arg(22000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProcessDesignators, Plain, false)->Arg(22000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
