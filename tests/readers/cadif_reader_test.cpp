// The CADIF reader on small records written for one behaviour each, and on
// the hand-written board of tests/data/cadstar, which describes the same
// board as the CADSTAR archive there.
#include <algorithm>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/pcad_test_support.h"
#include "readers/read_outcome.h"
#include "test_support.h"

namespace {

// Read points ComboBox5 at board.PAF so the reader's trace goes to board.TST, which later tests
// open. It also clears Memo1, so Logged and LogLines see only the current read.
class CadifReaderTest : public BoardTest {
 protected:
  void Read(const std::string& text) {
    Form1->ComboBox5->SetText(ScratchFile("board.PAF"));
    Form1->Memo1->Lines.Clear();
    StartReadOutcome();
    ReadCadstarPAF(text);
  }
  // Matches whole log lines exactly, trailing blanks included.
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

// Opens a CADIF file but does not close it. Each test adds its records and then the final ")".
const std::string kHead = "(CADIF \"t.paf\"\n(cadifVersion 4 0 \"CADIF\")\n";

// The component rows at the end of a reader's trace.
std::vector<std::string> ComponentRows(const std::string& trace) {
  // Keeps lines that start with "COMPONENT ". Lines are split only on '\n', so a trailing CR stays
  // in each row, as the expected row below shows.
  std::vector<std::string> rows;
  size_t start = 0;
  while (start < trace.size()) {
    size_t end = trace.find('\n', start);
    // The last line may have no newline, in which case it runs to the end of the trace.
    if (end == std::string::npos) end = trace.size();
    const std::string line = trace.substr(start, end - start);
    if (line.rfind("COMPONENT ", 0) == 0) rows.push_back(line);
    start = end + 1;
  }
  return rows;
}

TEST_F(CadifReaderTest, ComponentRecordGivesDesignatorReferencesPositionAndRotation) {
  struct Case {
    const char* description;
    const char* more;
    const char* layer;
    bool top;
    float rotation;
  };
  // The position 2000000 750000 reads as 20 and 7.5, so lengths scale by 1e-5. An orientation of
  // -90 becomes 270, and a record without a side is TOP.
  const Case cases[] = {
      {"top", "  (side Top)\n  (orientation 90)\n", "TOP", true, 90},
      {"bottom", "  (side Bottom)\n  (orientation 90)\n", "BOTTOM", false, 90},
      {"negative orientation", "  (orientation -90)\n", "TOP", true, 270},
      {"fraction kept", "  (orientation 45.5)\n", "TOP", true, 45.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    Read(kHead + "(component C12 (name \"R1\")\n  (compDefn (partRef P7) (packAltRef PK3))\n"
                 "  (position (pt 2000000 750000))\n" + c.more + ")\n)\n");
    ASSERT_EQ(ComponentList.size(), 1u);
    const T_Component& r1 = ComponentList.front();
    EXPECT_EQ(r1.Designator, "R1");
    EXPECT_EQ(r1.PartRef, "P7");
    EXPECT_EQ(r1.PackageRef, "PK3");
    // The component has no pads, so its middle, reference, pad point and box all collapse onto the
    // position.
    for (float x : {r1.MidX, r1.RefX, r1.PadX, r1.MinX, r1.MaxX}) EXPECT_FLOAT_EQ(x, 20.0f);
    for (float y : {r1.MidY, r1.RefY, r1.PadY, r1.MinY, r1.MaxY}) EXPECT_FLOAT_EQ(y, 7.5f);
    EXPECT_FLOAT_EQ(r1.Rotation, c.rotation);
    EXPECT_EQ(r1.Layer, c.layer);
    EXPECT_EQ(r1.is_top, c.top);
    EXPECT_TRUE(Logged("COMPONENT P7 R1  "));
  }
}

// A component whose name is empty or blanks names no part: it is not
// placed, with the line the CADSTAR archive reader gives. Before, it was
// placed under that name and the read ended "Success".
TEST_F(CadifReaderTest, ComponentWithoutDesignatorIsNotPlaced) {
  for (const std::string name : {"\"\"", "\" \"", "\"   \""}) {
    SCOPED_TRACE(name);
    Read(kHead + "(component C1 (name \"R1\")\n  (compDefn (partRef P7) (packAltRef PK3))\n"
                 "  (position (pt 2000000 750000))\n)\n(component C2 (name " + name + ")\n"
                 "  (compDefn (partRef P7) (packAltRef PK3))\n  (side Bottom)\n  (position (pt 0 0))\n)\n)\n");
    ASSERT_EQ(ComponentList.size(), 1u);
    EXPECT_EQ(ComponentList.front().Designator, "R1");
    EXPECT_EQ(ComponentList.front().Layer, "TOP");
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("has no designator") != std::string::npos; }),
              1);
    EXPECT_TRUE(Logged("Error in COMPONENT Line 11 COMP C2 has no designator; it is not placed"));
  }
}

