// Files whose keys were chosen to share one bucket under the hashes the
// readers once used, against a control of random keys in the same records
// and size. Every keyed table must read the flood in about the control's
// time (at most 1.3 times, in instructions) at 1 MB and at 2 MB: a fixed
// hash let such a file make each look-up a walk along every key before it.
//
// The floods are built against the old hashes, so they show what the keyed
// ones prevent: std::hash<int> is the identity, so multiples of the bucket
// count a table reaches share one bucket; the probed tables took their home
// from the top bits of the mark times 0x9E3779B97F4A7C15. The counter
// "old_bucket_share" tells how many keys the largest old bucket (or probe
// home) held, so a flood that stopped flooding would show.
//
// Set QUORVANTEL_HASH_SECRET for counts that repeat from run to run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "old_hashes.h"
#include "readers/board_readers.h"

namespace {

enum Keys { kControl = 0, kFlood = 1 };

// The bucket count libstdc++'s unordered map reaches after `entries`
// inserts, one at a time, as the readers fill theirs.
size_t OldBucketCount(size_t entries) {
  std::unordered_map<int, int> table;
  for (size_t i = 0; i < entries; ++i) table[static_cast<int>(i)];
  return table.bucket_count();
}

// `count` distinct numbers at or above `low`: multiples of the old bucket
// count for a flood, random ones for the control.
std::vector<int> Numbers(size_t count, Keys keys, int low) {
  std::vector<int> numbers;
  if (keys == kFlood) {
    const auto buckets = static_cast<int64_t>(OldBucketCount(count));
    for (int64_t k = low / buckets + 1; numbers.size() < count; ++k)
      numbers.push_back(static_cast<int>(k * buckets));
    return numbers;
  }
  std::mt19937 random(81);
  std::uniform_int_distribution<int> any(low, 2'000'000'000);
  std::unordered_map<int, bool> taken;
  while (numbers.size() < count)
    if (const int n = any(random); taken.emplace(n, true).second) numbers.push_back(n);
  return numbers;
}

// How many keys the fullest old bucket holds.
size_t OldBucketShare(const std::vector<int>& numbers) {
  const size_t buckets = OldBucketCount(numbers.size());
  std::unordered_map<size_t, size_t> per_bucket;
  size_t most = 0;
  for (int n : numbers) most = std::max(most, ++per_bucket[std::hash<int>{}(n) % buckets]);
  return most;
}

// Records of one key each, by `record`, as many as `bytes` holds at
// `record_bytes` a record (the longest a record can be): every key is in
// the file, so the flood's keys share a bucket at the table's true size.
template <typename Record>
std::string Fill(size_t bytes, std::string file, Keys keys, int low, size_t record_bytes, Record record,
                 size_t& share) {
  const std::vector<int> numbers = Numbers(bytes / record_bytes, keys, low);
  share = OldBucketShare(numbers);
  for (size_t i = 0; i < numbers.size(); ++i) file += record(i, numbers[i]);
  return file;
}

void Report(benchmark::State& state, const std::string& file, size_t share) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
  state.counters["old_bucket_share"] = static_cast<double>(share);
  state.counters["components"] = static_cast<double>(ComponentList.size());
}

void UseScratchInput(const char* name) {
  ResetForm1();
  Form1->ComboBox5->SetText((std::filesystem::temp_directory_path() / name).string());
}

// Protel PCB: component numbers of 2^20 and more go to the hash map.
void BM_ProtelComponentNumbers(benchmark::State& state) {
  UseScratchInput("quorvantel_flood_bench.PCB");
  size_t share = 0;
  const std::string file = Fill(
      static_cast<size_t>(state.range(0)) << 10,
      "|RECORD=Board|FILENAME=bench.PCB|VERSION=5.00|VP.LX=10000000|VP.LY=10000000\r\n",
      static_cast<Keys>(state.range(1)), 1 << 20, 345, [](size_t i, int id) {
        const std::string n = std::to_string(id), x = std::to_string(1000 + (i % 300) * 200),
                          y = std::to_string(1000 + (i / 300) * 200);
        return "|RECORD=Component|ID=" + n + "|SELECTION=FALSE|LAYER=TOP|X=" + x + "|Y=" + y +
               "|PATTERN=0805|HEIGHT=0|ROTATION=90.000\r\n|RECORD=Pad|COMPONENT=" + n + "|NAME=1|LAYER=TOP|X=" + x +
               "|Y=" + y + "|XSIZE=60|YSIZE=80|SHAPE=RECTANGLE|HOLESIZE=0|ROTATION=90.000\r\n|RECORD=Text|COMPONENT=" +
               n + "|LAYER=TOPOVERLAY|X=" + x + "|Y=" + y + "|DESIGNATOR=True|COMMENT=False|TEXT=R" +
               std::to_string(i) + "\r\n";
      },
      share);
  for (auto _ : state) {
    ClearBoardLists();
    Form1->Memo1->Lines.Clear();
    ReadProtelPCB(file);
  }
  if (PadList.empty() || PadList.back().Designator.empty()) state.SkipWithError("pads lost their designators");
  Report(state, file, share);
}

// Tango: each pad finds its component by number.
void BM_TangoPadComponentNumbers(benchmark::State& state) {
  UseScratchInput("quorvantel_flood_bench.TAN");
  size_t share = 0;
  const std::string file = Fill(static_cast<size_t>(state.range(0)) << 10,
                                ";Tango-PCB PLUS V2\nBOARD 0 0 20000 20000 0 0\n", static_cast<Keys>(state.range(1)), 1,
                                120, [](size_t i, int id) {
                                  const int x = 500 + static_cast<int>(i % 100) * 190;
                                  const int y = 500 + static_cast<int>(i / 100 % 100) * 190;
                                  return Format("COMP \"U%d\" \"LM358\" \"\" \"SO8\" \"\" %d %d 0 0 0 0 %d 0\n"
                                                "PAD SQ 60 24 0 TL 0 \"1\" %d %d 0 %d 0\n",
                                                static_cast<int>(i) + 1, x, y, id, x, y, id);
                                },
                                share);
  for (auto _ : state) {
    ClearBoardLists();
    Form1->Memo1->Lines.Clear();
    ReadTangoPCB(file);
  }
  if (PadList.empty() || PadList.back().Designator.empty()) state.SkipWithError("pads lost their components");
  Report(state, file, share);
  for (const char* extension : {".TST", ".TDT"})
    std::filesystem::remove(
        (std::filesystem::temp_directory_path() / "quorvantel_flood_bench.TAN").replace_extension(extension));
}

// OrCAD MIN: symbols, their pads and outlines are joined to components by
// symbol number.
void BM_OrcadSymbolNumbers(benchmark::State& state) {
  UseScratchInput("quorvantel_flood_bench.MIN");
  size_t share = 0;
  const std::string header =
      "(MIN\n(Version 10)\n(MajorRev 3)\n(THRU 2 N \"SMD60X24\" Uid 2\n (DirectHit Off)\n (L 1 Rect 1418 567 0 0))\n"
      " (L 2 UNDEF))\n)\n(Obs 1 N 0 L 0 0 0 850000 0 850000 650000 0 650000 0 0))\n";
  const std::string file = Fill(
      static_cast<size_t>(state.range(0)) << 10, header, static_cast<Keys>(state.range(1)), 1, 200,
      [](size_t i, int id) {
        const int x = 20000 + static_cast<int>(i % 50) * 15000, y = 20000 + static_cast<int>(i / 50 % 40) * 15000;
        return Format("(SYM %d N \"SO8_%d\" Uid 0 0 1 2 3\n (P 1 x \"1\" -6450 4500 2)\n)\n"
                      "(COMP %d N \"U%d\" Uid %d Sym %d Value \"LM358\" Package \"SO8\" R 0 %d %d))\n",
                      id, id, static_cast<int>(i) + 1, static_cast<int>(i) + 1, static_cast<int>(i) + 100, id, x, y);
      },
      share);
  for (auto _ : state) {
    ClearBoardLists();
    Form1->Memo1->Lines.Clear();
    ReadOrcadMIN(file);
  }
  if (PadList.empty()) state.SkipWithError("pads lost");
  Report(state, file, share);
  for (const char* extension : {".TST", ".TDT"})
    std::filesystem::remove(
        (std::filesystem::temp_directory_path() / "quorvantel_flood_bench.MIN").replace_extension(extension));
}

// Altium schematic: an OWNERINDEX beyond an eighth of the sheet's bytes
// goes to the probed table. The flood's indexes all took home 0 (or one of
// the next three) of the old table at its final size, and so at every size
// before it: the top bits of the old home are a prefix of the final one's.
std::vector<int> OwnerIndexes(size_t count, Keys keys, int low) {
  if (keys == kControl) return Numbers(count, kControl, low);
  const size_t slots = old_hashes::ProbeSlots(count);
  std::vector<int> indexes;
  for (int64_t index = low; index <= INT32_MAX && indexes.size() < count; ++index)
    if (old_hashes::ProbeHome(std::hash<int>{}(static_cast<int>(index)), slots) < 4)
      indexes.push_back(static_cast<int>(index));
  return indexes;
}

void BM_AltiumOwnerIndexes(benchmark::State& state) {
  ResetForm1();
  Form1->ComboBox5->SetText("bench.SchDoc");
  const size_t bytes = static_cast<size_t>(state.range(0)) << 10;
  const std::vector<int> indexes = OwnerIndexes(bytes / 56, static_cast<Keys>(state.range(1)), 1 << 24);
  std::string sheet = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0|WEIGHT=1\r\n";
  for (size_t i = 0; i < indexes.size(); ++i)
    sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=Value|TEXT=%dk\r\n", indexes[i], static_cast<int>(i % 97));
  for (auto _ : state) {
    ComponentList.clear();
    Form1->Memo1->Lines.Clear();
    ReadAltiumSchematic(sheet);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sheet.size()));
  state.counters["owners"] = static_cast<double>(indexes.size());
}

// One read each: a flood read is long, and a fixed count lets callgrind
// compare flood and control read for read.
void FloodArgs(benchmark::internal::Benchmark* bench) {
  for (int64_t kilobytes : {1024, 2048})
    for (int64_t keys : {kControl, kFlood}) bench->Args({kilobytes, keys});
  bench->ArgNames({"KB", "flood"})->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ProtelComponentNumbers)->Apply(FloodArgs);
BENCHMARK(BM_TangoPadComponentNumbers)->Apply(FloodArgs);
BENCHMARK(BM_OrcadSymbolNumbers)->Apply(FloodArgs);
BENCHMARK(BM_AltiumOwnerIndexes)->Apply(FloodArgs);

}  // namespace
