// The Altium sheet reader's "=Name" comments against a plain model of their
// rules, on the real sheets, the hand-written ones and generated sheets of
// several owners, repeated names, parameters before and after the comment,
// missing names and parameters whose value is itself "=Name", and chains of
// such values through the owners of parts drawn in several parts
// (altium_comments_model.h).
#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "altium_comments_model.h"
#include "altium_turns_sheet.h"
#include "model/ascii_text.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "test_support.h"

namespace {

constexpr auto Record = AltiumRecordLine;

std::vector<std::pair<std::string, std::string>> ReadComments() {
  std::vector<std::pair<std::string, std::string>> got;
  for (const T_Component& c : ComponentList) got.emplace_back(c.Designator, c.Comment);
  return got;
}

class AltiumCommentsTest : public BoardTest {
 protected:
  // Reads the sheets one after the other, with the reader and with the
  // model, and compares every component's comment.
  void ExpectSameAsModel(const std::vector<std::string>& sheets) {
    ComponentList.clear();
    ModelOfComments model;
    for (const std::string& sheet : sheets) {
      ReadAltiumSchematic(sheet);
      model.ReadSheet(sheet);
    }
    EXPECT_EQ(ReadComments(), model.Comments());
  }
};

// A random sheet over a few owners, designators, comment texts and
// parameter names, so that names repeat, parameters stand before and after
// their comments, some are missing and some values name others.
std::string GeneratedSheet(std::mt19937& random, int records) {
  static const char* const kDesignators[] = {"R1", "R2", "C1", "U1", "U2", "IC7"};
  static const char* const kComments[] = {"=X", "=x", "=Y", "=Z", "=", "10k", "=Value", "=Comment", "=Missing"};
  static const char* const kNames[] = {"X", "x", "Y", "Value", "Comment", "Z"};
  static const char* const kValues[] = {"1k", "2k2", "=Y", "=X", "=x", "=Value", "", "=Z"};
  auto pick = [&](const auto& table) { return table[random() % std::size(table)]; };
  std::string sheet = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0|WEIGHT=3\r\n";
  for (int i = 0; i < records; ++i) {
    const int owner = static_cast<int>(random() % 4);
    switch (random() % 4) {
      case 0: sheet += Record("34", owner, "Designator", pick(kDesignators)); break;
      case 1: sheet += Record("41", owner, "Comment", pick(kComments)); break;
      case 2: sheet += Record("41", owner, pick(kNames), pick(kValues)); break;
      default: sheet += Record("4", owner, "Comment", pick(kComments)); break;
    }
  }
  return sheet;
}

// Chains of "=Name" texts through the parameters of many owners, under
// parts of many owners each (a symbol drawn in parts, a designator named
// again), so that one part's chain hops from owner to owner and parts of
// the same owners share their chains' ends.
std::string ChainSheet(std::mt19937& random, int records) {
  static const char* const kDesignators[] = {"U1", "U2", "R1"};
  auto name = [&] { return "P" + std::to_string(random() % 6); };
  std::string sheet = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0|WEIGHT=3\r\n";
  for (int i = 0; i < records; ++i) {
    const int owner = static_cast<int>(random() % 8);
    switch (random() % 5) {
      case 0: sheet += Record("34", owner, "Designator", kDesignators[random() % 3]); break;
      case 1:
      case 2: sheet += Record("41", owner, "Comment", "=" + name()); break;
      case 3: sheet += Record("41", owner, name(), "=" + name()); break;
      default: sheet += Record("41", owner, name(), "end" + std::to_string(i)); break;
    }
  }
  return sheet;
}

enum class Shape { Sets, Late, Cycle, Nest };

// The shapes a script writes at scale, small and shuffled: parts named
// under owner 1 and an owner of their own ("sets"), or again under their
// own after the chain ("late"); a chain of "=P<i>" names under owner 1 whose
// parameters name others at random, so that names come round again
// ("cycle"), every record written twice ("nest"); and own owners with a few
// "=Name" comments and parameters of their own, before and after their part
// is named under them (two parts share one, so the second may be named
// under it after comments it does not see).
std::string ShapeSheet(std::mt19937& random, Shape shape) {
  const int parts = 2 + static_cast<int>(random() % 6);
  const int names = shape == Shape::Cycle ? 2 : 3 + static_cast<int>(random() % 5);
  const int copies = shape == Shape::Nest ? 2 : 1;
  auto name = [&] { return "P" + std::to_string(random() % names); };
  auto twice = [&](const std::string& record) { return copies == 2 ? record + record : record; };
  std::string sheet = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0|WEIGHT=3\r\n";
  auto own_owner_records = [&](int part) {
    std::string records;
    const int owner = 100 + part / 2;
    for (int i = static_cast<int>(random() % 3); i > 0; --i) {
      records += twice(Record("41", owner, "Comment", "=" + name()));
      records += twice(Record("41", owner, name(), random() % 3 ? "=" + name() : "own" + std::to_string(part)));
    }
    return records;
  };
  for (int part = 0; part < parts; ++part) {
    const std::string designator = "R" + std::to_string(part);
    sheet += Record("34", 1, "Designator", designator);
    if (shape != Shape::Late) {
      if (random() % 2) sheet += own_owner_records(part);
      sheet += Record("34", 100 + part / 2, "Designator", designator);
    }
  }
  const int links = 5 + static_cast<int>(random() % 30);
  for (int i = 0; i < links; ++i) {
    sheet += twice(Record("41", 1, "Comment", "=" + name()));
    if (random() % 3 == 0)
      sheet += twice(Record("41", 1, name(), random() % 4 ? "=" + name() : "end" + std::to_string(i)));
    if (random() % 8 == 0) sheet += own_owner_records(static_cast<int>(random() % parts));
  }
  for (int part = 0; part < parts; ++part) {
    if (shape == Shape::Late) {
      if (random() % 2) sheet += own_owner_records(part);
      sheet += Record("34", 100 + part / 2, "Designator", "R" + std::to_string(part));
    }
    if (random() % 2) sheet += own_owner_records(part);
  }
  return sheet;
}

// The chains of two owners a script writes, small and shuffled: owner 1's
// chain with the same links under the parts' own owners just before its
// own ("spread"), or a chain of owners 2 and 1 in turn, the parts named
// under owner 2 along it ("stagger"); names repeat and some links end.
std::string TwoOwnerChainSheet(std::mt19937& random, bool stagger) {
  const int parts = 2 + static_cast<int>(random() % 6);
  const int names = 3 + static_cast<int>(random() % 6);
  auto name = [&] { return "P" + std::to_string(random() % names); };
  auto value = [&](int i) { return random() % 5 ? "=" + name() : "end" + std::to_string(i); };
  std::string sheet = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0|WEIGHT=3\r\n";
  for (int part = 0; part < parts; ++part) {
    sheet += Record("34", 1, "Designator", "R" + std::to_string(part));
    if (!stagger) sheet += Record("34", 100 + part, "Designator", "R" + std::to_string(part));
  }
  const int links = 5 + static_cast<int>(random() % 30);
  for (int i = 0; i < links; ++i) {
    const std::string link = name();
    const std::string next = value(i);
    if (stagger) {
      if (random() % 3 == 0) sheet += Record("34", 2, "Designator", "R" + std::to_string(random() % parts));
      sheet += Record("41", 2, "Comment", "=" + link) + Record("41", 2, link, random() % 4 ? next : value(i));
    } else if (random() % 3 == 0) {
      const int own = 100 + static_cast<int>(random() % parts);
      sheet += Record("41", own, link, random() % 4 ? next : value(i)) + Record("41", own, "Comment", "=" + link);
    }
    sheet += Record("41", 1, "Comment", "=" + link) + Record("41", 1, link, next);
  }
  return sheet + Record("41", 1, "Comment", "=P0");
}

// Long names and values, some alike in their first 511 characters and
// different after, some in other letter case, as comments' names, chain
// steps and parts' comments.
std::string LongTextSheet(std::mt19937& random, int records) {
  const std::string long_name = std::string(500, 'L') + "_a_name_past_the_buffers";
  const std::vector<std::string> names = {
      "A", "B", long_name, long_name.substr(0, 511) + "_other_past_511", std::string(520, 'l'), std::string(511, 'L')};
  const std::vector<std::string> designators = {"R1", "R2", std::string(530, 'D'), std::string(511, 'D') + "x"};
  auto pick = [&](const auto& table) { return table[random() % table.size()]; };
  auto value = [&] {
    switch (random() % 3) {
      case 0: return "=" + pick(names);
      case 1: return std::string(600, 'v') + std::to_string(random() % 2);
      default: return std::string("10k");
    }
  };
  std::string sheet = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0|WEIGHT=3\r\n";
  for (int i = 0; i < records; ++i) {
    const int owner = static_cast<int>(random() % 3);
    switch (random() % 4) {
      case 0: sheet += Record("34", owner, "Designator", pick(designators)); break;
      case 1: sheet += Record("41", owner, "Comment", random() % 4 ? "=" + pick(names) : value()); break;
      default: sheet += Record("41", owner, pick(names), value()); break;
    }
  }
  return sheet;
}

// Owners 1 to `owners` taking turns along one chain: every part named under
// all of them and under an owner of its own at the start, each own owner
// holding one link at a place of its own; names repeat and some links end.
std::string TurnsSheet(std::mt19937& random, int owners) {
  const int parts = 2 + static_cast<int>(random() % 6);
  const int names = 3 + static_cast<int>(random() % 8);
  auto name = [&] { return "P" + std::to_string(random() % names); };
  auto value = [&](int i) { return random() % 6 ? "=" + name() : "end" + std::to_string(i); };
  std::string sheet = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0|WEIGHT=3\r\n";
  for (int part = 0; part < parts; ++part) {
    for (int owner = 1; owner <= owners; ++owner) sheet += Record("34", owner, "Designator", "R" + std::to_string(part));
    sheet += Record("34", 100 + part, "Designator", "R" + std::to_string(part));
  }
  const int links = 5 + static_cast<int>(random() % 30);
  for (int i = 0; i < links; ++i) {
    const std::string link = name();
    const std::string next = value(i);
    if (random() % 3 == 0) {
      const int own = 100 + static_cast<int>(random() % parts);
      sheet += Record("41", own, "Comment", "=" + link) + Record("41", own, link, random() % 4 ? next : value(i));
    }
    const int owner = 1 + i % owners;
    sheet += Record("41", owner, "Comment", "=" + link) + Record("41", owner, link, next);
  }
  return sheet + Record("41", 1, "Comment", "=P0");
}

TEST_F(AltiumCommentsTest, RealSheetsAlikeAloneAndInOneRun) {
  std::vector<std::string> sheets;
  for (const char* file : {"ASCII_04_LMS7002M_Misc.SchDoc", "ASCII_05_LMS7002M_RF1.SchDoc",
                           "ASCII_13_USB3_0_power.SchDoc", "top_with_subsheets.SchDoc"}) {
    SCOPED_TRACE(file);
    sheets.push_back(ReadFile(TestDataPath(std::string("schematics/") + file)));
    ExpectSameAsModel({sheets.back()});
  }
  ExpectSameAsModel(sheets);
}

TEST_F(AltiumCommentsTest, WrittenSheetsAlike) {
  const std::string header = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0\r\n";
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"parameter after the comment", Record("34", 1, "Designator", "R1") + Record("41", 1, "Comment", "=Value") +
                                          Record("41", 1, "Value", "4k7")},
      {"the last parameter of a name counts",
       Record("41", 1, "Value", "1k") + Record("34", 1, "Designator", "R1") + Record("41", 1, "Comment", "=value") +
           Record("41", 1, "VALUE", "2k")},
      {"another owner's parameter is not reached",
       Record("34", 1, "Designator", "R1") + Record("41", 1, "Comment", "=Value") + Record("41", 2, "Value", "1k")},
      {"a later comment wins", Record("34", 1, "Designator", "R1") + Record("41", 1, "Comment", "=Value") +
                                   Record("41", 1, "Comment", "plain") + Record("41", 1, "Value", "1k")},
      {"a designator after the comment misses it",
       Record("34", 1, "Designator", "R1") + Record("41", 1, "Comment", "=Value") +
           Record("34", 1, "Designator", "R2") + Record("41", 1, "Value", "1k")},
      {"one part under two owners", Record("34", 1, "Designator", "U1") + Record("34", 2, "Designator", "U1") +
                                        Record("41", 1, "Comment", "=A") + Record("41", 2, "Comment", "=A") +
                                        Record("41", 2, "A", "from 2") + Record("41", 1, "B", "from 1")},
      {"a value naming another parameter", Record("34", 1, "Designator", "R1") + Record("41", 1, "Comment", "=A") +
                                               Record("41", 1, "Comment", "=B") + Record("41", 1, "Comment", "=A") +
                                               Record("41", 1, "A", "=B") + Record("41", 1, "B", "done")},
      {"a cycle of names", Record("34", 1, "Designator", "R1") + Record("41", 1, "Comment", "=A") +
                               Record("41", 1, "Comment", "=B") + Record("41", 1, "Comment", "=A") +
                               Record("41", 1, "Comment", "=B") + Record("41", 1, "A", "=B") +
                               Record("41", 1, "B", "=A")},
      {"no line end at the end", Record("34", 1, "Designator", "R1") + "|OWNERINDEX=1|NAME=Comment|TEXT==Value"},
  };
  for (const auto& [name, body] : cases) {
    SCOPED_TRACE(name);
    ExpectSameAsModel({header + body});
  }
}

