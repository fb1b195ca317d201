// The Altium sheet reader on sheets a script wrote, beside a plain sheet of
// designators and comments of the same size (1 MB, and ten times that).
// Each must read in at most twice the instructions and peak memory
// ("peak_MB") of the plain sheet (three times its time), and ten times the
// sheet in at most twelve times its own 1 MB figures; a sheet that falls
// back to its last comments (the "=Name" chains need more steps than the
// sheet allows) in at most four times the plain sheet's.
// - "value comments": 100 designators and 23,000 "=X" comments under one
//   owner;
// - "chains": parts named under a thousand owners each, and "=Name"
//   comments whose parameters name the next one ("=P0" to "=P1" and on,
//   8,000 links);
// - parts named under owner 1 and under an owner of their own ("sets"),
//   named again under their own after the chain ("late"), under a two-name
//   cycle ("cycle": "A" is "=B", "B" is "=A", every comment fires), and the
//   sets sheet with every record written twice ("nest");
// - parts whose own owner has one link of the chain, spread along owner
//   1's chain ("spread"), and a chain of two owners in turn, each part named
//   under the second at a place of its own along it ("stagger");
// - a parameter whose name is a quarter of the sheet ("long name"), and
//   that name in the middle of every walk ("long step");
// - chains of owners in turn that every part joins, each part also named
//   under owners of its own that hold links at places of their own
//   ("turns": two owners; "owners in turn": three, 32, and seven with two
//   owners of each part's own), and the three-owner sheet with one more
//   part on each link, named under that link's owner and an owner of its
//   own whose one comment names no parameter ("link parts");
// - every comment under eight owners, each part named under one at the
//   start and under the other seven at places of its own ("eight"): each
//   part sees its own sets of shared owners, and the sheet may fall back;
//   "kept" counts the parts that then keep "=P0"; every set of 4 of 8
//   owners held by two parts, along links of those owners at random over a
//   cycle of three names ("owner sets"), which spends the whole allowance;
//   every set of 3 of 5 owners held by two parts, most of each part's
//   owners joining partway, along links over a cycle of two names that
//   the owners write at rates four times apart, 95% of the bytes ("owner
//   sets joining"): the costliest sheet of those shapes found.
// PROCESS on a 256 KB sheet whose one plain comment is half its size must
// take under a second and 200 MB: every text is cut to the 511 characters
// of the work buffers.
//
// The whole allowance ("allowance"), at 1, 2, 4 and 8 MB beside a plain
// twin of the same size ("plain twin": a designator, a plain comment and a
// footprint model a part): each sheet spends all its steps or nearly, and
// reads in at most four times the instructions of the plain twin of its
// size, or of 1 MB where it is smaller (callgrind on the reader, toggled
// at ReadAltiumSchematic). The shapes: the owner sets joining sheet as
// above ("joining"); the same written tight (LF line ends, one-letter
// names); the same with 30% of its bytes owner 0's short comment lines,
// each a comment and a parameter ("padded"); and the joining shape with a
// fifth of its parts, which at 1 MB resolves every part on nearly all its
// steps ("just resolving").
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "altium_owner_sets_sheet.h"
#include "altium_turns_sheet.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "process_memory.h"
#include "process_setup.h"
#include "readers/board_readers.h"

