// The steps an Altium sheet's "=Name" chains may take grow with the sheet:
// a sheet that would need more stops resolving, its parts not yet resolved
// keep the text of their last comment, and one log line names the first of
// them and how many there are. The bound is lowered here so that a small
// sheet meets it.
#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "altium_owner_sets_sheet.h"
#include "altium_turns_sheet.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/scan_schad/altium_value_comments.h"
#include "test_support.h"

namespace {

class AltiumValueCommentsTest : public BoardTest {
 protected:
  // Parts R0, R1, ... under owner 1 and each under an owner of its own;
  // owner 1's chain "=P0" -> "=P1" -> ... -> "10k" of `links` links, each
  // own owner holding one link of it just before owner 1's, spread along
  // the chain; a last "=P0" starts the chain for every part.
  // `steps` limits the sheet's steps; without it the sheet has the
  // fewest any sheet may take.
  void ResolveSpreadChain(size_t parts, size_t links, std::optional<size_t> steps = std::nullopt) {
    components_.assign(parts, T_Component());
    ValueComments comments(0);
    if (steps) comments.LimitSteps(*steps);
    size_t line = 1;  // as the records would stand on a sheet
    for (size_t part = 0; part < parts; ++part) {
      components_[part].Designator = "R" + std::to_string(part);
      comments.AddPart(1, part, &components_[part]);
      comments.AddPart(100 + part, part, &components_[part]);
    }
    size_t next_part = 0;
    for (size_t i = 0; i < links; ++i) {
      const std::string link = "P" + std::to_string(i);
      const std::string next = i + 1 < links ? "=P" + std::to_string(i + 1) : "10k";
      if (next_part < parts && next_part * links <= i * parts) {
        comments.AddParameter(100 + next_part, link, next, ++line);
        comments.AddComment(100 + next_part++, "=" + link, ++line);
      }
      comments.AddComment(1, "=" + link, ++line);
      comments.AddParameter(1, link, next, ++line);
    }
    comments.AddComment(1, "=P0", ++line);
    comments.Resolve();
    comments.SayLimit();
  }

  // Parts R0, R1, ... each under owners 1 and 2 and an owner of its own;
  // a chain "=P0" -> "=P1" -> ... -> "10k" of `links` links of owners 1
  // and 2 in turn, each own owner holding one link of it just before the
  // chain's, spread along the chain; a last "=P0" starts it.
  void ResolveTurnsChain(size_t parts, size_t links) {
    components_.assign(parts, T_Component());
    ValueComments comments(0);
    size_t line = 1;
    for (size_t part = 0; part < parts; ++part) {
      components_[part].Designator = "R" + std::to_string(part);
      for (const size_t owner : {size_t{1}, size_t{2}, 100 + part}) comments.AddPart(owner, part, &components_[part]);
    }
    size_t next_part = 0;
    for (size_t i = 0; i < links; ++i) {
      const std::string link = "P" + std::to_string(i);
      const std::string next = i + 1 < links ? "=P" + std::to_string(i + 1) : "10k";
      if (next_part < parts && next_part * links <= i * parts) {
        comments.AddComment(100 + next_part, "=" + link, ++line);
        comments.AddParameter(100 + next_part++, link, next, ++line);
      }
      comments.AddComment(1 + i % 2, "=" + link, ++line);
      comments.AddParameter(1 + i % 2, link, next, ++line);
    }
    comments.AddComment(1, "=P0", ++line);
    comments.Resolve();
    comments.SayLimit();
  }

  size_t Count(const std::string& comment) const {
    return static_cast<size_t>(std::count_if(components_.begin(), components_.end(),
                                             [&](const T_Component& c) { return c.Comment == comment; }));
  }

  std::vector<std::string> LimitLines() const {
    std::vector<std::string> found;
    for (const std::string& line : LogLines())
      if (line.find("comments need more than") != std::string::npos) found.push_back(line);
    return found;
  }

