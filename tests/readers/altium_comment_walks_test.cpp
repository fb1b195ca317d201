// The Altium sheet reader's "=Name" chains on sheets drawn at random from
// their structure, not from shapes chosen beforehand: owners taking turns
// in any order and at any rate, parts named under random sets of them
// (some only partway along the chain, some twice under one owner), crowds
// of parts under one set, owners of a part's own with links of their own
// (some right after the chain's), parts named on the chain, cycles of
// names, names no owner has a parameter for, and chains of any length
// against the sheet. Every part must read what the model gives, and a
// sheet whose walks alone take at most half its steps must resolve every
// part.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "altium_comments_model.h"
#include "altium_owner_sets_sheet.h"
#include "altium_turns_sheet.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/scan_schad/altium_value_comments.h"
#include "test_support.h"

namespace {

constexpr auto Record = AltiumRecordLine;

std::string Designator(int owner, const std::string& designator) {
  return Record("34", owner, "Designator", designator);
}

std::string Link(int owner, const std::string& name, const std::string& value) {
  return Record("41", owner, "Comment", "=" + name) + Record("41", owner, name, value);
}

// The sizes a random sheet is drawn with.
struct Scale {
  int most_owners;
  int most_parts;
  int most_links;
};

// One sheet of random structure.
class RandomSheet {
 public:
  RandomSheet(std::mt19937& random, const Scale& scale) : random_(random), scale_(scale) {}

  std::string Draw() {
    // A crowd: a few owners that every part sees, and more parts, each
    // starting from a text of its own and leaving the set's walks at its
    // own comments, so that their walks meet walks left unfinished.
    const bool crowd = Chance(3);
    const int owners = 1 + Below(crowd ? 3 : scale_.most_owners);
    const int parts = (crowd ? 3 : 1) + Below(scale_.most_parts);
    const int links = Below(scale_.most_links + 1);
    names_ = 1 + Below(Chance(2) ? 4 : 40);
    const int turn_kind = Below(4);
    const int name_kind = Below(3);
    std::vector<int> order(static_cast<size_t>(owners));
    for (int i = 0; i < owners; ++i) order[static_cast<size_t>(i)] = 1 + i;
    std::shuffle(order.begin(), order.end(), random_);
    const int burst = 1 + Below(6);

    // Each part under some of the owners from the start, the others
    // partway or never, now and then named again under one later on, and
    // up to three owners of its own, each with a few links at places of
    // their own, some right after a link of the chain and reading what it
    // left.
    std::vector<std::vector<std::string>> at_link(static_cast<size_t>(links) + 1);
    std::string sheet = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0\r\n";
    std::string last_comments;
    for (int part = 0; part < parts; ++part) {
      const std::string designator = "R" + std::to_string(part);
      const int share = crowd ? 3 : Below(4);  // how many of the owners it sees: none, some, most, all
      for (int owner = 1; owner <= owners; ++owner) {
        if (share == 0 || (share == 1 && !Chance(3)) || (share == 2 && Chance(4))) continue;
        if (Chance(crowd ? 8 : 4) && links > 0) {
          at_link[static_cast<size_t>(Below(links + 1))].push_back(Designator(owner, designator));
        } else {
          sheet += Designator(owner, designator);
        }
        if (Chance(6) && links > 0) at_link[static_cast<size_t>(Below(links + 1))].push_back(Designator(owner, designator));
      }
      for (int m = crowd ? 1 + Below(3) : Below(4); m > 0; --m) {
        const int own = 1000 + 10 * part + m;
        const std::string naming = Designator(own, designator);
        if (Chance(3) && links > 0) {
          at_link[static_cast<size_t>(Below(links + 1))].push_back(naming);
        } else {
          sheet += naming;
        }
        if (crowd && m == 1) last_comments += Record("41", own, "Comment", "=" + Name());
        for (int k = Below(4); k > 0; --k) {
          if (Chance(2) && links > 0) {
            const int after = Below(links);
            at_link[static_cast<size_t>(after + 1)].push_back(Link(own, NameOf(after + 1), Value(Below(names_), links)));
          } else {
            at_link[static_cast<size_t>(Below(links + 1))].push_back(OwnLink(own, links));
          }
        }
      }
    }
    // Parts named on the chain: under the owner of a link and an owner of
    // their own whose one comment, after the chain, names no parameter of
    // it.
    for (int extra = Chance(2) ? Below(6) : 0; extra > 0; --extra) {
      const std::string designator = "D" + std::to_string(extra);
      const int own = 5000 + extra;
      at_link[static_cast<size_t>(Below(links + 1))].push_back(Designator(1 + Below(owners), designator) +
                                                                 Designator(own, designator));
      last_comments += Record("41", own, "Comment", "=" + Name());
    }
    for (int i = 0; i < links; ++i) {
      for (const std::string& records : at_link[static_cast<size_t>(i)]) sheet += records;
      int owner = 0;
      switch (turn_kind) {
        case 0: owner = order[static_cast<size_t>(i % owners)]; break;
        case 1: owner = 1 + Below(owners); break;
        case 2: owner = order[static_cast<size_t>(i / burst % owners)]; break;
        default: owner = order[static_cast<size_t>((i * 7 + i / owners) % owners)]; break;
      }
      const std::string name = name_kind == 0 ? NameOf(i) : Name();
      const std::string value = name_kind == 0 ? Value(i + 1, links) : Value(Below(names_), links);
      if (Chance(8)) {
        sheet += Record("41", owner, "Comment", "=" + name);  // a name the owner has no parameter for
      } else if (Chance(6)) {
        sheet += Record("41", owner, name, value) + Record("41", owner, "Comment", "=" + name);
      } else {
        sheet += Link(owner, name, value);
      }
    }
    for (const std::string& records : at_link[static_cast<size_t>(links)]) sheet += records;
    for (int i = 1 + Below(3); i > 0; --i) sheet += Record("41", 1 + Below(owners), "Comment", "=" + NameOf(0));
    return sheet + last_comments;
  }

