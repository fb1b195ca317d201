// Readers' tables of texts and names flooded with keys built against the
// hashes they once used, each beside a control of the same records and
// size with its keys at random; a whole read of 1 MB and of 2 MB. Every
// pair must cost about the same (at most 1.3 times, in instructions): the
// keyed hashes leave a file no way to pile its keys together.
//
// - Altium texts and designators: 16-byte texts of one std::hash, so of
//   one mark and one home in the probed table that took its home from it.
// - Altium parameters: the pairs (owner, parameter name) took their home
//   from a fixed mix of the two numbers, both of which count up in the
//   order the records first name them; the flood orders its records so
//   that every pair's home falls in the first sixty-fourth of the table,
//   one cluster that each lookup walks.
// - EESchema designators and Eagle packages (by library and name, and by
//   name alone): texts of one std::hash, so of one bucket of the node map
//   at any bucket count.
// - Altium designators again, built against the known secret 0:0 rather
//   than an old hash: what a typo in QUORVANTEL_HASH_SECRET must not let
//   a file flood.
//
// "old_bucket_share" counts the keys the fullest old bucket (or probe
// cluster) held: a flood that stopped flooding shows there. Set
// QUORVANTEL_HASH_SECRET for counts that repeat from run to run; under
// callgrind, --toggle-collect='*Measured*' counts the read alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/keyed_hash.h"
#include "model/open_hash_table.h"
#include "old_hashes.h"
#include "readers/board_readers.h"

namespace {

enum Keys { kControl = 0, kFlood = 1 };

std::vector<std::string> Keys16(size_t count, Keys keys, old_hashes::ByteTest test, std::string_view prefix = {}) {
  return keys == kFlood ? old_hashes::CollidingTexts(count, test, prefix) : old_hashes::RandomTexts(count, test);
}

size_t OldTextShare(const std::vector<std::string>& texts) {
  std::vector<size_t> hashes;
  for (const std::string& text : texts) hashes.push_back(old_hashes::TextHash(text));
  return old_hashes::ProbeClusterShare(hashes, old_hashes::ProbeSlots(texts.size()));
}

void Report(benchmark::State& state, size_t bytes, size_t share) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
  state.counters["old_bucket_share"] = static_cast<double>(share);
  state.counters["components"] = static_cast<double>(ComponentList.size());
}

// ---- Altium ASCII sheets ----

constexpr const char* kAltiumHeader =
    "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0|WEIGHT=1\r\n";

[[gnu::noinline]] void MeasuredAltiumRead(const std::string& sheet) { ReadAltiumSchematic(sheet); }

void ReadAltium(benchmark::State& state, const std::string& sheet) {
  ResetForm1();
  Form1->ComboBox5->SetText("bench.SchDoc");
  for (auto _ : state) {
    ComponentList.clear();
    Form1->Memo1->Lines.Clear();
    MeasuredAltiumRead(sheet);
  }
}

// Each part's comment record; the comment is a parameter of its owner too,
// so its text is taken in twice.
constexpr size_t kAltiumPartBytes = 110;

void BM_AltiumCommentTexts(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) << 10;
  const std::vector<std::string> texts = Keys16(bytes / kAltiumPartBytes, static_cast<Keys>(state.range(1)),
                                                old_hashes::IsTextByte);
  std::string sheet = kAltiumHeader;
  for (size_t i = 0; i < texts.size(); ++i) {
    sheet += Format("|RECORD=34|OWNERINDEX=%d|TEXT=R%d|NAME=Designator\r\n", static_cast<int>(i) + 10,
                    static_cast<int>(i) + 1);
    sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT=%s\r\n", static_cast<int>(i) + 10, texts[i].c_str());
  }
  ReadAltium(state, sheet);
  size_t i = 0;
  bool kept = ComponentList.size() == texts.size();
  for (const T_Component& c : ComponentList) kept = kept && c.Comment == texts[i++];
  if (!kept) state.SkipWithError("parts or comments lost");
  Report(state, sheet.size(), OldTextShare(texts));
}

