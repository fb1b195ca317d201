// The CP642, CP732 and Flexa programs: the fixture board byte for byte,
// then the rules their rows follow on boards made for each rule.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "machines/fuji/fuji_fixture.h"
#include "machines/fuji/fuji_writers.h"
#include "model/c_format.h"
#include "model/text_file.h"
#include "outputs/dispatcher.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using Writer = void (*)(TStringGrid*);

struct FujiProgram {
  const char* name;
  Writer write;
  const char* golden;
  const char* progress;
  const char* status;
};

const FujiProgram kPrograms[] = {
    {"CP642", WriteFujiCP642, "cp642.PGO", "generating Fuji CP642 file...", "generating Fuji CP642 file..."},
    {"CP732", WriteFujiCP732, "cp732.PGO", "generating Fuji CP732 file...", "generating Fuji CP732 file..."},
    {"Flexa", WriteFujiExcel, "flexa.XLS", "generating Fuji Excel file...",
     "generating Fuji Excel file in development..."},
};

// The lines of a file, without their line ends.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  LineReader reader(text);
  for (std::string line; reader.Next(line);) lines.push_back(line);
  return lines;
}

// The lines that start with `start` after their indentation.
std::vector<std::string> LinesStarting(const std::string& text, const std::string& start) {
  std::vector<std::string> found;
  for (const std::string& line : LinesOf(text)) {
    const size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line.compare(first, start.size(), start) == 0) found.push_back(line);
  }
  return found;
}

class FujiProgramsTest : public FujiWriterTest {
 protected:
  // A board of `count` placed parts, R1..Rn, on `feeders` feeders in turn.
  void AddPlacedParts(int count, int feeders) {
    std::vector<Placement> parts;
    for (int i = 1; i <= count; ++i)
      parts.push_back({"R" + std::to_string(i), "10k", "0805", 1, 2, 1, 2, 1, 2, "TOP", 0, (i - 1) % feeders + 1});
    AddBoard(parts);
  }
  long WarningCount() {
    const auto log = LogLines();
    return std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("warning: ", 0) == 0; });
  }
};

TEST_F(FujiProgramsTest, FixtureBoardFiles) {
  AddFujiFixtureBoard();
  for (const FujiProgram& program : kPrograms) {
    SCOPED_TRACE(program.name);
    Form1->Memo1->Lines.Clear();
    program.write(nullptr);
    EXPECT_TRUE(SameLines(Program(), FujiGolden(program.golden)));
    EXPECT_EQ(LogLines().front(), program.progress);
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), program.status);
    EXPECT_EQ(WarningCount(), 0);
  }
}