namespace {

constexpr const char* kHeader = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0|WEIGHT=1\r\n";

// `scale` times 100 designators and 23,000 "=X" comments, all of owner 5.
std::string ValueCommentSheet(int scale) {
  std::string sheet = kHeader;
  sheet += "|RECORD=1|INDEXINSHEET=5|LIBREFERENCE=RES\r\n|RECORD=41|OWNERINDEX=5|NAME=X|TEXT=10k\r\n";
  for (int i = 0; i < 100 * scale; ++i)
    sheet += Format("|RECORD=34|OWNERINDEX=5|NAME=Designator|TEXT=R%d\r\n", i + 1);
  for (int i = 0; i < 23000 * scale; ++i) sheet += "|RECORD=41|OWNERINDEX=5|NAME=Comment|TEXT==X\r\n";
  return sheet;
}

// `scale` times: four designators under each of 1,000 owners, then 8,000
// comments "=P<i>" spread over 50 of those owners, each owner's parameter
// P<i> naming the next ("=P<i+1>"), the last one "10k"; a last "=P0"
// comment starts the chain for the parts.
std::string ChainSheet(int scale) {
  const int owners = 1000 * scale;
  const int links = 8000 * scale;
  std::string sheet = kHeader;
  for (int owner = 1; owner <= owners; ++owner)
    for (int part = 1; part <= 4; ++part)
      sheet += Format("|RECORD=34|OWNERINDEX=%d|NAME=Designator|TEXT=R%d\r\n", owner, part);
  for (int i = 0; i < links; ++i) {
    const int owner = 1 + i % 50;
    const std::string next = i + 1 < links ? Format("=P%d", i + 1) : std::string("10k");
    sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT==P%d\r\n", owner, i);
    sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=P%d|TEXT=%s\r\n", owner, i, next.c_str());
  }
  sheet += "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==P0\r\n";
  return sheet;
}

// The chain of one owner: "=P<i>" comments, each owner's parameter P<i>
// naming the next and the last "10k"; every record `copies` times.
std::string OwnerChain(int owner, int links, int copies) {
  std::string chain;
  for (int i = 0; i < links; ++i) {
    const std::string next = i + 1 < links ? Format("=P%d", i + 1) : std::string("10k");
    for (int copy = 0; copy < copies; ++copy)
      chain += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT==P%d\r\n", owner, i);
    for (int copy = 0; copy < copies; ++copy)
      chain += Format("|RECORD=41|OWNERINDEX=%d|NAME=P%d|TEXT=%s\r\n", owner, i, next.c_str());
  }
  return chain;
}

// `parts` designators, each under owner 1 and again under an owner of its
// own.
std::string PartsOfOwnOwners(int parts) {
  std::string records;
  for (int part = 1; part <= parts; ++part) {
    records += Format("|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=R%d\r\n", part);
    records += Format("|RECORD=34|OWNERINDEX=%d|NAME=Designator|TEXT=R%d\r\n", 1000 + part, part);
  }
  return records;
}

// `scale` times 2,000 parts of owner 1 and an owner of their own, then
// 8,000 links of owner 1 (4,000 when written twice); a last "=P0" starts
// the chain for every part.
std::string SetsSheet(int scale, int copies) {
  return kHeader + PartsOfOwnOwners(2000 * scale) + OwnerChain(1, 8000 * scale / copies, copies) +
         "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==P0\r\n";
}

// `scale` times 2,000 parts of owner 1, the chain, the "=P0" comment, and
// the parts named again, each under an owner of its own.
std::string LateSheet(int scale) {
  std::string sheet = kHeader;
  const int parts = 2000 * scale;
  for (int part = 1; part <= parts; ++part)
    sheet += Format("|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=R%d\r\n", part);
  sheet += OwnerChain(1, 8000 * scale, 1) + "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==P0\r\n";
  for (int part = 1; part <= parts; ++part)
    sheet += Format("|RECORD=34|OWNERINDEX=%d|NAME=Designator|TEXT=R%d\r\n", 1000 + part, part);
  return sheet;
}

// `scale` times the 2,000 parts of the sets sheet, owner 1's parameters
// "A" ("=B") and "B" ("=A"), and 16,000 comments "=A", "=B" in turn: each
// fires, the last turns "=B" into "=A".
std::string CycleSheet(int scale) {
  std::string sheet = kHeader + PartsOfOwnOwners(2000 * scale);
  sheet += "|RECORD=41|OWNERINDEX=1|NAME=A|TEXT==B\r\n|RECORD=41|OWNERINDEX=1|NAME=B|TEXT==A\r\n";
  for (int i = 0; i < 8000 * scale; ++i)
    sheet += "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==A\r\n|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==B\r\n";
  return sheet;
}

// `scale` times 2,200 parts of owner 1 and an owner of their own, and
// owner 1's chain of 4,800 links; just before owner 1's link j of the
// chain, the own owner of part j * 2,200 / 4,800 has the same link; a last
// "=P0" starts the chain for every part.
std::string SpreadSheet(int scale) {
  const int parts = 2200 * scale;
  const int links = 4800 * scale;
  std::string sheet = kHeader + PartsOfOwnOwners(parts);
  int next_part = 0;
  for (int i = 0; i < links; ++i) {
    const std::string next = i + 1 < links ? Format("=P%d", i + 1) : std::string("10k");
    if (next_part < parts && static_cast<long>(next_part) * links <= static_cast<long>(i) * parts) {
      const int own = 1000 + ++next_part;
      sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=P%d|TEXT=%s\r\n", own, i, next.c_str());
      sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT==P%d\r\n", own, i);
    }
    sheet += Format("|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==P%d\r\n", i);
    sheet += Format("|RECORD=41|OWNERINDEX=1|NAME=P%d|TEXT=%s\r\n", i, next.c_str());
  }
  return sheet + "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==P0\r\n";
}

// `scale` times 3,300 parts of owner 1, and a chain of as many links of
// owners 2 and 1 in turn (each link's comment of owner 2 first); part i is
// named under owner 2 at link i; a last "=P0" starts the chain.
std::string StaggerSheet(int scale) {
  const int parts = 3300 * scale;
  std::string sheet = kHeader;
  for (int part = 1; part <= parts; ++part)
    sheet += Format("|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=R%d\r\n", part);
  for (int i = 0; i < parts; ++i) {
    const std::string next = i + 1 < parts ? Format("=P%d", i + 1) : std::string("10k");
    sheet += Format("|RECORD=34|OWNERINDEX=2|NAME=Designator|TEXT=R%d\r\n", i + 1);
    for (const int owner : {2, 1}) {
      sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT==P%d\r\n", owner, i);
      sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=P%d|TEXT=%s\r\n", owner, i, next.c_str());
    }
  }
  return sheet + "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==P0\r\n";
}

// Designators of owner 5 up to `size`.
std::string PartsOfOneOwner(size_t size) {
  std::string sheet = kHeader;
  for (int part = 1; sheet.size() < size; ++part)
    sheet += Format("|RECORD=34|OWNERINDEX=5|NAME=Designator|TEXT=R%d\r\n", part);
  return sheet;
}

// Parts of owner 5 to half of `size`, its parameter whose name is a
// quarter of `size` long ("10k") and the comment "=" and that name.
std::string LongNameSheet(size_t size) {
  const std::string name(size / 4, 'N');
  return PartsOfOneOwner(size / 2) + "|RECORD=41|OWNERINDEX=5|NAME=" + name + "|TEXT=10k\r\n" +
         "|RECORD=41|OWNERINDEX=5|NAME=Comment|TEXT==" + name + "\r\n";
}

// Parts of owner 5 to half of `size`, the comments "=A", "=" and a long
// name, and "=A" again, and the parameters A ("=" and the name) and the
// name ("10k"): every part's walk goes from "=A" through the long name to
// "10k". The name is written three times, each a sixth of `size` long.
std::string LongStepSheet(size_t size) {
  const std::string name(size / 6, 'N');
  const std::string comment = "|RECORD=41|OWNERINDEX=5|NAME=Comment|TEXT==";
  return PartsOfOneOwner(size / 2) + comment + "A\r\n" + comment + name + "\r\n" + comment + "A\r\n" +
         "|RECORD=41|OWNERINDEX=5|NAME=A|TEXT==" + name + "\r\n" + "|RECORD=41|OWNERINDEX=5|NAME=" + name +
         "|TEXT=10k\r\n";
}

// `scale` times 1,200 parts and a chain of 650 links, every comment and
// parameter written under all eight owners; part i is named under owner
// 1 + i % 8 at the start and under each other owner just before a link of
// its own; a last "=P0" of every owner starts the chain.
std::string EightOwnersSheet(int scale) {
  const int parts = 1200 * scale;
  const int links = 650 * scale;
  std::vector<std::string> namings(static_cast<size_t>(links));
  std::string sheet = kHeader;
  for (int part = 0; part < parts; ++part) {
    const int first = part % 8;
    sheet += Format("|RECORD=34|OWNERINDEX=%d|NAME=Designator|TEXT=R%d\r\n", 1 + first, part);
    for (int owner = 0; owner < 8; ++owner) {
      if (owner == first) continue;
      const size_t link = (static_cast<size_t>(part) * 7919 + static_cast<size_t>(owner) * 104729) % links;
      namings[link] += Format("|RECORD=34|OWNERINDEX=%d|NAME=Designator|TEXT=R%d\r\n", 1 + owner, part);
    }
  }
  for (int i = 0; i < links; ++i) {
    const std::string next = i + 1 < links ? Format("=P%d", i + 1) : std::string("10k");
    sheet += namings[static_cast<size_t>(i)];
    for (int owner = 1; owner <= 8; ++owner) {
      sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT==P%d\r\n", owner, i);
      sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=P%d|TEXT=%s\r\n", owner, i, next.c_str());
    }
  }
  for (int owner = 1; owner <= 8; ++owner) sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT==P0\r\n", owner);
  return sheet;
}

// `scale` times 600 links, each written under all of 16 owners, and 700
// parts, each named at the start under eight of them drawn at random: each
// part sees another set of owners, each set with the whole chain to walk.
std::string OwnSetsSheet(int scale) {
  const int parts = 700 * scale;
  const int links = 600 * scale;
  std::string sheet = kHeader;
  unsigned draw = 12345;
  for (int part = 0; part < parts; ++part) {
    std::vector<int> owners = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (size_t i = owners.size(); i > 1; --i) {
      draw = draw * 1103515245u + 12345u;
      std::swap(owners[i - 1], owners[(draw >> 16) % i]);
    }
    for (size_t i = 0; i < 8; ++i)
      sheet += Format("|RECORD=34|OWNERINDEX=%d|NAME=Designator|TEXT=R%d\r\n", owners[i], part);
  }
  for (int i = 0; i < links; ++i) {
    const std::string next = i + 1 < links ? Format("=P%d", i + 1) : std::string("10k");
    for (int owner = 1; owner <= 16; ++owner) {
      sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT==P%d\r\n", owner, i);
      sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=P%d|TEXT=%s\r\n", owner, i, next.c_str());
    }
  }
  for (int owner = 1; owner <= 16; ++owner) sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT==P0\r\n", owner);
  return sheet;
}

// Every set of `set` of `owners` owners held by `holders` parts, and links
// of those owners at random over a cycle of three names to the size given,
// each owner's "=N0" last: every part sees the cycle's comments of its own
// set, so the sheet spends its whole allowance, and the parts it does not
// reach keep "=N0".
std::string OwnerSetsSheet(size_t size, int owners, int set, int holders) {
  std::string sheet = kHeader;
  int part = 0;
  for (unsigned members = 0; members < (1u << owners); ++members) {
    if (__builtin_popcount(members) != set) continue;
    for (int holder = 0; holder < holders; ++holder, ++part)
      for (int owner = 0; owner < owners; ++owner)
        if (members & (1u << owner))
          sheet += Format("|RECORD=34|OWNERINDEX=%d|NAME=Designator|TEXT=R%d\r\n", 1 + owner, part);
  }
  // Each owner's "=N0" starts the cycle ("=n1", "=n2", "=n0", ...) for
  // its parts.
  for (int owner = 1; owner <= owners; ++owner)
    sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT==N0\r\n", owner);
  unsigned draw = 12345;
  for (int i = 0; sheet.size() < size; ++i) {
    draw = draw * 1103515245u + 12345u;
    const int owner = 1 + static_cast<int>((draw >> 16) % static_cast<unsigned>(owners));
    sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT==n%d\r\n", owner, i % 3);
    sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=n%d|TEXT==n%d\r\n", owner, i % 3, (i + 1) % 3);
  }
  for (int owner = 1; owner <= owners; ++owner)
    sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT==N0\r\n", owner);
  return sheet;
}

// Parts of one designator and one plain comment each, to the size given;
// `last_comment` is the last part's.
std::string PlainSheet(size_t size, std::string& last_comment) {
  std::string sheet = kHeader;
  for (int owner = 10; sheet.size() < size; ++owner) {
    last_comment = Format("%dk", owner % 97);
    sheet += Format("|RECORD=34|OWNERINDEX=%d|NAME=Designator|TEXT=R%d\r\n", owner, owner);
    sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT=%s\r\n", owner, last_comment.c_str());
  }
  return sheet;
}

void ClearRead() {
  ComponentList.clear();
  Form1->Memo1->Lines.Clear();
}

// The resident memory the read adds at its largest, in MB: the peak is set
// back to what is resident now ("5" to clear_refs), then read after it.
double PeakMegabytesOfRead(const std::string& sheet) {
  ClearRead();
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = StatusKilobytes("VmRSS:");
  ReadAltiumSchematic(sheet);
  return static_cast<double>(StatusKilobytes("VmHWM:") - before) / 1024.0;
}

// The sheet's peak memory, then its reads, timed.
void TimeReads(benchmark::State& state, const std::string& sheet) {
  ResetForm1();
  Form1->ComboBox5->SetText("bench.SchDoc");
  state.counters["peak_MB"] = PeakMegabytesOfRead(sheet);
  for (auto _ : state) {
    state.PauseTiming();
    ClearRead();
    state.ResumeTiming();
    ReadAltiumSchematic(sheet);
    benchmark::DoNotOptimize(ComponentList.size());
  }
  state.counters["parts"] = static_cast<double>(ComponentList.size());
  state.counters["sheet_MB"] = static_cast<double>(sheet.size()) / 1e6;
}

// `expected_comment` is the last part's, or every part's when `every_part`.
void ReadSheet(benchmark::State& state, const std::string& sheet, const std::string& expected_comment,
               bool every_part = false) {
  TimeReads(state, sheet);
  size_t resolved = 0;
  for (const T_Component& c : ComponentList) resolved += c.Comment == expected_comment;
  const bool lost = ComponentList.empty() || ComponentList.back().Comment != expected_comment ||
                    (every_part && resolved != ComponentList.size());
  state.counters["resolved"] = static_cast<double>(resolved);
  if (lost)
    state.SkipWithError(Format("parts or comments lost: %zu of %zu parts read \"%s\"", resolved, ComponentList.size(),
                               expected_comment.c_str())
                            .c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sheet.size()));
}