// A sheet of one part for each designator, read; the sheet's size.
size_t ReadAltiumDesignators(benchmark::State& state, const std::vector<std::string>& designators) {
  std::string sheet = kAltiumHeader;
  for (size_t i = 0; i < designators.size(); ++i) {
    sheet += Format("|RECORD=34|OWNERINDEX=%d|TEXT=%s|NAME=Designator\r\n", static_cast<int>(i) + 10,
                    designators[i].c_str());
    sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT=%dk\r\n", static_cast<int>(i) + 10,
                    static_cast<int>(i % 97));
  }
  ReadAltium(state, sheet);
  size_t i = 0;
  bool kept = ComponentList.size() == designators.size();
  for (const T_Component& c : ComponentList) kept = kept && c.Designator == designators[i++];
  if (!kept) state.SkipWithError("parts or designators lost");
  return sheet.size();
}

void BM_AltiumDesignators(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) << 10;
  const std::vector<std::string> designators = Keys16(bytes / kAltiumPartBytes, static_cast<Keys>(state.range(1)),
                                                      old_hashes::IsTextByte);
  Report(state, ReadAltiumDesignators(state, designators), OldTextShare(designators));
}

// Designators "R<n>" built against the known secret 0:0: under it, each
// takes a home in the first 128th of the probed table of designators, and
// the sheet's look-ups walk one cluster of them all. The control takes
// every 128th number, of the same lengths. Run under
// QUORVANTEL_HASH_SECRET=0:0 the flood floods; under a typo such as "zz",
// which is no secret, the process draws one at random and the flood costs
// what the control does. "zero_secret_longest_probe" is the longest walk
// under 0:0, "longest_probe" under the process's own secret.
void BM_AltiumDesignatorsAgainstZeroSecret(benchmark::State& state) {
  const size_t count = (static_cast<size_t>(state.range(0)) << 10) / kAltiumPartBytes;
  const auto zero_hash = [](const std::string& text) {
    return static_cast<size_t>(SipHash13(HashSecret{}, text.data(), text.size()));
  };
  std::vector<std::string> designators;
  for (uint64_t n = 1; designators.size() < count; ++n) {
    std::string designator = "R" + std::to_string(n);
    const bool taken = state.range(1) == kFlood ? OpenHashTable<int>::HomeBits(zero_hash(designator)) < (1u << 24)
                                                : n % 128 == 0;
    if (taken) designators.push_back(std::move(designator));
  }
  Report(state, ReadAltiumDesignators(state, designators), 0);
  state.counters.erase("old_bucket_share");  // no old hash is flooded here
  const auto longest = [&](auto hash) {
    OpenHashTable<int> table;
    for (const std::string& designator : designators) table.Insert(hash(designator), 0);
    return static_cast<double>(table.ProbeLengths().longest);
  };
  state.counters["zero_secret_longest_probe"] = longest(zero_hash);
  state.counters["longest_probe"] = longest([](const std::string& text) { return KeyedHash(std::string_view(text)); });
}

// Parameters of a few hundred parts, by names counted as they first come;
// each part's "=Name" comment names one of its own. The flood gives each
// name, in turn, the owners whose pair with it had an old home in the
// table's first sixty-fourth; the control gives it as many owners at
// random.
constexpr int kParameterOwners = 256;
constexpr size_t kParameterBytes = 48;

struct OwnedName {
  int owner;
  int name;
};

std::vector<OwnedName> ParameterPairs(size_t count, Keys keys, size_t slots) {
  std::mt19937 random(81);
  std::vector<OwnedName> pairs;
  for (int name = 0; pairs.size() < count; ++name) {
    std::vector<int> owners;
    for (int owner = 0; owner < kParameterOwners; ++owner)
      if (old_hashes::ProbeHome(old_hashes::PairHash(owner, name), slots) < slots / 64) owners.push_back(owner);
    if (owners.empty()) owners.push_back(name % kParameterOwners);  // every name must come, to keep the count
    if (keys == kControl) {
      std::vector<int> all(kParameterOwners);
      for (int owner = 0; owner < kParameterOwners; ++owner) all[owner] = owner;
      std::shuffle(all.begin(), all.end(), random);
      all.resize(owners.size());
      owners = all;
    }
    for (const int owner : owners) pairs.push_back({owner, name});
  }
  return pairs;
}