 private:
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(random_() % static_cast<unsigned>(n)); }
  bool Chance(int one_in) { return Below(one_in) == 0; }
  std::string NameOf(int i) { return "P" + std::to_string(i % names_); }
  std::string Name() { return NameOf(Below(names_)); }
  // The value of a link: the name of the next, or now and then an end.
  std::string Value(int next, int links) {
    if (next >= links || Chance(12)) return "v" + std::to_string(Below(3));
    return "=" + NameOf(next);
  }
  std::string OwnLink(int own, int links) {
    const std::string name = Name();
    return Link(own, name, Value(Below(names_), links));
  }

  std::mt19937& random_;
  Scale scale_;
  int names_ = 1;
};

class AltiumCommentWalksTest : public BoardTest {
 protected:
  // The sheet through the reader and through the model: every part alike,
  // and the reader's steps enough for every part.
  void ExpectResolvedAsModel(const std::string& sheet) {
    ComponentList.clear();
    Form1->Memo1->Lines.Clear();
    ReadAltiumSchematic(sheet);
    ModelOfComments model;
    model.ReadSheet(sheet);
    std::vector<std::pair<std::string, std::string>> read;
    for (const T_Component& c : ComponentList) read.emplace_back(c.Designator, c.Comment);
    EXPECT_EQ(read, model.Comments());
    EXPECT_THAT(LogLines(), testing::Not(testing::Contains(testing::HasSubstr("need more than"))));
  }

  // Each part walked spent at most twice what walking it alone spends, as
  // the resolver counts it; no step cost more than its bound or less than
  // the work it did; the shared walk never counted the walk alone sure to
  // spend more than it spends to the same comment of the chain, and
  // counted exactly that where it found each comment one by one.
  static void ExpectWithinGuarantees(const ValueComments::StepAudit& audit) {
    EXPECT_EQ(audit.over_bound, 0u) << "of " << audit.steps << " steps";
    EXPECT_EQ(audit.under_work, 0u) << "of " << audit.steps << " steps";
    EXPECT_EQ(audit.over_sure, 0u) << "of " << audit.steps << " steps";
    EXPECT_EQ(audit.inexact_sure, 0u) << "of " << audit.steps << " steps";
    for (size_t i = 0; i < audit.parts.size(); ++i)
      EXPECT_LE(audit.parts[i].spent, 2 * audit.parts[i].alone) << "part walked " << i;
  }