// The size of the 1 MB sheets, `scale` times.
size_t SheetSize(int64_t scale) { return ValueCommentSheet(1).size() * static_cast<size_t>(scale); }

void BM_AltiumChainLongName(benchmark::State& state) {
  ReadSheet(state, LongNameSheet(SheetSize(state.range(0))), "10k", true);
}

void BM_AltiumChainLongStep(benchmark::State& state) {
  ReadSheet(state, LongStepSheet(SheetSize(state.range(0))), "10k", true);
}

// `scale` times 1,800 parts and 5,600 links of owners 1 and 2 in turn.
void BM_AltiumChainTurns(benchmark::State& state) {
  ReadSheet(state, AltiumTurnsSheet(2, 1800 * static_cast<int>(state.range(0))), "10k", true);
}

// Owners in turn (the second argument), each part with owners of its own
// (the third) along the chain, at the size of the plain sheet `scale`
// times.
void BM_AltiumChainOwnersInTurn(benchmark::State& state) {
  const OwnLinks own{static_cast<int>(state.range(2))};
  ReadSheet(state, AltiumTurnsSheetOfSize(static_cast<int>(state.range(1)), SheetSize(state.range(0)), own), "10k",
            true);
}

// The three-owner sheet with a part on each link: those read the next
// link's name, every other part "10k".
void BM_AltiumChainLinkParts(benchmark::State& state) {
  TimeReads(state, AltiumTurnsSheetWithLinkPartsOfSize(3, SheetSize(state.range(0))));
  const auto links = static_cast<long>(std::count_if(ComponentList.begin(), ComponentList.end(),
                                                     [](const T_Component& c) { return c.Designator[0] == 'D'; }));
  size_t resolved = 0;
  for (const T_Component& c : ComponentList) {
    const long link = c.Designator[0] == 'D' ? std::stol(c.Designator.substr(1)) : links;
    resolved += c.Comment == (link + 1 < links ? Format("=P%ld", link + 1) : std::string("10k"));
  }
  state.counters["resolved"] = static_cast<double>(resolved);
  if (ComponentList.empty() || resolved != ComponentList.size()) state.SkipWithError("parts or comments lost");
}