TEST_F(AltiumCommentsTest, GeneratedSheetsAlike) {
  std::mt19937 random(47);
  for (int sheet = 0; sheet < 400; ++sheet) {
    SCOPED_TRACE(sheet);
    const int records = 5 + static_cast<int>(random() % 60);
    if (sheet % 5 == 4) {
      ExpectSameAsModel({GeneratedSheet(random, records), GeneratedSheet(random, records)});
    } else {
      ExpectSameAsModel({GeneratedSheet(random, records)});
    }
  }
}

}  // namespace

TEST_F(AltiumCommentsTest, ChainsOfSetsLateOwnersCyclesAndCopiesAlike) {
  std::mt19937 random(57);
  for (const Shape shape : {Shape::Sets, Shape::Late, Shape::Cycle, Shape::Nest}) {
    for (int sheet = 0; sheet < 200; ++sheet) {
      SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(shape) << ", sheet " << sheet);
      ExpectSameAsModel({ShapeSheet(random, shape)});
    }
  }
}

TEST_F(AltiumCommentsTest, ChainsOverManyOwnersAlike) {
  std::mt19937 random(52);
  for (int sheet = 0; sheet < 300; ++sheet) {
    SCOPED_TRACE(sheet);
    ExpectSameAsModel({ChainSheet(random, 20 + static_cast<int>(random() % 200))});
  }
}