// Every placement row goes to the log as written, and so does each CP642
// device row and CP732 feeder row; nothing else but the progress line.
TEST_F(FujiProgramsTest, LoggedRows) {
  AddFujiFixtureBoard();
  const struct {
    Writer write;
    std::vector<std::string> logged;
  } cases[] = {
      {WriteFujiCP642,
       {"generating Fuji CP642 file...", R"(        3,1,"D",12.50,-3.25,270.00,1,1,1,0,1,2,0,0,0,"R1",0)",
        R"(        4,1,"D",5.00,12.00,90.00,1,1,1,0,1,2,0,0,0,"R2",0)",
        R"(        5,1,"D",-1.50,60.25,45.00,1,4,4,0,1,2,0,0,0,"DIODE_BRIDGE_RECTIFIER_12",0)",
        R"(        1,1,0,0,1,0,"10 k","10k","","")", R"(        1,2,0,0,2,0,"NF","NF","","")",
        R"(        1,3,0,0,3,0,"CONN","CONN","","")", R"(        1,4,0,0,4,0,"1N4148","1N4148","","")"}},
      {WriteFujiCP732,
       {"generating Fuji CP732 file...", "\t\t\t\"1\",\"001\",\"10k\",\"1\",\"000\",\"0\",\"0\"",
        "\t\t\t\"2\",\"002\",\"NF\",\"1\",\"000\",\"0\",\"0\"",
        "\t\t\t\"3\",\"003\",\"CONN\",\"1\",\"000\",\"0\",\"0\"",
        "\t\t\t\"4\",\"004\",\"1N4148\",\"1\",\"000\",\"0\",\"0\"",
        "\t\t\"00003\",\"1\",\"D\",\"R1\",\"12.50\",\"-3.25\",\"270.00\",\"10k\",\"0\",\"1\",\"2\",\"0\",\"0\",\"\","
        "\"0\",\"001\"",
        "\t\t\"00004\",\"1\",\"D\",\"R2\",\"5.00\",\"12.00\",\"90.00\",\"10k\",\"0\",\"1\",\"2\",\"0\",\"0\",\"\","
        "\"0\",\"001\"",
        "\t\t\"00005\",\"1\",\"D\",\"DIODE_BRIDGE_RECTIFI\",\"-1.50\",\"60.25\",\"45.00\",\"1N4148\",\"0\",\"1\",\"2\","
        "\"0\","
        "\"0\",\"\",\"0\",\"004\""}},
  };
  for (const auto& c : cases) {
    Form1->Memo1->Lines.Clear();
    c.write(nullptr);
    EXPECT_EQ(LogLines(), c.logged);
  }
  // The Flexa file logs the CP732 placement rows, the first one without
  // the order text it follows in the file.
  Form1->Memo1->Lines.Clear();
  WriteFujiExcel(nullptr);
  std::vector<std::string> flexa = {"generating Fuji Excel file..."};
  flexa.insert(flexa.end(), cases[1].logged.end() - 3, cases[1].logged.end());
  EXPECT_EQ(LogLines(), flexa);
}

// An Edit2 that names no file, or a file in a missing folder: the one
// failure line, no file, the status bar as it was.
TEST_F(FujiProgramsTest, ProgramThatCannotBeOpened) {
  AddFujiFixtureBoard();
  for (const std::string& path : {std::string(), ScratchFile("missing/program.PGO")}) {
    for (const FujiProgram& program : kPrograms) {
      SCOPED_TRACE(std::string(program.name) + " " + path);
      Form1->Memo1->Lines.Clear();
      Form1->StatusBar1->SetSimpleText("before");
      Form1->Edit2->SetText(path);
      program.write(nullptr);
      const auto log = LogLines();
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].rfind("cannot open file " + path, 0), 0u) << log[0];
      EXPECT_EQ(Form1->StatusBar1->SimpleText(), "before");
      EXPECT_FALSE(path.empty() ? false : std::filesystem::exists(path));
    }
  }
}

// The feeder slots skip 51 to 86; FDRKEY has at least three digits.
TEST_F(FujiProgramsTest, Cp732FeederPositionsAndKeys) {
  AddPlacedParts(52, 52);
  FeederList.front().FeederID = 7;
  FeederList.back().FeederID = 1234;
  WriteFujiCP732(nullptr);
  std::vector<std::string> positions, keys;
  for (const std::string& line : LinesOf(Program())) {
    // The feeder rows: three tabs, seven fields, the last four fixed.
    if (line.rfind("\t\t\t\"", 0) != 0 || line.find(R"(,"1","000","0","0")") == std::string::npos) continue;
    const size_t second = line.find("\",\"") + 3;
    positions.push_back(line.substr(4, line.find('"', 4) - 4));
    keys.push_back(line.substr(second, line.find('"', second) - second));
  }
  ASSERT_EQ(positions.size(), 52u);
  EXPECT_EQ(positions[0], "1");
  EXPECT_EQ(positions[49], "50");
  EXPECT_EQ(positions[50], "87");
  EXPECT_EQ(positions[51], "88");
  EXPECT_EQ(keys[0], "007");
  EXPECT_EQ(keys[1], "002");
  EXPECT_EQ(keys[51], "1234");
}