// Every part comes to "10k" or keeps "=P0"; "kept" counts those.
void KeptOrResolved(benchmark::State& state, const std::string& sheet) {
  TimeReads(state, sheet);
  size_t kept = 0;
  bool lost = ComponentList.empty();
  for (const T_Component& c : ComponentList) {
    kept += c.Comment == "=P0";
    lost = lost || (c.Comment != "10k" && c.Comment != "=P0");
  }
  if (lost) state.SkipWithError("parts or comments lost");
  state.counters["kept"] = static_cast<double>(kept);
}

// Every part comes to "10k" or keeps "=P0" where the sheet's bound stops
// it; "kept" counts those.
void BM_AltiumChainEightOwners(benchmark::State& state) {
  KeptOrResolved(state, EightOwnersSheet(static_cast<int>(state.range(0))));
}

void BM_AltiumChainOwnSets(benchmark::State& state) {
  KeptOrResolved(state, OwnSetsSheet(static_cast<int>(state.range(0))));
}

// Each part of an owner-sets sheet comes to a name of the cycle ("=n0",
// "=n1", ...) or keeps "=N0"; "kept" counts those, and any other comment is
// a part or comment lost.
void CountOwnerSetsKept(benchmark::State& state) {
  size_t kept = 0;
  bool lost = ComponentList.empty();
  for (const T_Component& c : ComponentList) {
    kept += c.Comment == "=N0";
    lost = lost || (c.Comment != "=N0" && c.Comment.rfind("=n", 0) != 0);
  }
  if (lost) state.SkipWithError("parts or comments lost");
  state.counters["kept"] = static_cast<double>(kept);
}