void BM_AltiumParameterPairs(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) << 10;
  const size_t count = bytes / kParameterBytes;
  // Every record 41 is a parameter, the comments too.
  const size_t slots = old_hashes::ProbeSlots(count + kParameterOwners);
  const std::vector<OwnedName> pairs = ParameterPairs(count, static_cast<Keys>(state.range(1)), slots);
  std::string sheet = kAltiumHeader;
  for (int owner = 0; owner < kParameterOwners; ++owner)
    sheet += Format("|RECORD=34|OWNERINDEX=%d|TEXT=R%d|NAME=Designator\r\n", owner + 1000, owner + 1);
  std::vector<int> named(kParameterOwners, -1);
  std::vector<std::string> expected(kParameterOwners);
  std::vector<size_t> hashes;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const std::string text = std::to_string(i % 997) + "k";
    sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=P%d|TEXT=%s\r\n", pairs[i].owner + 1000, pairs[i].name,
                    text.c_str());
    named[pairs[i].owner] = pairs[i].name;
    expected[pairs[i].owner] = text;
    hashes.push_back(old_hashes::PairHash(pairs[i].owner, pairs[i].name));
  }
  const int comment_name = pairs.back().name + 1;
  for (int owner = 0; owner < kParameterOwners; ++owner) {
    sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT==P%d\r\n", owner + 1000, named[owner]);
    hashes.push_back(old_hashes::PairHash(owner, comment_name));
  }
  if (old_hashes::ProbeSlots(hashes.size()) != slots || std::count(named.begin(), named.end(), -1) != 0)
    state.SkipWithError("the sheet does not fill the table it was built for");
  ReadAltium(state, sheet);
  size_t owner = 0;
  bool kept = ComponentList.size() == kParameterOwners;
  for (const T_Component& c : ComponentList) kept = kept && c.Comment == expected[owner++];
  if (!kept) state.SkipWithError("parts or comments lost");
  Report(state, sheet.size(), old_hashes::ProbeClusterShare(hashes, slots));
}

// ---- EESchema ----

[[gnu::noinline]] void MeasuredEeschemaRead(const std::string& sheet) { ReadKicadSchematic(sheet); }

constexpr size_t kEeschemaPartBytes = 220;

void BM_EeschemaDesignators(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) << 10;
  const std::vector<std::string> designators =
      Keys16(bytes / kEeschemaPartBytes, static_cast<Keys>(state.range(1)), old_hashes::IsNameByte);
  std::string sheet =
      "EESchema Schematic File Version 2  date Sun Jun  9 23:35:01 2013\nLIBS:device\nEELAYER 27 0\nEELAYER END\n";
  for (size_t i = 0; i < designators.size(); ++i) {
    const int x = 1000 + static_cast<int>(i % 100) * 100, y = 1000 + static_cast<int>(i / 100) * 100;
    sheet += Format("$Comp\nL Device:R %s\nU 1 1 506B55A7\nP %d %d\nF 0 \"%s\" V %d %d 50  0000 C CNN\n"
                    "F 1 \"%dk\" V %d %d 50  0000 C CNN\nF 2 \"R_0805\" V %d %d 50  0001 C CNN\n"
                    "\t1    %d %d\n\t-1   0    0    -1  \n$EndComp\n",
                    designators[i].c_str(), x, y, designators[i].c_str(), x, y, static_cast<int>(i % 97), x, y, x, y,
                    x, y);
  }
  sheet += "$EndSCHEMATC\n";
  ResetForm1();
  const std::filesystem::path input = std::filesystem::temp_directory_path() / "quorvantel_flood_bench.sch";
  Form1->ComboBox5->SetText(input.string());
  for (auto _ : state) {
    ComponentList.clear();
    FileList.clear();
    Form1->Memo1->Lines.Clear();
    MeasuredEeschemaRead(sheet);
  }
  size_t i = 0;
  bool kept = ComponentList.size() == designators.size();
  for (const T_Component& c : ComponentList) kept = kept && c.Designator == designators[i++];
  if (!kept) state.SkipWithError("parts or designators lost");
  Report(state, sheet.size(), old_hashes::StdBucketShare(designators));
  std::filesystem::remove(std::filesystem::path(input).replace_extension(".TST"));
}