// ORDER and TERMFLAG keep the machine's 266 entries and grow with a board
// whose locations (placements after the two marks) go beyond them.
TEST_F(FujiProgramsTest, Cp732OrderEntries) {
  const struct {
    int placed;
    int entries;
  } cases[] = {{3, 266}, {264, 266}, {265, 267}, {3000, 3002}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placed);
    ComponentList.clear();
    FeederList.clear();
    AddPlacedParts(c.placed, 3);
    WriteFujiCP732(nullptr);
    const auto order = LinesStarting(Program(), "\"ORDER\"");
    const auto flags = LinesStarting(Program(), "\"TERMFLAG\"");
    ASSERT_EQ(order.size(), 1u);
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(std::count(order[0].begin(), order[0].end(), ';'), c.entries);
    EXPECT_EQ(std::count(flags[0].begin(), flags[0].end(), ';'), c.entries);
    EXPECT_THAT(order[0], testing::StartsWith("\t\t\t\"ORDER\",\"1-00001;1-00002;"));
    EXPECT_THAT(order[0], testing::EndsWith(Format("1-%05i;\"", c.entries)));
    EXPECT_EQ(LinesStarting(Program(), Format("\"%05i\",\"1\",\"D\"", c.placed + 2)).size(), 1u);
  }
}

// Only the exact text "NF" leaves a part out; through-hole parts and parts
// without a feeder stay out as well, and use up no sequence number.
TEST_F(FujiProgramsTest, WhichPartsArePlaced) {
  AddBoard({
      {"R1", "nf", "0805", 1, 1, 1, 1, 1, 1, "TOP", 0, 1},
      {"R2", " NF", "0805", 2, 2, 2, 2, 2, 2, "TOP", 0, 1},
      {"R3", "NF", "0805", 3, 3, 3, 3, 3, 3, "TOP", 0, 1},
      {"R4", "10k", "NF", 4, 4, 4, 4, 4, 4, "TOP", 0, 1},
      {"R5", "10k", "0805", 5, 5, 5, 5, 5, 5, "TOP", 0, 1, true},
      {"R6", "10k", "0805", 6, 6, 6, 6, 6, 6, "TOP", 0, 0},
      {"R7", "10k", "0805", 7, 7, 7, 7, 7, 7, "TOP", 0, 1},
  });
  WriteFujiCP642(nullptr);
  EXPECT_THAT(LinesStarting(Program(), "3,1,\"D\""), ElementsAre(HasSubstr("\"R1\"")));
  EXPECT_THAT(LinesStarting(Program(), "4,1,\"D\""), ElementsAre(HasSubstr("\"R2\"")));
  EXPECT_THAT(LinesStarting(Program(), "5,1,\"D\""), ElementsAre(HasSubstr("\"R7\"")));
  EXPECT_TRUE(LinesStarting(Program(), "6,1,\"D\"").empty());
  WriteFujiCP732(nullptr);
  EXPECT_EQ(LinesStarting(Program(), "\"00005\",\"1\",\"D\",\"R7\"").size(), 1u);
  EXPECT_TRUE(LinesStarting(Program(), "\"00006\"").empty());
}

