// The QP132 and XP142 programs: the fixture board byte for byte, the digit
// numbering of the QP132 rows and its warnings, the XP142 rows, empty
// lists, texts that would break their quotes and a program that cannot be
// opened.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machines/fuji/fuji_panel_fixture.h"
#include "machines/fuji/fuji_qp_xp.h"
#include "model/text_file.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

using Writer = void (*)(TStringGrid*);

class FujiQpXpTest : public FujiPanelTest {
 protected:
  std::vector<std::string> ProgramLines(Writer writer) {
    writer(nullptr);
    const std::string file = Program();
    std::vector<std::string> lines;
    LineReader reader(file);
    for (std::string line; reader.Next(line);) lines.push_back(line);
    return lines;
  }

  // The rows of a table block: the lines after its column line, up to the
  // next block or unit.
  std::vector<std::string> TableRows(Writer writer, const std::string& block) {
    const std::vector<std::string> lines = ProgramLines(writer);
    auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find("\"BLOCK\",\"" + block + "\"") != std::string::npos;
    });
    if (at == lines.end()) return {"no block " + block};
    std::vector<std::string> rows;
    for (at += 2; at != lines.end() && at->find("\"BLOCK\"") == std::string::npos &&
                  at->find("\"UNIT\"") == std::string::npos;
         ++at)
      rows.push_back(*at);
    return rows;
  }

  long Warnings() {
    const auto log = LogLines();
    return std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("warning: ", 0) == 0; });
  }

  // `count` placed resistors, each on a feeder of its own when `feeders`.
  void AddResistors(int count, bool feeders) {
    std::vector<Placement> parts;
    for (int i = 1; i <= count; ++i)
      parts.push_back({"R" + std::to_string(i), "1k", "0603", 1, 2, 0, 0, 0, 0, "TOP", 0, feeders ? i : 1});
    AddBoard(parts);
  }
};

TEST_F(FujiQpXpTest, FixtureBoardFiles) {
  AddFixtureOnPanel();
  WriteFujiQP132(nullptr);
  EXPECT_TRUE(SameLines(Program(), FujiGolden("fixture_qp132.PGO")));
  WriteFujiXP142(nullptr);
  EXPECT_TRUE(SameLines(Program(), FujiGolden("fixture_xp142.PGO")));
  EXPECT_EQ(Warnings(), 0);
}