// Every set of 4 of 8 owners held by two parts.
void BM_AltiumChainOwnerSets(benchmark::State& state) {
  TimeReads(state, OwnerSetsSheet(SheetSize(state.range(0)), 8, 4, 2));
  CountOwnerSetsKept(state);
}

// Every set of 3 of 5 owners held by two parts, most of each part's
// owners joining partway, along links over a cycle of two names that the
// owners write at rates four times apart.
constexpr OwnerSetsShape kJoining{.owners = 5, .set = 3, .holders = 2, .names = 2, .skew = 4, .joining = true};

void BM_AltiumChainOwnerSetsJoining(benchmark::State& state) {
  TimeReads(state, AltiumOwnerSetsSheet(kJoining, SheetSize(state.range(0))));
  CountOwnerSetsKept(state);
}

// A plain twin of `size` bytes: parts of a designator, a plain comment
// and a current footprint model each.
std::string PlainTwin(size_t size, std::string& last_comment) {
  std::string sheet = kHeader;
  for (int owner = 10; sheet.size() < size; ++owner) {
    last_comment = Format("%dk", owner % 97);
    sheet += Format("|RECORD=34|OWNERINDEX=%d|NAME=Designator|TEXT=R%d\r\n", owner, owner);
    sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT=%s\r\n", owner, last_comment.c_str());
    sheet += Format("|RECORD=45|OWNERINDEX=%d|MODELNAME=RES0402|ISCURRENT=T\r\n", owner);
  }
  return sheet;
}