// CheckBox18 prints the extended designator (without blanks, still cut to
// 20 in the CP732 and Flexa rows); CheckBox21 names parts and feeders by
// value and footprint.
TEST_F(FujiProgramsTest, NameOptions) {
  AddBoard({{"R 1", "10 k", "08 05", 1, 2, 1, 2, 1, 2, "TOP", 0, 1}});
  ComponentList.front().ExtendedDesignator = "R 1_10k_0805_EXTENDED_TEXT";
  Form1->CheckBox18->SetChecked(true);
  WriteFujiCP642(nullptr);
  EXPECT_THAT(LinesStarting(Program(), "3,1,\"D\""), ElementsAre(HasSubstr("\"R1_10k_0805_EXTENDED_TEXT\"")));
  WriteFujiCP732(nullptr);
  EXPECT_THAT(LinesStarting(Program(), "\"00003\""), ElementsAre(HasSubstr("\"R1_10k_0805_EXTENDED\",\"1.00\"")));
  WriteFujiExcel(nullptr);
  EXPECT_THAT(Program(), HasSubstr("\"00003\",\"1\",\"D\",\"R1_10k_0805_EXTENDED\""));

  Form1->CheckBox18->SetChecked(false);
  Form1->CheckBox21->SetChecked(true);
  WriteFujiCP642(nullptr);
  EXPECT_THAT(LinesStarting(Program(), "1,1,0,0,1"), ElementsAre(R"(        1,1,0,0,1,0,"10 k","10k0805","","")"));
  WriteFujiCP732(nullptr);
  EXPECT_THAT(LinesStarting(Program(), "\"1\",\"001\""), ElementsAre(HasSubstr("\"10k0805\"")));
  EXPECT_THAT(LinesStarting(Program(), "\"00003\""),
              ElementsAre(HasSubstr("\"R1\",\"1.00\",\"2.00\",\"0.00\",\"10k0805\"")));
  EXPECT_THAT(LinesStarting(Program(), "\"NAME\",\"10k"), ElementsAre(HasSubstr("\"10k0805\"")));
  // The pattern keeps its blank where it stands as a shape.
  EXPECT_EQ(LinesStarting(Program(), "\"PARTSHAPE\",\"08 05\"").size(), 2u);
}

// Nothing on the board: every fixed unit, the two marks, no part data.
TEST_F(FujiProgramsTest, EmptyBoard) {
  WriteFujiCP642(nullptr);
  std::string program = Program();
  EXPECT_THAT(LinesStarting(program, "1,0,\"F\""),
              ElementsAre(R"(        1,0,"F",0.00,0.00,0,0,0,1,1,0,0,0,0,0,"MARK1",0)"));
  EXPECT_EQ(LinesStarting(program, "2,0,\"F\"").size(), 1u);
  EXPECT_TRUE(LinesStarting(program, "\"UNIT\",\"PARTS\"").empty());
  EXPECT_THAT(LinesStarting(program, "\"DEV_NUM\""), ElementsAre(R"(        "DEV_NUM",0)"));
  EXPECT_THAT(LinesStarting(program, "\"EL_NUM\""), ElementsAre(R"(        "EL_NUM",0)"));
  EXPECT_THAT(LinesOf(program).back(), testing::StartsWith("        \"GUTSTN\""));

  WriteFujiCP732(nullptr);
  program = Program();
  EXPECT_EQ(LinesStarting(program, "\"UNIT\",\"PARTS\"").size(), 1u);
  EXPECT_TRUE(LinesStarting(program, "\"BLOCK\",\"PARTNO\"").empty());
  EXPECT_TRUE(LinesStarting(program, "\"BLOCK\",\"PARTSHAPE\"").empty());
  EXPECT_EQ(LinesStarting(program, "\"BLOCK\",\"PACKAGE\"").size(), 1u);
  EXPECT_EQ(LinesStarting(program, "\"0000").size(), 2u);  // the two marks
  EXPECT_THAT(program, HasSubstr("\t\t\"ELEMENT\",\"01+\"\r\n\t\t\t\"POS\",\"FDRKEY\",\"PARTNUMBER\",\"FEEDCOUNT\","
                                 "\"ALTFDRKEY\",\"SUBPOS\",\"TRAYDIR\"\r\n\t\t\"ELEMENT\",\"02+\""));

  WriteFujiExcel(nullptr);
  EXPECT_THAT(Program(), testing::EndsWith("\"PNLCOUNT\",\"1\"\n\t\t\t\"ORDER\",\""));
}

