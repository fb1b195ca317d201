// How the Protel reader cuts a file into lines and fields.
#include <gtest/gtest.h>

#include "app/form1.h"
#include "protel_test_support.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "readers/scan_pcb/record_fields.h"
#include "test_support.h"

namespace {

class ProtelFrameTest : public BoardTest {};

TEST_F(ProtelFrameTest, CountsLinesWithAndWithoutFinalLineFeed) {
  struct Case {
    const char* bytes;
    int lines;
  } cases[] = {
      {"|RECORD=A|X=1\n|RECORD=B|X=2\n|RECORD=C|X=3", 3},
      {"|RECORD=A|X=1\n|RECORD=B|X=2\n|RECORD=C|X=3\n", 3},
      {"|RECORD=A|X=1\r\n|RECORD=B|X=2\r\n|RECORD=C|X=3\r\n", 3},
      {"", 1},
      {"\n", 1},
      {"|RECORD=Via|X=1\n\n|RECORD=Net|NAME=GND", 3},
  };
  for (const Case& c : cases) {
    Form1->Memo1->Lines.Clear();
    ReadProtelPCB(c.bytes);
    EXPECT_TRUE(HasLine(LogLines(), "File has: " + std::to_string(c.lines) + " lines of code")) << c.bytes;
  }
}

TEST_F(ProtelFrameTest, LastLineWithoutLineFeedKeepsItsLastField) {
  // The last field used to be lost when the file ended without a line feed.
  ReadProtelPCB("|RECORD=Component|ID=1|LAYER=TOP\n|RECORD=Pad|COMPONENT=1|X=1000");
  ASSERT_EQ(PadList.size(), 1u);
  EXPECT_FLOAT_EQ(PadAt(0).X, 25.4f);
}

TEST_F(ProtelFrameTest, SkippedRecordEndsAtItsOwnLineEnd) {
  // A via whose RECORD field ended the line used to swallow the next line.
  for (const char* kind : {"Via", "Net", "Fill", "Rule"}) {
    ComponentList.clear();
    const std::string bytes = std::string("|X=1|RECORD=") + kind + "\n|RECORD=Component|ID=1|LAYER=TOP\n";
    ReadProtelPCB(bytes);
    EXPECT_EQ(ComponentList.size(), 1u) << kind;
  }
}

TEST_F(ProtelFrameTest, SkippedRecordsReachNoStepButOtherCasesDo) {
  ReadProtelPCB(ProtelLines({"|RECORD=Via|RECORD=Component|ID=1", "|RECORD=via|RECORD=Component|ID=2",
                             "|RECORD=Component|ID=3|RECORD=Fill"}));
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_EQ(ComponentAt(0).ID, 2);
}

TEST_F(ProtelFrameTest, LineEndingAfterBarKeepsLastValue) {
  // A trailing "|" used to blank the value of the line's last key.
  ReadProtelPCB("|RECORD=Component|ID=1|LAYER=TOP|PATTERN=0805|\n");
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_EQ(ComponentAt(0).Pattern, "0805");
}

TEST_F(ProtelFrameTest, CutsFields) {
  struct Case {
    const char* line;
    const char* key;
    bool present;
    const char* value;
  } cases[] = {
      {"|A=1|A=2", "A", true, "2"},          // the last occurrence wins
      {"|A=|B=1", "A", false, ""},           // empty value before a bar: left out
      {"|B=1|A=", "A", true, ""},            // empty value at the line end: kept
      {"|TEXT=a=b|B=1", "TEXT", true, "a=b"},  // the key ends at the first "="
      {"|NOEQUALS|B=1", "NOEQUALS", false, ""},
      {"||B=1||", "B", true, "1"},
      {"lead=1|B=2", "lead", true, "1"},
  };
  RecordFields fields;
  for (const Case& c : cases) {
    EXPECT_TRUE(CutRecordFields(c.line, fields)) << c.line;
    EXPECT_EQ(fields.Has(c.key), c.present) << c.line;
    EXPECT_EQ(fields.Get(c.key), c.value) << c.line;
  }
}

// A CR inside a line ends it, so a CR alone between two records keeps them
// two, each with its own values.
TEST_F(ProtelFrameTest, ACarriageReturnAloneEndsARecord) {
  StartReadOutcome();
  ReadProtelPCB("|RECORD=Component|ID=1|LAYER=TOP|PATTERN=0805\r|RECORD=Component|ID=2|LAYER=BOTTOM|PATTERN=0603\r\r\n"
                "|RECORD=Component|ID=3|LAYER=TOP|PATTERN=1206\r");
  ASSERT_EQ(ComponentList.size(), 3u);
  EXPECT_EQ(ComponentAt(0).Pattern, "0805");
  EXPECT_EQ(ComponentAt(1).Layer, "BOTTOM");
  EXPECT_EQ(ComponentAt(1).Pattern, "0603");
  EXPECT_EQ(ComponentAt(2).Pattern, "1206");
  EXPECT_FALSE(ReadFailed());  // the last record has its line end
}

TEST_F(ProtelFrameTest, EmptiesTheListsOfTheBoardReadBefore) {
  ComponentList.emplace_back();
  CornerList.emplace_back();
  FeederList.emplace_back();
  TrackList.emplace_back();
  PadList.emplace_back();
  ArcList.emplace_back();
  BoardInfo.Version = "5.00TRUE";
  BoardInfo.OriginX = 3;
  FirstFiducialPending = false;
  PanelSettings.BoardSizeX = 9;
  ReadProtelPCB("|RECORD=Board|VERSION=4.00\n");
  EXPECT_TRUE(ComponentList.empty() && CornerList.empty() && FeederList.empty() && TrackList.empty() &&
              PadList.empty() && ArcList.empty());
  EXPECT_EQ(BoardInfo.Version, "");  // no leftover origin rule
  EXPECT_EQ(BoardInfo.OriginX, 0);
  EXPECT_TRUE(FirstFiducialPending);
  EXPECT_EQ(PanelSettings.BoardSizeX, 0);
}

TEST_F(ProtelFrameTest, SurvivesBrokenInput) {
  std::string binary;
  for (int i = 0; i < 70000; ++i) binary.push_back(static_cast<char>((i * 7919) % 256));
  const std::string full = ProtelLines({"|RECORD=Component|ID=1|LAYER=TOP|X=1000|Y=1000",
                                        "|RECORD=Pad|COMPONENT=1|NAME=1|X=1000|Y=1000|XSIZE=60|YSIZE=60"});
  std::string long_line = "|RECORD=Component|ID=1";
  while (long_line.size() < 100 * 1024) long_line += "|KEY" + std::to_string(long_line.size()) + "=1234567890";
  std::string long_value = "|RECORD=Text|COMPONENT=1|DESIGNATOR=True|TEXT=" + std::string(100 * 1024, 'x');
  std::string many_texts = "|RECORD=Component|ID=0\n";
  for (int i = 0; i < 20000; ++i) many_texts += "|RECORD=Pad|NAME=1\n|RECORD=Text|DESIGNATOR=True|COMPONENT=0|TEXT=U\n";
  const std::string inputs[] = {binary, many_texts, full.substr(0, full.size() / 2), full.substr(0, full.size() - 5),
                                long_line, long_value, std::string(100 * 1024, '|'), std::string(100 * 1024, '=')};
  for (const std::string& bytes : inputs) {
    Form1->Memo1->Lines.Clear();
    ReadProtelPCB(bytes);
    EXPECT_FALSE(LogLines().empty());
  }
  ReadProtelPCB(full + long_value);
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_EQ(ComponentAt(0).Designator.size(), 100u * 1024);
}

}  // namespace