  // The sheet's records through the resolver alone: first with steps
  // enough for any sheet, where what it counts each part's walk alone to
  // spend must be what the model counts; then with twice what the walks
  // alone spend, where every part must read as the model gives it; with
  // `fewer`, again with a third of those, where a part that does not read
  // the model's text must read its last comment's. Every run within the
  // guarantees. Gives the steps per kilobyte of the sheet that twice the
  // walks alone take.
  size_t ExpectResolvedWithinTwiceTheWalksAlone(const std::string& sheet, bool fewer) {
    const std::vector<AltiumRecord> sheet_records = AltiumRecordsOf(sheet);
    ModelOfComments model;
    model.ReadRecords(sheet_records);
    std::deque<T_Component> parts;
    ValueComments::StepAudit audit;
    ResolveAltiumRecords(sheet_records, std::numeric_limits<size_t>::max(), parts, &audit);
    ExpectWithinGuarantees(audit);
    std::vector<std::pair<size_t, size_t>> walks_alone;
    for (const ValueComments::PartSteps& part : audit.parts) walks_alone.emplace_back(part.part, part.alone);
    EXPECT_EQ(walks_alone, model.WalksAlone()) << "each part walked, with the steps of its walk alone";
    size_t alone = 0;
    for (const auto& [part, steps] : model.WalksAlone()) alone += steps;
    for (const bool floor : {true, false}) {
      if (!floor && !fewer) continue;
      const size_t steps = floor ? 2 * alone : 2 * alone / 3;
      parts.clear();
      audit = ValueComments::StepAudit();
      ResolveAltiumRecords(sheet_records, steps, parts, &audit);
      ExpectWithinGuarantees(audit);
      EXPECT_EQ(parts.size(), model.Comments().size());
      for (size_t i = 0; i < std::min(parts.size(), model.Comments().size()); ++i) {
        const std::string& expected = model.Comments()[i].second;
        if (floor) {
          EXPECT_EQ(parts[i].Comment, expected) << parts[i].Designator << " with " << steps << " steps";
        } else if (parts[i].Comment != expected) {
          EXPECT_EQ(parts[i].Comment, model.LastComments()[i].second) << parts[i].Designator;
        }
      }
    }
    return 2 * alone * 1024 / std::max<size_t>(1, sheet.size());
  }
};

// Each part's walk alone counted by the resolver as the model counts it;
// every part as the model gives it with twice the steps its walks alone
// spend; with a third of them, a part that
// does not read the model's text keeps its last comment, and never reads
// another; each part within twice its walk alone, each step within its
// bound and charged for its work, and what the walk alone is counted sure
// to spend within what it spends.
TEST_F(AltiumCommentWalksTest, RandomSheetsResolveAsTheModelWithinTwiceTheirWalksAlone) {
  std::mt19937 random(73);
  const Scale scales[] = {{4, 3, 12}, {10, 6, 50}, {20, 8, 120}, {20, 8, 300}};
  for (int sheet_number = 0; sheet_number < 2000; ++sheet_number) {
    const std::string sheet = RandomSheet(random, scales[sheet_number % 4]).Draw();
    SCOPED_TRACE(testing::Message() << "sheet " << sheet_number);
    ExpectResolvedWithinTwiceTheWalksAlone(sheet, true);
    if (sheet_number % 20 == 0) ExpectResolvedAsModel(sheet);
  }
}

// The same by hand, on more and larger sheets (up to 20 owners, 8 parts
// and 300 links, some 30 KB), each also read with the reader's own steps:
// QUORVANTEL_RANDOM_SHEETS sets how many (default 20,000).
TEST_F(AltiumCommentWalksTest, DISABLED_ManyLargerRandomSheetsResolveAsTheModel) {
  const char* count = std::getenv("QUORVANTEL_RANDOM_SHEETS");
  const int sheets = count ? std::atoi(count) : 20000;
  std::mt19937 random(7300);
  const Scale scales[] = {{12, 6, 100}, {20, 8, 300}};
  size_t most_steps = 0;
  for (int sheet_number = 0; sheet_number < sheets; ++sheet_number) {
    const std::string sheet = RandomSheet(random, scales[sheet_number % 2]).Draw();
    SCOPED_TRACE(testing::Message() << "sheet " << sheet_number);
    most_steps = std::max(most_steps, ExpectResolvedWithinTwiceTheWalksAlone(sheet, false));
    ExpectResolvedAsModel(sheet);
  }
  std::printf("%d sheets; the most steps per kilobyte twice the walks alone take: %zu\n", sheets, most_steps);
}