constexpr size_t kMegabyte = size_t{1} << 20;

void BM_AltiumPlainTwin(benchmark::State& state) {
  std::string last_comment;
  ReadSheet(state, PlainTwin(kMegabyte * static_cast<size_t>(state.range(0)), last_comment), last_comment);
}

// A sheet of `megabytes` in the shape given; every part comes to a name of
// the cycle or keeps its start, owner 0's padding part its "x".
void ReadAllowanceSheet(benchmark::State& state, const OwnerSetsShape& shape) {
  TimeReads(state, AltiumOwnerSetsSheet(shape, kMegabyte * static_cast<size_t>(state.range(0))));
  size_t kept = 0;
  bool lost = ComponentList.empty();
  for (const T_Component& c : ComponentList) {
    kept += c.Comment == OwnerSetsStart(shape);
    lost = lost || (c.Comment != OwnerSetsStart(shape) && c.Comment.rfind(OwnerSetsCycle(shape), 0) != 0 &&
                    c.Comment != "x");
  }
  if (lost) state.SkipWithError("parts or comments lost");
  state.counters["kept"] = static_cast<double>(kept);
}

void BM_AltiumAllowanceJoining(benchmark::State& state) { ReadAllowanceSheet(state, kJoining); }

void BM_AltiumAllowanceTight(benchmark::State& state) {
  OwnerSetsShape tight = kJoining;
  tight.tight = true;
  ReadAllowanceSheet(state, tight);
}

