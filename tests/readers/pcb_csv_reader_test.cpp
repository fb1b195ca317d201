// The pick-and-place CSV reader on small lists, one behaviour per case:
// the header, the unit, the rows that are no components and the columns a
// list leaves out.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "test_support.h"

namespace {

class PcbCsvReaderTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Form1->ComboBox5->SetText(ScratchFile("list.csv"));
    Form1->Edit2->SetText(ScratchFile("program.PRG"));
  }

  void Read(const std::string& list) {
    WriteFile(ScratchFile("list.csv"), list);
    StartReadOutcome();
    ReadPCBCSV(list);
  }

  const T_Component& Component(const std::string& designator) {
    static const T_Component none;
    for (const T_Component& c : ComponentList)
      if (c.Designator == designator) return c;
    ADD_FAILURE() << designator << " not read";
    return none;
  }

  bool Logged(const std::string& line) {
    const auto lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(PcbCsvReaderTest, VisualPlaceListInInchWithAFiducialInMillimetres) {
  Read("# Created by VisualPlace version 2.0\r\n"
       "# Units: inch\r\n"
       "\"Designator\",\"Value\",\"X\",\"Y\",\"Rotation\",\"Side\",\"Package\"\r\n"
       "\"FID1\",\"FID1\",\"12.0000mm\",\"5.0000mm\",\"0\",\"Top\",\"Pad\"\r\n"
       "\"R1\",\"10k\",\"1.2345\",\"0.5\",\"90\",\"Bottom\",\"0603\"\r\n");
  ASSERT_EQ(ComponentList.size(), 2u);
  EXPECT_FLOAT_EQ(Fiducial1X, 12.0f);
  EXPECT_FLOAT_EQ(Fiducial1Y, 5.0f);
  const T_Component& r1 = Component("R1");
  EXPECT_NEAR(r1.MidX, 31.3563, 1e-4);
  EXPECT_NEAR(r1.MidY, 12.7, 1e-4);
  EXPECT_EQ(r1.Rotation, 90);
  EXPECT_EQ(r1.Layer, "BOT");
  EXPECT_FALSE(r1.is_top);
  EXPECT_EQ(r1.Comment, "10k");
  EXPECT_EQ(r1.Pattern, "0603");
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

// "Mid X" once ended on the "Pad X" column, which every column with an X
// matched; the names that say exactly which value a column holds win.
TEST_F(PcbCsvReaderTest, OwnPcbListKeepsCentreReferenceAndPadApart) {
  Read("\"Designator\",\"Pattern\",\"Comment\",\"Mid X\",\"Mid Y\",\"Ref X\",\"Ref Y\",\"Pad X\",\"Pad Y\",\"TB\","
       "\"Rotation\"\r\n\r\n"
       "\"C1\",\"0603\",\"100nF\",\" 1.00mm\",\" 2.00mm\",\" 3.00mm\",\" 4.00mm\",\"200.00mil\",\" 6.00mm\",\"B\","
       "\"180.00\"\r\n");
  ASSERT_EQ(ComponentList.size(), 1u);
  const T_Component& c = ComponentList.front();
  EXPECT_EQ(c.Pattern, "0603");
  EXPECT_EQ(c.Comment, "100nF");
  EXPECT_FLOAT_EQ(c.MidX, 1.0f);
  EXPECT_FLOAT_EQ(c.MidY, 2.0f);
  EXPECT_FLOAT_EQ(c.RefX, 3.0f);
  EXPECT_FLOAT_EQ(c.RefY, 4.0f);
  EXPECT_NEAR(c.PadX, 5.08, 1e-4);
  EXPECT_FLOAT_EQ(c.PadY, 6.0f);
  EXPECT_EQ(c.Layer, "BOT");
  EXPECT_EQ(c.Rotation, 180);
}

TEST_F(PcbCsvReaderTest, MissingLayerAndRotationColumns) {
  Read("Designator,Pattern,Comment,Mid X,Mid Y\nR1,0805,1k,1mm,2mm\nR2,0805,2k,3mm,4mm\n");
  for (const char* line :
       {"Component Layer not found in Header line of CSV file", "We will assume all components are the TOP layer",
        "Component Rotation not found in Header line of CSV file", "We will assume all components are 0 degrees"})
    EXPECT_TRUE(Logged(line)) << line;
  ASSERT_EQ(ComponentList.size(), 2u);
  for (const T_Component& c : ComponentList) {
    EXPECT_EQ(c.Layer, "TOP");
    EXPECT_TRUE(c.is_top);
    EXPECT_EQ(c.Rotation, 0);
  }
}

// Each case: the list, then the designator, X, side and rotation of its
// one component.
struct ListCase {
  const char* description;
  const char* list;
  const char* designator;
  float mid_x, mid_y;
  const char* layer;
  float rotation;
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.description; }

class PcbCsvListTest : public PcbCsvReaderTest, public testing::WithParamInterface<ListCase> {};

TEST_P(PcbCsvListTest, ReadsTheOneComponent) {
  const ListCase& c = GetParam();
  Read(c.list);
  ASSERT_EQ(ComponentList.size(), 1u);
  const T_Component& read = ComponentList.front();
  EXPECT_EQ(read.Designator, c.designator);
  EXPECT_NEAR(read.MidX, c.mid_x, 1e-4);
  EXPECT_NEAR(read.MidY, c.mid_y, 1e-4);
  EXPECT_EQ(read.Layer, c.layer);
  EXPECT_EQ(read.Rotation, c.rotation);
  EXPECT_FALSE(ReadFailed());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PcbCsvListTest,
    testing::Values(
        // The Mid X defaults once set the side back to top.
        ListCase{"layer left of the centre keeps its side", "Designator,Layer,Mid X,Mid Y,Rotation\nU1,Bottom,1,2,90\n",
                 "U1", 1, 2, "BOT", 90},
        // A "#" inside the header once made it a comment line.
        ListCase{"a Pin# column is part of the header", "Designator,Pin#,Mid X,Mid Y,Layer,Rotation\nU1,1,3,4,T,45\n",
                 "U1", 3, 4, "TOP", 45},
        ListCase{"millimeters in the unit line are millimetres", "# Units: millimeters\nDesignator,X,Y,Side\nU1,2,3,T\n",
                 "U1", 2, 3, "TOP", 0},
        ListCase{"mil in the unit line", "# Units: mil\nDesignator,X,Y,Side\nU1,1000,0,T\n", "U1", 25.400051f, 0, "TOP",
                 0},
        ListCase{"unit in the X column's name", "Designator,Center-X(inch),Center-Y(inch)\nU1,1,2\n", "U1", 25.4f, 50.8f,
                 "TOP", 0},
        // Read in millimetres, every part landed at 1/25.4 of its place.
        ListCase{"in as a word of the X column's name", "RefDes,Name,X (in),Y (in),Side,Rotate,Value\nU1,IC,1,2,T,0,x\n",
                 "U1", 25.4f, 50.8f, "TOP", 0},
        ListCase{"in in brackets", "Designator,X [in],Y [in]\nU1,1,2\n", "U1", 25.4f, 50.8f, "TOP", 0},
        ListCase{"in after a blank", "Designator,X in,Y in\nU1,1,2\n", "U1", 25.4f, 50.8f, "TOP", 0},
        ListCase{"in inside a word is no unit", "Designator,Pin X,Pin Y\nU1,1,2\n", "U1", 1, 2, "TOP", 0},
        ListCase{"another unit named beside in wins", "Designator,X (in mm),Y\nU1,1,2\n", "U1", 1, 2, "TOP", 0},
        // A TYPE column was both the pattern and the Y coordinate.
        ListCase{"TYPE is the pattern only", "RefDes,Type,X,Y,Layer\nU1,SOT23,5,6,B\n", "U1", 5, 6, "BOT", 0},
        ListCase{"blank rows, empty records and # rows are no components",
                 "Designator,Mid X,Mid Y,Layer\n,,,\n\n# note,1,2\nU1,7,8,bottom\n  \n", "U1", 7, 8, "BOT", 0},
        ListCase{"fields are trimmed", "Designator , Mid X , Mid Y , Side\n U1 , 1 , 2 , Bottom \n", "U1", 1, 2, "BOT", 0},
        ListCase{"tabs outnumber commas", "Designator\tValue\tX\tY\nU1\t1uF, 10V, X5R\t1\t2\n", "U1", 1, 2, "TOP", 0},
        // A CR alone ends a line, as in every text format.
        ListCase{"CR line ends", "Designator,Mid X,Mid Y\rU1,1,2\r", "U1", 1, 2, "TOP", 0},
        ListCase{"CR line ends after a UTF-8 mark", "\xEF\xBB\xBF" "Designator,Mid X,Mid Y\rU1,1,2", "U1", 1, 2,
                 "TOP", 0},
        ListCase{"a UTF-8 mark before the header", "\xEF\xBB\xBF" "Designator,X,Y\nU1,1,2\n", "U1", 1, 2, "TOP", 0},
        ListCase{"a row longer than a hundred fields", "Designator,X,Y\nU1,1,2,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,"
                 ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,x\n", "U1", 1, 2, "TOP", 0}),
    [](const testing::TestParamInfo<ListCase>& info) { return TestNameFrom(info.param.description); });

TEST_F(PcbCsvReaderTest, ThroughHoleColumnCommentFiducialsAndOutline) {
  Form1->Edit30->SetText("100.00");
  Form1->Edit37->SetText("80.00");
  Read("Designator,Comment,Mid X,Mid Y,SMT\nJ1,CONN,1,1,TH\nR1,1k,2,2,Y\nF1,FID,3,4,SM\nF2,FID,5,6,\nF3,FID,7,8,\n"
       "F4,FIDUCIAL,9,10,\n");
  ASSERT_EQ(ComponentList.size(), 6u);
  EXPECT_TRUE(Component("J1").is_throughhole);
  EXPECT_FALSE(Component("R1").is_throughhole);
  EXPECT_FLOAT_EQ(Fiducial1X, 3);
  EXPECT_FLOAT_EQ(Fiducial2Y, 6);
  EXPECT_FLOAT_EQ(Fiducial3X, 9);  // every later fiducial overwrites the third
  ASSERT_EQ(TrackList.size(), 4u);
  const T_Track& top = *std::next(TrackList.begin(), 2);
  EXPECT_EQ(top.Layer, "KEEPOUT");
  EXPECT_FLOAT_EQ(top.Y1, 80);
  EXPECT_FLOAT_EQ(top.X2, 100);
}

// A list that would be misread is not read: a semicolon list once gave one
// part named after its whole row at (0, 0).
TEST_F(PcbCsvReaderTest, ListsThatWouldBeMisreadFailTheirRead) {
  const std::string one_field = "the header line of this CSV file does not split into columns at the separators "
                                "tried (comma and tab): the list cannot be read";
  const std::string no_designator = "the header line of this CSV file, split at the separators tried (comma and "
                                    "tab), has no Designator or RefDes column: the list cannot be read";
  const struct {
    const char* description;
    std::string list;
    const std::string& logged;
  } cases[] = {
      {"semicolons", "Designator;Footprint;Mid X;Mid Y;Rotation;Comment\r\nR1;0805;1;2;0;10k\r\n", one_field},
      {"a header of one column", "Designator\nR1\n", one_field},
      {"no header after the # lines", "# Units: mm\n", one_field},
      {"a designator column under another name", "Ref Designator,Mid X,Mid Y\nR1,1,2\n", no_designator},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    Form1->Memo1->Lines.Clear();
    Read(c.list);
    EXPECT_TRUE(ReadFailed());
    EXPECT_TRUE(ComponentList.empty());
    EXPECT_EQ(LogLines().back(), c.logged);
    EXPECT_FALSE(Logged("Component Mid X not found in Header line of CSV file"));
  }
}

// A CR at the very end ends the last line, as a CR alone ends any line: the
// list was cut at a line's end.
TEST_F(PcbCsvReaderTest, ListCutBetweenCrAndLfIsWhole) {
  Read("Designator,Mid X,Mid Y\r\nR1,1,2\r\nR2,3,4\r");
  EXPECT_FALSE(ReadFailed());
  ASSERT_EQ(ComponentList.size(), 2u);
  EXPECT_EQ(ComponentList.back().Designator, "R2");
}

// Editors save the last row without its line end: it is a row like any
// other. Only a row evidently cut short (fewer fields than the header and
// than the row before it, or a quote left open, a lone opening quote too)
// is not placed, with one line; a short row with its line end is read as
// ever.
TEST_F(PcbCsvReaderTest, LastRowWithoutItsLineEndIsReadUnlessEvidentlyShort) {
  const std::string header = "Designator,Footprint,Mid X,Mid Y,Rotation,Comment\r\n";
  const std::string r1 = "R1,0805,1,2,90,10k\r\n";
  const std::string partial = "the file ends inside line 3: the part on that line is not placed";
  const struct {
    const char* description;
    std::string list;
    const char* last_placed;
    const char* logged;  // or nothing
  } cases[] = {
      {"one row", header + "R1,0805,1,2,90,10k", "R1", nullptr},
      {"two rows", header + r1 + "R2,0603,3,4,0,\"1uF, 10V\"", "R2", nullptr},
      {"an empty last field", header + r1 + "R2,0603,3,4,0,", "R2", nullptr},
      {"tab separated", "Designator\tMid X\tMid Y\nR1\t1\t2\nR2\t3\t4", "R2", nullptr},
      {"a row short of its fields", header + r1 + "R2,0603,3", "R1", partial.c_str()},
      {"the one row short of the header's fields", header + "R1,0805,1,2,9", nullptr,
       "the file ends inside line 2: the part on that line is not placed"},
      {"a quote left open", header + r1 + "R2,0603,3,4,0,\"1uF, 1", "R1", partial.c_str()},
      {"a short row with its line end", header + r1 + "R2,0603,3\r\n", "R2", nullptr},
      // The row before holds an unquoted comma in its comment: the last row
      // was dropped, with the header's fields all there.
      {"a whole row after an unquoted comma", header + "R1,0805,1,2,90,10k, 1%\r\n" + "R2,0603,3,4,0,1k", "R2",
       nullptr},
      {"a row of one opening quote", header + r1 + "\"", "R1", partial.c_str()},
      {"an opening quote after blanks", header + r1 + "  \"", "R1", partial.c_str()},
      {"blanks after the last line end", header + r1 + "  ", "R1", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    Form1->Memo1->Lines.Clear();
    Read(c.list);
    EXPECT_FALSE(ReadFailed());
    if (c.last_placed) {
      ASSERT_FALSE(ComponentList.empty());
      EXPECT_EQ(ComponentList.back().Designator, c.last_placed);
    } else {
      EXPECT_TRUE(ComponentList.empty());
    }
    const auto lines = LogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.starts_with("the file ends"); }),
              c.logged ? 1 : 0);
    if (c.logged) {
      EXPECT_TRUE(Logged(c.logged));
    }
  }
  Read(header + r1 + "R2,0603,3,4,0,\"1uF, 10V\"");
  EXPECT_EQ(Component("R2").Comment, "1uF, 10V");
  EXPECT_FLOAT_EQ(Component("R2").MidY, 4);
}

// A CR LF list written again in text mode ends its lines in CR CR LF; a
// list with LF anywhere is no list of CR line ends.
TEST_F(PcbCsvReaderTest, CrCrLfListReadsWithCleanFields) {
  Read("Designator,Footprint,Mid X,Mid Y,Rotation,Comment\r\r\n"
       "R1,0805,1,2,90,10k\r\r\n"
       "C1,0603,3,4,0,\"100nF\"\r\r\n");
  EXPECT_FALSE(ReadFailed());
  ASSERT_EQ(ComponentList.size(), 2u);
  EXPECT_EQ(Component("R1").Comment, "10k");
  EXPECT_EQ(Component("C1").Comment, "100nF");
  EXPECT_FLOAT_EQ(Component("R1").Rotation, 90);
  const std::string trace = ReadFile(ScratchFile("list.TST"));
  EXPECT_EQ(trace.find("\r\r"), std::string::npos);
  EXPECT_FALSE(Logged("Component Value/Comment not found in Header line of CSV file"));
}

// The machine program is checked without being emptied: a read that stops
// leaves the earlier program as it was.
TEST_F(PcbCsvReaderTest, UnwritableProgramStopsTheReadAndEmptiesNothing) {
  Form1->Edit2->SetText(Scratch().string());
  Read("Designator,X,Y\nU1,1,2\n");
  EXPECT_TRUE(ComponentList.empty());
  EXPECT_TRUE(ReadFailed());
  EXPECT_TRUE(Logged("cannot open file " + Scratch().string()));
  EXPECT_EQ(LogLines().back(), "Is this file open in Excel ?");

  WriteFile(ScratchFile("program.PRG"), "earlier program");
  Form1->Edit2->SetText(ScratchFile("program.PRG"));
  Read("Designator,X,Y\nU1,1,2\n");
  EXPECT_EQ(ComponentList.size(), 1u);
  EXPECT_EQ(ReadFile(ScratchFile("program.PRG")), "earlier program");
}

}  // namespace