// The log holds the progress line, the caution, and each placement row as
// written; the status bar the progress line alone.
TEST_F(FujiQpXpTest, LogAndStatus) {
  AddFixtureOnPanel();
  WriteFujiQP132(nullptr);
  EXPECT_THAT(LogLines(), ElementsAre("generating Fuji QP132 file...", "Not quite working!!!...",
                                      "\t\t0,0,1,\"D\",\"R1\",12.500,-3.250,270.000,0,1,2,\"\",0,0,,1,1,0",
                                      "\t\t0,0,2,\"D\",\"R2\",5.000,12.000,90.000,0,1,2,\"\",0,0,,2,2,0",
                                      "\t\t0,0,3,\"D\",\"DIODE_BRIDGE_RECTIFI\",-1.500,60.250,45.000,0,1,2,\"\",0,0,,3,"
                                      "3,0"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating Fuji QP132 file...");
  Form1->Memo1->Lines.Clear();
  WriteFujiXP142(nullptr);
  EXPECT_EQ(LogLines().front(), "generating Fuji XP142 file...");
  EXPECT_EQ(LogLines().size(), 4u);
}

// Three digits of the running number, then the number whole twice; past
// 999 the digits repeat, and the log says so once.
TEST_F(FujiQpXpTest, Qp132PlacementDigits) {
  AddResistors(1001, false);
  const std::vector<std::string> rows = TableRows(WriteFujiQP132, "SEQUENCE+");
  ASSERT_EQ(rows.size(), 2u + 1001u);
  const struct {
    int n;
    const char* start;
  } cases[] = {{1, "0,0,1,"}, {2, "0,0,2,"}, {3, "0,0,3,"}, {12, "0,1,2,"}, {999, "9,9,9,"}, {1000, "0,0,0,"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const std::string& row = rows[1 + static_cast<size_t>(c.n)];
    EXPECT_THAT(row, StartsWith(std::string("\t\t") + c.start + "\"D\",\"R" + std::to_string(c.n) + "\""));
    EXPECT_THAT(row, testing::EndsWith(",0,0,," + std::to_string(c.n) + "," + std::to_string(c.n) + ",0"));
  }
  EXPECT_EQ(Warnings(), 1);
  EXPECT_THAT(LogLines(), Contains(HasSubstr("after the 999th repeat")));
}

// Slot digits of a running number from 2; the 99th feeder is slot 100,
// written 0,0, with one warning. DEV_NUM and EL_NUM count the rows written.
TEST_F(FujiQpXpTest, Qp132DeviceSlots) {
  AddResistors(100, true);
  const std::vector<std::string> rows = TableRows(WriteFujiQP132, "DEVICE+");
  ASSERT_EQ(rows.size(), 100u);
  EXPECT_EQ(rows[0], "\t\t\t,0,2,\"1k\",\"1k\",0,0");
  EXPECT_THAT(rows[8], StartsWith("\t\t\t,1,0,"));
  EXPECT_THAT(rows[97], StartsWith("\t\t\t,9,9,"));
  EXPECT_THAT(rows[98], StartsWith("\t\t\t,0,0,"));
  EXPECT_EQ(Warnings(), 1);
  EXPECT_THAT(LogLines(), Contains(HasSubstr("after the 98th repeat")));
  const std::vector<std::string> lines = ProgramLines(WriteFujiQP132);
  EXPECT_THAT(lines, Contains("\t\t\"DEV_NUM\",100"));
  EXPECT_THAT(lines, Contains("\t\t\"EL_NUM\",100"));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "\"UNIT\",\"PARTS\""), 100);
}

TEST_F(FujiQpXpTest, Xp142Rows) {
  AddBoard({{"R 12", "10 k", "0805", -12.5f, 0.0005f, 0, 0, 0, 0, "TOP", 90, 7}});
  const std::vector<std::string> rows = TableRows(WriteFujiXP142, "SEQUENCE+");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2], "\t\t3,1,\"D\",\"R12\",-12.500,0.001,90.000,\"10k\",0,1,2,\"\",0,0,0,1,7,7");
  EXPECT_THAT(TableRows(WriteFujiXP142, "DEVICE+"), ElementsAre("\t\t\t7,1,7,\"10k\",0,\"10k\",0,0"));
  // The program header keeps the sample program's date and time.
  const std::vector<std::string> lines = ProgramLines(WriteFujiXP142);
  const auto program = std::find(lines.begin(), lines.end(), "\"UNIT\",\"PROGRAM\"");
  ASSERT_NE(program, lines.end());
  EXPECT_THAT(std::vector<std::string>(program + 1, program + 8),
              ElementsAre("\t\"BLOCK\",\"HEADER-\"", "\t\t\"NAME\",\"my board.pcb\"", "\t\t\"REVISION\",\"0002\"",
                          "\t\t\"DATE\",\"12/06/09\"", "\t\t\"TIME\",\"22:15:45\"", "\t\t\"MCTYPE\",\"XP142\"",
                          "\t\t\"SEQSCALE\",1.00"));
}

// Nothing placed and no feeder: the marks, the device column line, no
// PARTS unit, for both models.
TEST_F(FujiQpXpTest, EmptyLists) {
  for (Writer writer : {WriteFujiQP132, WriteFujiXP142}) {
    EXPECT_EQ(TableRows(writer, "SEQUENCE+").size(), 2u);
    const std::vector<std::string> lines = ProgramLines(writer);
    EXPECT_THAT(lines.back(), StartsWith("\t\t\"GUT"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "\"UNIT\",\"PARTS\""), 0);
  }
}

// A double quote would end its text early: "_", one warning for the part.
// A feeder emptied by a grid edit names nothing, with one warning.
TEST_F(FujiQpXpTest, TextsThatWouldBreakTheirQuotes) {
  AddBoard({{"R\"1", "2\"", "0805", 1, 1, 0, 0, 0, 0, "TOP", 0, 1}});
  FeederList.emplace_back().FeederID = 2;
  for (Writer writer : {WriteFujiQP132, WriteFujiXP142}) {
    Form1->Memo1->Lines.Clear();
    const std::vector<std::string> devices = TableRows(writer, "DEVICE+");
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_THAT(devices[0], HasSubstr(",\"2_\","));
    EXPECT_THAT(devices[1], HasSubstr("\"\""));
    EXPECT_THAT(TableRows(writer, "SEQUENCE+")[2], HasSubstr("\"R_1\""));
    EXPECT_THAT(ProgramLines(writer), Contains("\t\t\"NAME\",\"\""));
    EXPECT_THAT(LogLines(), Contains(HasSubstr("feeder 2 feeds no component")));
  }
}

TEST_F(FujiQpXpTest, ProgramThatCannotBeOpened) {
  AddFixtureOnPanel();
  for (Writer writer : {WriteFujiQP132, WriteFujiXP142}) {
    for (const std::string& path : {std::string(), ScratchFile("missing/program.PGO")}) {
      Form1->Memo1->Lines.Clear();
      Form1->Edit2->SetText(path);
      writer(nullptr);
      ASSERT_EQ(LogLines().size(), 1u);
      EXPECT_THAT(LogLines()[0], StartsWith("cannot open file " + path));
      EXPECT_EQ(Form1->StatusBar1->SimpleText(), "");
    }
  }
}

}  // namespace