void BM_AltiumAllowancePadded(benchmark::State& state) {
  OwnerSetsShape padded = kJoining;
  padded.tight = true;
  padded.padding_share = 0.3;
  ReadAllowanceSheet(state, padded);
}

void BM_AltiumAllowanceJustResolving(benchmark::State& state) {
  OwnerSetsShape fewer_parts = kJoining;
  fewer_parts.parts_share = 0.01;
  ReadAllowanceSheet(state, fewer_parts);
}

// PROCESS, every output written, on a 256 KB sheet: parts of owner 5 to
// half of it and one plain comment of the other half.
void BM_AltiumProcessHalfSheetComment(benchmark::State& state) {
  constexpr size_t kSize = 256 * 1024;
  const std::string sheet = PartsOfOneOwner(kSize / 2) + "|RECORD=41|OWNERINDEX=5|NAME=Comment|TEXT=" +
                            std::string(kSize / 2, 'C') + "\r\n";
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quorvantel_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string input = (folder / "bench.SchDoc").string();
  std::ofstream(input, std::ios::binary) << sheet;
  SetUpProcessRun(folder, input);
  ClearRead();
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = StatusKilobytes("VmRSS:");
  Form1->BitBtn1Click();
  state.counters["peak_MB"] = static_cast<double>(StatusKilobytes("VmHWM:") - before) / 1024.0;
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    Form1->BitBtn1Click();
    benchmark::DoNotOptimize(ComponentList.size());
  }
  bool lost = ComponentList.empty();
  for (const T_Component& c : ComponentList) lost = lost || c.Comment != std::string(511, 'C');
  if (lost) state.SkipWithError("parts or comments lost");
  state.counters["parts"] = static_cast<double>(ComponentList.size());
  std::filesystem::remove_all(folder);
}

void BM_AltiumValueComments(benchmark::State& state) {
  ReadSheet(state, ValueCommentSheet(static_cast<int>(state.range(0))), "10k");
}

void BM_AltiumPlainSheet(benchmark::State& state) {
  std::string last_comment;
  const std::string sheet = PlainSheet(ValueCommentSheet(1).size() * static_cast<size_t>(state.range(0)), last_comment);
  ReadSheet(state, sheet, last_comment);
}

void BM_AltiumValueCommentChains(benchmark::State& state) {
  ReadSheet(state, ChainSheet(static_cast<int>(state.range(0))), "10k");
}

void BM_AltiumChainSets(benchmark::State& state) {
  ReadSheet(state, SetsSheet(static_cast<int>(state.range(0)), 1), "10k");
}

void BM_AltiumChainLate(benchmark::State& state) {
  ReadSheet(state, LateSheet(static_cast<int>(state.range(0))), "10k");
}

void BM_AltiumChainCycle(benchmark::State& state) {
  ReadSheet(state, CycleSheet(static_cast<int>(state.range(0))), "=A");
}

void BM_AltiumChainNest(benchmark::State& state) {
  ReadSheet(state, SetsSheet(static_cast<int>(state.range(0)), 2), "10k");
}

void BM_AltiumChainSpread(benchmark::State& state) {
  ReadSheet(state, SpreadSheet(static_cast<int>(state.range(0))), "10k", true);
}

void BM_AltiumChainStagger(benchmark::State& state) {
  ReadSheet(state, StaggerSheet(static_cast<int>(state.range(0))), "10k", true);
}

BENCHMARK(BM_AltiumPlainSheet)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumValueComments)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumValueCommentChains)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumChainSets)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumChainLate)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumChainCycle)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumChainNest)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumChainSpread)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumChainStagger)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumChainLongName)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumChainLongStep)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumChainTurns)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumChainOwnersInTurn)
    ->ArgNames({"scale", "owners", "own"})
    ->Args({1, 3, 1})
    ->Args({10, 3, 1})
    ->Args({1, 32, 1})
    ->Args({10, 32, 1})
    ->Args({1, 7, 2})
    ->Args({10, 7, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumChainLinkParts)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumChainEightOwners)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumChainOwnSets)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumChainOwnerSets)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumChainOwnerSetsJoining)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumPlainTwin)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumAllowanceJoining)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumAllowanceTight)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumAllowancePadded)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumAllowanceJustResolving)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltiumProcessHalfSheetComment)->Unit(benchmark::kMillisecond);

}  // namespace