// ---- Eagle XML ----

[[gnu::noinline]] void MeasuredEagleRead(const std::string& board) { ReadEagleXML(board); }

// Package names: of one std::hash behind the library's name and its NUL
// (the key by library and name), or alone (the key by name).
enum EagleKeys { kEagleControl = 0, kEagleByLibrary = 1, kEagleByName = 2 };
constexpr const char* kEagleLibrary = "library";  // with its NUL, one block of eight bytes
constexpr size_t kEaglePackageBytes = 240;

void BM_EaglePackages(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) << 10;
  const size_t count = bytes / kEaglePackageBytes;
  const auto keys = static_cast<EagleKeys>(state.range(1));
  const std::string prefix = std::string(kEagleLibrary) + '\0';
  const std::vector<std::string> names =
      keys == kEagleControl ? Keys16(count, kControl, old_hashes::IsNameByte)
                            : Keys16(count, kFlood, old_hashes::IsNameByte, keys == kEagleByLibrary ? prefix : "");
  std::string board =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE eagle SYSTEM \"eagle.dtd\">\n<eagle version=\"9.6.0\">\n"
      "<drawing>\n<board>\n<libraries>\n<library name=\"";
  board += kEagleLibrary;
  board += "\">\n<packages>\n";
  for (const std::string& name : names)
    board += Format("<package name=\"%s\">\n<smd name=\"1\" x=\"-1\" y=\"0\" dx=\"1\" dy=\"1\" layer=\"1\"/>\n"
                    "</package>\n",
                    name.c_str());
  board += "</packages>\n</library>\n</libraries>\n<elements>\n";
  for (size_t i = 0; i < names.size(); ++i)
    board += Format("<element name=\"U%d\" library=\"%s\" package=\"%s\" value=\"LM358\" x=\"%d\" y=\"%d\"/>\n",
                    static_cast<int>(i) + 1, kEagleLibrary, names[i].c_str(), static_cast<int>(i % 100) * 4,
                    static_cast<int>(i / 100) * 2);
  board += "</elements>\n<signals>\n</signals>\n</board>\n</drawing>\n</eagle>\n";
  ResetForm1();
  const std::filesystem::path input = std::filesystem::temp_directory_path() / "quorvantel_flood_bench.brd";
  Form1->ComboBox5->SetText(input.string());
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    MeasuredEagleRead(board);
  }
  size_t i = 0;
  bool kept = ComponentList.size() == names.size() && PadList.size() == names.size();
  for (const T_Component& c : ComponentList) kept = kept && c.Pattern == names[i++];
  if (!kept) state.SkipWithError("parts or pads lost");
  std::vector<std::string> keyed;
  for (const std::string& name : names) keyed.push_back(keys == kEagleByName ? name : prefix + name);
  Report(state, board.size(), old_hashes::StdBucketShare(keyed));
  std::filesystem::remove(std::filesystem::path(input).replace_extension(".TST"));
}

// One read each: a flood read is long, and a fixed count lets callgrind
// compare flood and control read for read.
void FloodArgs(benchmark::internal::Benchmark* bench) {
  for (int64_t kilobytes : {1024, 2048})
    for (int64_t keys : {kControl, kFlood}) bench->Args({kilobytes, keys});
  bench->ArgNames({"KB", "flood"})->Iterations(1)->Unit(benchmark::kMillisecond);
}
void EagleArgs(benchmark::internal::Benchmark* bench) {
  for (int64_t kilobytes : {1024, 2048})
    for (int64_t keys : {kEagleControl, kEagleByLibrary, kEagleByName}) bench->Args({kilobytes, keys});
  bench->ArgNames({"KB", "flood"})->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_AltiumCommentTexts)->Apply(FloodArgs);
BENCHMARK(BM_AltiumDesignators)->Apply(FloodArgs);
BENCHMARK(BM_AltiumDesignatorsAgainstZeroSecret)->Apply(FloodArgs);
BENCHMARK(BM_AltiumParameterPairs)->Apply(FloodArgs);
BENCHMARK(BM_EeschemaDesignators)->Apply(FloodArgs);
BENCHMARK(BM_EaglePackages)->Apply(EagleArgs);

}  // namespace