// A part whose walk comes to a node of an unfinished walk that goes on
// along a third one, itself unfinished: the walks finish in order, from
// the one that leads them back, and every part ends where its way does.
TEST_F(AltiumCommentWalksTest, WalksThatComeToUnfinishedWalksFinishInOrder) {
  ExpectResolvedAsModel(
      "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0\r\n"
      "|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=R0\r\n"
      "|RECORD=34|OWNERINDEX=2|NAME=Designator|TEXT=R0\r\n"
      "|RECORD=34|OWNERINDEX=3|NAME=Designator|TEXT=R0\r\n"
      "|RECORD=34|OWNERINDEX=1002|NAME=Designator|TEXT=R0\r\n"
      "|RECORD=34|OWNERINDEX=2|NAME=Designator|TEXT=R4\r\n"
      "|RECORD=34|OWNERINDEX=3|NAME=Designator|TEXT=R4\r\n"
      "|RECORD=34|OWNERINDEX=1042|NAME=Designator|TEXT=R4\r\n"
      "|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=R5\r\n"
      "|RECORD=34|OWNERINDEX=2|NAME=Designator|TEXT=R5\r\n"
      "|RECORD=34|OWNERINDEX=3|NAME=Designator|TEXT=R5\r\n"
      "|RECORD=34|OWNERINDEX=4|NAME=Designator|TEXT=R5\r\n"
      "|RECORD=41|OWNERINDEX=3|NAME=P0|TEXT==P0\r\n"
      "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==P1\r\n"
      "|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=R4\r\n"
      "|RECORD=41|OWNERINDEX=2|NAME=P0|TEXT==P1\r\n"
      "|RECORD=41|OWNERINDEX=2|NAME=Comment|TEXT==P0\r\n"
      "|RECORD=41|OWNERINDEX=4|NAME=Comment|TEXT==P0\r\n"
      "|RECORD=41|OWNERINDEX=4|NAME=P0|TEXT==P0\r\n"
      "|RECORD=34|OWNERINDEX=4|NAME=Designator|TEXT=R4\r\n"
      "|RECORD=41|OWNERINDEX=2|NAME=Comment|TEXT==P1\r\n"
      "|RECORD=41|OWNERINDEX=2|NAME=P1|TEXT==P1\r\n"
      "|RECORD=41|OWNERINDEX=4|NAME=Comment|TEXT==P1\r\n"
      "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==P0\r\n"
      "|RECORD=34|OWNERINDEX=4|NAME=Designator|TEXT=R0\r\n"
      "|RECORD=41|OWNERINDEX=4|NAME=Comment|TEXT==P1\r\n"
      "|RECORD=41|OWNERINDEX=1|NAME=P0|TEXT==P1\r\n"
      "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==P0\r\n"
      "|RECORD=41|OWNERINDEX=1042|NAME=Comment|TEXT==P0\r\n"
      "|RECORD=41|OWNERINDEX=1042|NAME=P0|TEXT==P0\r\n"
      "|RECORD=41|OWNERINDEX=4|NAME=Comment|TEXT==P1\r\n"
      "|RECORD=41|OWNERINDEX=4|NAME=P1|TEXT==P0\r\n"
      "|RECORD=41|OWNERINDEX=1002|NAME=P1|TEXT==P1\r\n"
      "|RECORD=41|OWNERINDEX=1002|NAME=Comment|TEXT==P1\r\n"
      "|RECORD=41|OWNERINDEX=3|NAME=Comment|TEXT==P0\r\n"
      "|RECORD=41|OWNERINDEX=2|NAME=Comment|TEXT==P0\r\n");
}