  std::vector<T_Component> components_;
};

TEST_F(AltiumValueCommentsTest, SheetWithinItsStepsResolvesEveryPart) {
  ResolveSpreadChain(300, 700);
  EXPECT_EQ(Count("10k"), 300u);
  EXPECT_TRUE(LimitLines().empty());
}

// Where owners 1 and 2 take turns, their walk is shared by every part.
TEST_F(AltiumValueCommentsTest, OwnersTakingTurnsShareTheirWalk) {
  ResolveTurnsChain(600, 1800);
  EXPECT_EQ(Count("10k"), 600u);
  EXPECT_TRUE(LimitLines().empty());
}

// Owners taking turns along one chain in any number, and parts with owners
// of their own along it: their walk is shared by every part, each part
// paying only for its own owners' links.
TEST_F(AltiumValueCommentsTest, AnyNumberOfOwnersTakingTurnsShareTheirWalk) {
  struct Case {
    int owners;
    OwnLinks own;
  };
  const std::vector<Case> cases = {
      {2, {}},  {3, {}},  {4, {}},  {5, {}},   {7, {}},   {8, {}},   {19, {}},
      {23, {}}, {28, {}}, {32, {}}, {48, {}},  {64, {}},  {100, {}}, {128, {}},
      // Two to four owners of a part's own, spread evenly over the chain
      // (two: half a chain apart), side by side and nine links apart.
      {3, {2, 0}}, {7, {2, 0}}, {6, {3, 0}}, {5, {4, 0}}, {3, {2, 1}}, {7, {2, 9}},
  };
  for (const Case& c : cases) {
    for (const size_t size : {size_t{256} << 10, size_t{1} << 20}) {
      SCOPED_TRACE(testing::Message() << c.owners << " owners in turn, " << c.own.owners << " of a part's own "
                                      << c.own.spacing << " links apart, " << size << " bytes");
      ComponentList.clear();
      Form1->Memo1->Lines.Clear();
      ReadAltiumSchematic(AltiumTurnsSheetOfSize(c.owners, size, c.own));
      ASSERT_GT(ComponentList.size(), 20u);
      EXPECT_EQ(std::count_if(ComponentList.begin(), ComponentList.end(),
                              [](const T_Component& c) { return c.Comment == "10k"; }),
                static_cast<long>(ComponentList.size()));
      EXPECT_TRUE(LimitLines().empty());
    }
  }
}

// A part on each link of the chain, named under that link's owner and an
// owner of its own: its walk is that owner's alone, and the other parts'
// walk stays shared.
TEST_F(AltiumValueCommentsTest, PartsOnTheChainLeaveTheOtherPartsTheirSharedWalk) {
  struct Case {
    int owners;
    size_t size;
  };
  for (const Case& c : {Case{3, size_t{256} << 10}, Case{3, size_t{1} << 20}, Case{7, size_t{1} << 20}}) {
    SCOPED_TRACE(testing::Message() << c.owners << " owners in turn, " << c.size << " bytes");
    ComponentList.clear();
    Form1->Memo1->Lines.Clear();
    ReadAltiumSchematic(AltiumTurnsSheetWithLinkPartsOfSize(c.owners, c.size));
    const auto links = static_cast<long>(std::count_if(ComponentList.begin(), ComponentList.end(),
                                                       [](const T_Component& c) { return c.Designator[0] == 'D'; }));
    ASSERT_GT(links, 200);
    size_t wrong = 0;
    for (const T_Component& part : ComponentList) {
      const long link = part.Designator[0] == 'D' ? std::stol(part.Designator.substr(1)) : links;
      wrong += part.Comment != (link + 1 < links ? Format("=P%ld", link + 1) : std::string("10k"));
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_TRUE(LimitLines().empty());
  }
}

// A turns sheet of no owner of a part's own names each part under the
// owners in turn alone: it is the sheet of one own owner a part without
// the records of those own owners (1000 and up), and every part reads
// "10k".
TEST_F(AltiumValueCommentsTest, TurnsSheetWithoutOwnOwnersHasTheTurnsAlone) {
  struct Case {
    int owners;
    int parts;
  };
  for (const Case& c : {Case{2, 1}, Case{3, 9}, Case{7, 40}, Case{32, 120}}) {
    SCOPED_TRACE(testing::Message() << c.owners << " owners in turn, " << c.parts << " parts");
    const std::string sheet = AltiumTurnsSheet(c.owners, c.parts, {0});
    const std::string with_own = AltiumTurnsSheet(c.owners, c.parts, {1});
    std::string without_own;
    for (size_t start = 0; start < with_own.size();) {
      const size_t end = with_own.find("\r\n", start) + 2;
      const std::string line = with_own.substr(start, end - start);
      const size_t owner = line.find("|OWNERINDEX=");
      if (owner == std::string::npos || std::stoi(line.substr(owner + 12)) < 1000) without_own += line;
      start = end;
    }
    EXPECT_EQ(sheet, without_own);
    ComponentList.clear();
    Form1->Memo1->Lines.Clear();
    ReadAltiumSchematic(sheet);
    ASSERT_EQ(ComponentList.size(), static_cast<size_t>(c.parts));
    for (const T_Component& part : ComponentList) EXPECT_EQ(part.Comment, "10k") << part.Designator;
    EXPECT_TRUE(LimitLines().empty());
  }
}

// The parts resolved before the steps ran out keep their "10k"; from the
// first part that was not, every part keeps "=P0", the last comment that
// reached it, and the log line names that part and counts them.
TEST_F(AltiumValueCommentsTest, SheetPastItsStepsKeepsTheLastCommentsAndSaysSo) {
  struct Case {
    size_t steps;
    bool some_resolved;
  };
  for (const Case& c : {Case{0, false}, Case{5000, true}}) {
    SCOPED_TRACE(c.steps);
    Form1->Memo1->Lines.Clear();
    ResolveSpreadChain(300, 700, c.steps);
    const size_t kept = Count("=P0");
    EXPECT_EQ(Count("10k") + kept, 300u);
    EXPECT_EQ(Count("10k") > 0, c.some_resolved);
    ASSERT_GT(kept, 0u);
    const auto first_kept = std::find_if(components_.begin(), components_.end(),
                                         [](const T_Component& part) { return part.Comment == "=P0"; });
    EXPECT_TRUE(std::all_of(first_kept, components_.end(),
                            [](const T_Component& part) { return part.Comment == "=P0"; }));
    EXPECT_THAT(LimitLines(), testing::ElementsAre(Format(
                                  "Altium sheet: its \"=Name\" comments need more than %zu steps to resolve; %zu "
                                  "parts keep the text of their last comment, the first %s",
                                  c.steps, kept, first_kept->Designator.c_str())));
  }
}

// Sheets past the reader's own steps, each part walking the long chain of
// its set of shared owners: how many parts keep their last comment, and the
// steps the log line names, pin what a step costs (a node made, a set
// widened by an owner, the steps per kilobyte and the fewest a sheet may
// take, a search over a long list) and how the two walks of a part take
// turns. The parts kept grow when steps cost more or the shared walk takes
// fewer of them, and shrink when they cost less.
TEST_F(AltiumValueCommentsTest, SheetsPastTheirStepsKeepAsManyPartsAsTheStepsAllow) {
  // Parameters of an owner without parts: bytes the allowance counts, that
  // walk nothing.
  const auto padded = [](std::string sheet, int records) {
    for (int i = 0; i < records; ++i) sheet += Format("|RECORD=41|OWNERINDEX=9999|NAME=X%d|TEXT=1\r\n", i);
    return sheet;
  };
  struct Case {
    const char* name;
    std::string sheet;
    size_t steps;
    size_t kept;
    const char* first_kept;
  };
  const OwnerSetsShape eight_of_sixteen{.owners = 16, .set = 8, .holders = 1, .names = 2, .parts_share = 0.3};
  const Case cases[] = {
      {"8 of 16 owners, 256 KB: the fewest steps", AltiumOwnerSetsSheet(eight_of_sixteen, size_t{256} << 10), 1000000,
       75, "R97"},
      {"6 of 12 owners, most joining partway, over one name, 256 KB: the fewest steps",
       AltiumOwnerSetsSheet({.owners = 12, .set = 6, .holders = 1, .names = 1, .joining = true, .parts_share = 0.5},
                            size_t{256} << 10),
       1000000, 222, "R144"},
      {"4 of 8 owners, two parts to a set, most joining partway, 512 KB: the fewest steps",
       AltiumOwnerSetsSheet({.owners = 8, .set = 4, .holders = 2, .names = 2, .joining = true}, size_t{512} << 10),
       1000000, 32, "R72"},
      {"8 of 16 owners, 256 KB, and 30,000 parameters (1.6 MB): 1,000 steps per kilobyte",
       padded(AltiumOwnerSetsSheet(eight_of_sixteen, size_t{256} << 10), 30000), 1621492, 13, "R159"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComponentList.clear();
    Form1->Memo1->Lines.Clear();
    ReadAltiumSchematic(c.sheet);
    EXPECT_THAT(LimitLines(), testing::ElementsAre(Format(
                                  "Altium sheet: its \"=Name\" comments need more than %zu steps to resolve; %zu "
                                  "parts keep the text of their last comment, the first %s",
                                  c.steps, c.kept, c.first_kept)));
  }
}

// A sheet's steps come from its bytes, not its records: a short line that
// is both a comment of owner 0 and its parameter, two records, gives the
// sheet no more steps than a line of the same length that is no record.
TEST_F(AltiumValueCommentsTest, ShortLinesOfTwoRecordsGiveNoMoreStepsThanTheirBytes) {
  const std::string sheet =
      AltiumOwnerSetsSheet({.owners = 16, .set = 8, .holders = 1, .names = 2, .parts_share = 0.3}, size_t{256} << 10) +
      "|RECORD=34|NAME=Designator|TEXT=P0\r\n";
  constexpr size_t kSize = 1200000;
  const std::string record = "|RECORD=41|NAME=Comment|TEXT=x\r\n";
  const std::string no_record = std::string(record.size() - 2, 'x') + "\r\n";
  std::vector<std::string> lines;
  for (const std::string& padding : {record, no_record}) {
    SCOPED_TRACE(padding);
    std::string padded = sheet;
    while (padded.size() + padding.size() <= kSize) padded += padding;
    padded += std::string(kSize - padded.size(), 'x');
    ComponentList.clear();
    Form1->Memo1->Lines.Clear();
    ReadAltiumSchematic(padded);
    ASSERT_EQ(LimitLines().size(), 1u);
    lines.push_back(LimitLines().front());
  }
  EXPECT_EQ(lines[0], lines[1]);
  EXPECT_THAT(lines[0], testing::HasSubstr("need more than 1171875 steps"));
}

}  // namespace
