// The KE750, KE710, KE730, KE740, KP620 and Zevatech 570 writers on boards
// no real design gives. Each run must end (under the sanitizers) with the
// format's file length and only progress and warning lines.
#include <gmock/gmock.h>

#include <functional>
#include <set>

#include "juki_test_support.h"
#include "machines/juki/juki_writers.h"
#include "machines/zevatech/zevatech_570_writer.h"

namespace {

struct Writer {
  const char* name;
  std::function<void()> write;
  size_t fixed, per_placement, per_feeder;
};

const Writer kWriters[] = {
    {"KE750", [] { WriteJukiKE750(nullptr, "750"); }, 95076, 24 + 12, 216},
    {"KE710", [] { WriteJukiKE710(nullptr, "710"); }, 34380, 24, 88},
    {"KE730", [] { WriteJukiKE730(nullptr, "730"); }, 14168, 24, 166},
    {"KE740", [] { WriteJukiKE740(nullptr); }, 14168, 24, 166},
    {"KP620", [] { WriteJukiKP620(nullptr); }, 17016, 22, 99},
    {"570", [] { WriteZevatech570(nullptr); }, 18874, 22, 101},
};

class KE700P5AExtremeTest : public JukiWriterTest {
 protected:
  std::string Write(const Writer& writer) {
    Form1->Memo1->Lines.Clear();
    writer.write();
    return Output("program.POS");
  }
  static size_t Length(const Writer& w, size_t placed, size_t feeders) {
    return w.fixed + w.per_placement * placed + w.per_feeder * feeders;
  }
  std::vector<std::string> Warnings() {
    std::vector<std::string> warnings;
    for (const auto& line : LogLines())
      if (line.rfind("warning: ", 0) == 0) warnings.push_back(line);
    return warnings;
  }
  // Lines that are neither progress, capacity nor warning lines, nor one of
  // the designators.
  std::vector<std::string> Unexpected(const std::set<std::string>& designators) {
    std::vector<std::string> unexpected;
    for (const auto& line : LogLines()) {
      bool known = designators.count(line) > 0;
      for (const char* start : {"Writing ", "generating ", "generated ", "Contact the author", "warning: "})
        known = known || line.rfind(start, 0) == 0;
      if (!known) unexpected.push_back(line);
    }
    return unexpected;
  }
};

TEST_F(KE700P5AExtremeTest, EmptyBoard) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    EXPECT_EQ(Write(w).size(), Length(w, 0, 0));
    EXPECT_TRUE(Unexpected({}).empty());
    EXPECT_TRUE(Warnings().empty());
  }
}

// 300-character names with blanks and tabs, NaN and 1e12 mm, a feeder
// without components, feeder 300 beyond every slot byte, a panel of a
// million boards: one warning for each kind of trouble.
TEST_F(KE700P5AExtremeTest, HugeNamesWildNumbersAndAnEmptyFeeder) {
  AddExtremeBoard();
  const std::string tabbed = std::string(150, 'T') + "\t \t" + std::string(150, 'T');
  AddParts({{tabbed, tabbed, tabbed, 1e12f, -1e12f, -1e12f, 300}});
  FeederList.back().Used = 300;
  const std::string removed = std::string(300, 'T');
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    const std::string program = Write(w);
    EXPECT_EQ(program.size(), Length(w, 3, 4));
    EXPECT_TRUE(Unexpected({ComponentList.front().Designator, "R2", removed}).empty())
        << testing::PrintToString(LogLines());
    const auto warnings = Warnings();
    EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("coordinate")));
    EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("too large for its")));
    EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("feeds no component")));
    EXPECT_EQ(warnings.size(), std::string(w.name) == "KE750" ? 4u : 3u) << testing::PrintToString(warnings);
  }
}

TEST_F(KE700P5AExtremeTest, HundredThousandComponents) {
  AddManyParts(100000, 2000);
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    EXPECT_EQ(Write(w).size(), Length(w, 100000, 2000));
    // The counts no longer fit their two-byte slots in the header.
    EXPECT_EQ(Warnings().size(), 1u);
  }
}

}  // namespace