// A name whose parameter gives the name itself fires again at each later
// comment of it: the walk two parts share, along eight owners' comments of
// the name, goes on from one such comment to the next, never to the same
// one, and on to the end of the chain.
TEST_F(AltiumCommentWalksTest, NameThatGivesItselfFiresAtEachLaterComment) {
  std::string sheet = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0\r\n";
  for (const char* part : {"R0", "R1"})
    for (int owner = 1; owner <= 8; ++owner) sheet += Designator(owner, part);
  for (int owner = 1; owner <= 7; ++owner) sheet += Record("41", owner, "A", "=A");
  sheet += Record("41", 8, "A", "=B") + Record("41", 8, "B", "10k");
  for (int i = 0; i < 40; ++i) sheet += Record("41", 1 + i % 7, "Comment", "=A");
  sheet += Record("41", 8, "Comment", "=A") + Record("41", 8, "Comment", "=B") + Record("41", 1, "Comment", "=A");
  ExpectResolvedAsModel(sheet);
  ASSERT_EQ(ComponentList.size(), 2u);
  for (const T_Component& part : ComponentList) EXPECT_EQ(part.Comment, "10k") << part.Designator;
}

// Small sheets whose parts each walk the long chain of a set of owners
// shared with other parts, along links over a cycle of two names, half the
// sheet's bytes the parts': the fewest steps any sheet may take resolve
// every part, where 32 steps per record would leave some their last
// comment.
TEST_F(AltiumCommentWalksTest, SmallSheetsOfSharedOwnerSetsResolveEveryPart) {
  struct Case {
    int owners;
    int set;
    int holders;
    bool joining;
    double parts_share;
    size_t kilobytes;
  };
  const Case cases[] = {
      {8, 4, 1, false, 0.5, 15},  {8, 4, 1, false, 0.5, 23},  {8, 4, 1, false, 0.5, 31},
      {8, 4, 1, false, 0.7, 15},  {8, 4, 2, false, 0.5, 31},  {8, 4, 2, false, 0.7, 31},
      {16, 8, 1, false, 0.5, 23}, {16, 8, 1, false, 0.5, 31}, {8, 4, 1, true, 0.5, 31},
      {8, 4, 2, true, 0.5, 31},   {16, 8, 1, true, 0.5, 31},  {16, 8, 2, true, 0.5, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.set << " of " << c.owners << " owners, " << c.holders << " parts to a set"
                                    << (c.joining ? ", most joining partway, " : ", ")
                                    << static_cast<int>(c.parts_share * 100 + 0.5) << "% of the bytes the parts', "
                                    << c.kilobytes << " KB");
    const OwnerSetsShape shape{.owners = c.owners,
                               .set = c.set,
                               .holders = c.holders,
                               .names = 2,
                               .joining = c.joining,
                               .parts_share = c.parts_share};
    ExpectResolvedAsModel(AltiumOwnerSetsSheet(shape, c.kilobytes << 10));
  }
}

// Shapes beside the owners-in-turn sheets of the other tests, each read
// with the reader's own steps: every part as the model gives it.
TEST_F(AltiumCommentWalksTest, OwnersInTurnAlongChainsOfTheirOwnResolve) {
  // Parts named under every one of `owners` owners, along a chain of
  // `links` links of those owners in turn, started by a last "=P0".
  auto turns = [](int owners, int parts, int links) {
    std::string sheet = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0\r\n";
    for (int part = 0; part < parts; ++part)
      for (int owner = 1; owner <= owners; ++owner) sheet += Designator(owner, "R" + std::to_string(part));
    for (int i = 0; i < links; ++i)
      sheet += Link(1 + i % owners, "P" + std::to_string(i), i + 1 < links ? "=P" + std::to_string(i + 1) : "10k");
    return sheet + Record("41", 1, "Comment", "=P0");
  };
  struct Case {
    int owners;
    int parts;
    int links;
  };
  const Case cases[] = {{63, 1, 64}, {64, 1, 64}, {100, 2, 149}, {128, 2, 149},
                        {200, 2, 149}, {300, 2, 149}, {500, 2, 149}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.owners << " owners in turn, " << c.parts << " parts, " << c.links << " links");
    ExpectResolvedAsModel(turns(c.owners, c.parts, c.links));
  }
}

}  // namespace