TEST_F(CadifReaderTest, PartsAndPackagesGiveValueAndFootprint) {
  // In the value, underscores after the first character become spaces, but the PART log line keeps
  // them. R3's partTerm comes before its packRef, so R3 gets no part and its value is "blank".
  Read(kHead + "(package PK1 (name \"0805\")\n  (leadForm gull)\n)\n"
               "(part P1 (name \"10K_1%\")\n  (packRef PK1)\n)\n"
               "(part P2 (name \"_X_Y\")\n  (packRef NONE)\n)\n"
               "(part P3 (name \"LOST\")\n  (partTerm 1 2 3)\n  (packRef PK1)\n)\n"
               "(component C1 (name \"R1\") (compDefn (partRef P1) (packAltRef PK1)))\n"
               "(component C2 (name \"R2\") (compDefn (partRef P2) (packAltRef PK1)))\n"
               "(component C3 (name \"R3\") (compDefn (partRef P3) (packAltRef PK1)))\n)\n");
  EXPECT_TRUE(Logged("PACKAGE PK1 0805  "));
  EXPECT_TRUE(Logged("PART PK1 P1 10K_1% "));
  const T_Component* r1 = ComponentNamed("R1");
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(r1->Comment, "10K 1%");
  EXPECT_EQ(r1->Pattern, "0805");
  EXPECT_EQ(ComponentNamed("R2")->Comment, "_X Y");  // a leading underscore stays
  EXPECT_EQ(ComponentNamed("R2")->Pattern, "");      // its package is defined nowhere
  EXPECT_EQ(ComponentNamed("R3")->Comment, "blank");  // partTerm before packRef: no part
}

TEST_F(CadifReaderTest, AreaShapeGivesTheOutlineAndConsumesItsClosingLines) {
  // The five points close the ring, giving four KEEPOUT tracks and four corners. 10000000 and
  // 5000000 read as 100.00 and 50.00, and Edit37 pads the value to six characters.
  Read(kHead + "(area A1 (name \"Board\")\n  (areaType board)\n  (shape\n    (pt 0 0)\n    (pt 10000000 0)\n"
               "    (pt 10000000 5000000)\n    (pt 0 5000000)\n    (pt 0 0)\n  )\n)\n"
               "(component C1 (name \"R1\") (position (pt 100000 200000)))\n)\n");
  EXPECT_TRUE(Logged("Board Outline Board "));
  EXPECT_TRUE(Logged("Board Outline list"));
  EXPECT_TRUE(Logged("KEEPOUT LAYER: 100.00 50.00  0.00 50.00)"));
  ASSERT_EQ(TrackList.size(), 4u);
  for (const T_Track& track : TrackList) EXPECT_EQ(track.Layer, "KEEPOUT");
  ASSERT_EQ(CornerList.size(), 4u);
  EXPECT_FLOAT_EQ(CornerList.back().X, 0.0f);
  EXPECT_FLOAT_EQ(CornerList.back().Y, 0.0f);
  EXPECT_EQ(Form1->Edit30->Text(), "100.00");
  EXPECT_EQ(Form1->Edit37->Text(), " 50.00");
  // The closing lines belong to the area: nothing after it is taken for a point.
  ASSERT_EQ(ComponentList.size(), 1u);
  // 100000 reads as 1.0. This shows the component line was parsed as a component after the area's
  // closing lines were consumed.
  EXPECT_FLOAT_EQ(ComponentList.front().MidX, 1.0f);
  const std::string trace = ReadFile(ScratchFile("board.TST"));
  EXPECT_EQ(trace.find("Unexpected input:   )"), std::string::npos);
}