TEST_F(AltiumCommentsTest, ChainsSpreadOverOwnOwnersAndStaggeredOverTwoAlike) {
  std::mt19937 random(61);
  for (const bool stagger : {false, true}) {
    for (int sheet = 0; sheet < 300; ++sheet) {
      SCOPED_TRACE(testing::Message() << (stagger ? "stagger" : "spread") << ", sheet " << sheet);
      ExpectSameAsModel({TwoOwnerChainSheet(random, stagger)});
    }
  }
}

TEST_F(AltiumCommentsTest, LongNamesStepsAndTextsAlike) {
  std::mt19937 random(64);
  for (int sheet = 0; sheet < 300; ++sheet) {
    SCOPED_TRACE(sheet);
    ExpectSameAsModel({LongTextSheet(random, 5 + static_cast<int>(random() % 40))});
  }
}

TEST_F(AltiumCommentsTest, OwnersTakingTurnsAlike) {
  std::mt19937 random(65);
  for (const int owners : {2, 3, 5, 7}) {
    for (int sheet = 0; sheet < 300; ++sheet) {
      SCOPED_TRACE(testing::Message() << owners << " owners, sheet " << sheet);
      ExpectSameAsModel({TurnsSheet(random, owners)});
    }
  }
}

// Owners taking turns along one chain, in any number, and parts with up to
// four owners of their own along it, read with the reader's own allowance:
// every part as the model gives it, none left at "=P0".
TEST_F(AltiumCommentsTest, OwnersInTurnAndOwnersOfAPartsOwnAlikeWithinTheSheetsSteps) {
  constexpr size_t kSize = 32 << 10;
  for (int owners = 2; owners <= 128; ++owners) {
    SCOPED_TRACE(testing::Message() << owners << " owners in turn");
    ExpectSameAsModel({AltiumTurnsSheetOfSize(owners, kSize)});
  }
  // Past a dozen owners in turn each fires only a few times along the
  // chain.
  std::vector<int> in_turn;
  for (int owners = 2; owners <= 12; ++owners) in_turn.push_back(owners);
  in_turn.insert(in_turn.end(), {16, 26, 48, 100});
  for (const int owners : in_turn) {
    for (int own = 1; own <= 4; ++own) {
      // Own links spread evenly over the chain, side by side, and a few
      // links apart.
      for (const long spacing : {0L, 1L, 5L}) {
        SCOPED_TRACE(testing::Message() << owners << " owners in turn, " << own << " of a part's own, " << spacing
                                        << " links apart");
        ExpectSameAsModel({AltiumTurnsSheetOfSize(owners, kSize, {own, spacing})});
      }
    }
  }
}