// A double quote or a line break inside a quoted text would end its field:
// it becomes "_", with one warning naming the part. Texts of any length
// are written whole.
TEST_F(FujiProgramsTest, TextsThatWouldEndTheirField) {
  const std::string long_comment(2000, 'c');
  AddBoard({
      {"R1", "10\"k", "08\"05", 1, 2, 1, 2, 1, 2, "TOP", 0, 1},
      {"R2", long_comment, "0603", 1, 2, 1, 2, 1, 2, "TOP", 0, 2},
  });
  WriteFujiCP642(nullptr);
  std::string program = Program();
  EXPECT_THAT(LinesStarting(program, "1,1,0,0,1"), ElementsAre(R"(        1,1,0,0,1,0,"10_k","10_k","","")"));
  EXPECT_THAT(LinesStarting(program, "\"PTPNAME\""),
              ElementsAre(R"(        "PTPNAME","0603")", R"(        "PTPNAME","08_05")"));
  EXPECT_THAT(program, HasSubstr("\"" + long_comment + "\",\"" + long_comment + "\""));
  const auto warnings_of = [&] {
    std::vector<std::string> warnings;
    for (const auto& line : LogLines())
      if (line.rfind("warning: ", 0) == 0) warnings.push_back(line);
    return warnings;
  };
  EXPECT_THAT(warnings_of(), ElementsAre(HasSubstr("part R1"), HasSubstr("part 08\"05")));

  Form1->Memo1->Lines.Clear();
  WriteFujiCP732(nullptr);
  program = Program();
  EXPECT_THAT(LinesStarting(program, "\"00003\""), ElementsAre(HasSubstr("\"10_k\",\"0\"")));
  EXPECT_EQ(LinesStarting(program, "\"PARTSHAPE\",\"08_05\"").size(), 2u);
  EXPECT_EQ(std::count(program.begin(), program.end(), '"') % 2, 0);
  EXPECT_EQ(warnings_of().size(), 2u);
}

// A feeder whose components were all taken away by a grid edit: empty
// names in its rows and one warning naming it.
TEST_F(FujiProgramsTest, FeederWithoutComponents) {
  AddFujiFixtureBoard();
  FeederList.emplace_back().FeederID = 9;
  for (const FujiProgram& program : {kPrograms[0], kPrograms[1]}) {
    SCOPED_TRACE(program.name);
    Form1->Memo1->Lines.Clear();
    program.write(nullptr);
    const auto log = LogLines();
    EXPECT_EQ(std::count(log.begin(), log.end(), "warning: feeder 9 feeds no component; its part texts are left empty"),
              1);
  }
  EXPECT_THAT(LinesStarting(Program(), "\"5\",\"009\""),
              ElementsAre("\t\t\t\"5\",\"009\",\"\",\"1\",\"000\",\"0\",\"0\""));
  WriteFujiCP642(nullptr);
  EXPECT_THAT(LinesStarting(Program(), "1,9,"), ElementsAre(R"(        1,9,0,0,9,0,"","","","")"));
  EXPECT_THAT(LinesStarting(Program(), "\"DEV_NUM\""), ElementsAre(R"(        "DEV_NUM",5)"));
}

// The dispatcher's Fuji rows call these writers.
TEST_F(FujiProgramsTest, DispatcherRows) {
  const struct {
    int model;
    Writer write;
  } rows[] = {{1, WriteFujiCP642}, {2, WriteFujiCP732}, {5, WriteFujiExcel}};
  for (const auto& row : rows) {
    const MachineTableRow* found = FindMachineRow(3, row.model);
    ASSERT_NE(found, nullptr);
    SCOPED_TRACE(found->model_item);
    EXPECT_EQ(found->first.run, row.write);
    EXPECT_FALSE(found->second.Present());
  }
}

// Positions that are no number are written as 0 with one warning; the
// writers end with their file under the sanitizers.
TEST_F(FujiProgramsTest, PositionsThatAreNoNumber) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  AddBoard({{"R1", "10k", "0805", nan, std::numeric_limits<float>::infinity(), 1, 2, 1, 2, "TOP", nan, 1}});
  Fiducial1X = nan;
  PanelSettings.BoardSizeX = nan;
  for (const FujiProgram& program : kPrograms) {
    SCOPED_TRACE(program.name);
    Form1->Memo1->Lines.Clear();
    program.write(nullptr);
    EXPECT_THAT(Program(), testing::Not(HasSubstr("nan")));
    EXPECT_THAT(Program(), testing::Not(HasSubstr("inf")));
    EXPECT_EQ(WarningCount(), 1);
  }
}

}  // namespace