TEST_F(CadifReaderTest, HandWrittenBoard) {
  Read(ReadFile(TestDataPath("cadstar/board.PAF")));
  EXPECT_FALSE(ReadFailed());
  const T_Component* r1 = ComponentNamed("R1");
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(r1->Comment, "10K 1%");
  EXPECT_FLOAT_EQ(r1->Rotation, 90);  // its orientation stands nine lines into the record
  EXPECT_FLOAT_EQ(r1->MidX, 40);
  const T_Component* c1 = ComponentNamed("C1");
  ASSERT_NE(c1, nullptr);
  EXPECT_FALSE(c1->is_top);
  EXPECT_EQ(c1->Layer, "BOTTOM");
  EXPECT_EQ(ComponentNamed("Dummy1"), nullptr);
  EXPECT_TRUE(Logged("Component erased: Dummy1"));
  EXPECT_EQ(Form1->Edit30->Text(), "100.00");
  EXPECT_EQ(Form1->Edit37->Text(), " 80.00");
}

// Both fixtures describe one board: both readers give the same components.
TEST_F(CadifReaderTest, ComponentRowsAgreeWithTheArchiveOfTheSameBoard) {
  // Both readers write board.TST, so each trace is read before the next reader runs and overwrites
  // it.
  Read(ReadFile(TestDataPath("cadstar/board.PAF")));
  const std::vector<std::string> cadif = ComponentRows(ReadFile(ScratchFile("board.TST")));
  Form1->ComboBox5->SetText(ScratchFile("board.CPA"));
  ReadCadstarArchive(ReadFile(TestDataPath("cadstar/board.CPA")));
  const std::vector<std::string> archive = ComponentRows(ReadFile(ScratchFile("board.TST")));
  ASSERT_EQ(cadif.size(), 2u);
  EXPECT_EQ(cadif, archive);
  EXPECT_EQ(cadif[0], "COMPONENT R1 0805 10K 1% 40.00 35.00 90.00 TOP\r");
}

TEST_F(CadifReaderTest, ReadingAnotherFileInBetweenChangesNothing) {
  const std::string a = ReadFile(TestDataPath("cadstar/board.PAF"));
  const std::string b = kHead + "(package PK1 (name \"OTHER\"))\n(part PA1 (name \"OTHER\") (packRef PK1))\n"
                                "(component C9 (name \"R9\"))\n)\n";
  // Captures designator, pattern, comment, ID and middle x for each component, plus the track
  // count and Edit30. Reading a, then b, then a again must give the same snapshot as the first
  // read of a.
  auto snapshot = [] {
    std::string s;
    for (const T_Component& c : ComponentList)
      s += c.Designator + c.Pattern + c.Comment + std::to_string(c.ID) + std::to_string(c.MidX) + "|";
    return s + std::to_string(TrackList.size()) + Form1->Edit30->Text();
  };
  Read(a);
  const std::string first = snapshot();
  Read(b);
  Read(a);
  EXPECT_EQ(snapshot(), first);
}

TEST_F(CadifReaderTest, CutOffRecordAndHugeLineEndCleanly) {
  Read(kHead + "(component C1 (name \"R1\")\n  (position (pt 100000 200000))\n");
  EXPECT_TRUE(ReadFailed());
  EXPECT_TRUE(Logged("Error in component Line 4 the record is not closed before the end of the file"));
  EXPECT_TRUE(Logged("the file ends early at line 4"));
  EXPECT_EQ(ComponentList.size(), 1u);

  // A line of just over a megabyte is read whole: the read does not fail, and the warning gives
  // its exact length.
  const std::string huge_line = "(component C1 (name \"R1\") " + std::string(1 << 20, 'x') + ")";
  Read(kHead + huge_line + "\n)\n");
  EXPECT_FALSE(ReadFailed());
  EXPECT_TRUE(Logged("Warning: line 3 holds " + std::to_string(huge_line.size()) + " characters; it is read whole"));
  EXPECT_EQ(ComponentList.size(), 1u);
}

}  // namespace
