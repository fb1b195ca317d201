// The CADSTAR archive reader on small archives written for one behaviour
// each, and on the hand-written board of tests/data/cadstar. Positions are
// after the board has been moved to its outline's lower-left corner (no
// outline: no move).
#include <algorithm>
#include <cmath>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/pcad_test_support.h"
#include "readers/read_outcome.h"
#include "test_support.h"

namespace {

// Fixture for one CADSTAR archive per Read. The component, pad, track, arc and corner lists and
// Form1's fields checked here are the reader's results. Tests may call Read several times, and
// each call is expected to replace the earlier read's results.
class CadstarArchiveTest : public BoardTest {
 protected:
  // Puts a scratch path with the given name into ComboBox5 and clears Memo1's lines before the
  // text is parsed. A test that calls Read again therefore checks only the lines of its latest
  // read. The schematic tests pass a name ending in .CSA; every other test takes the default .CPA
  // name.
  void Read(const std::string& text, const std::string& name = "board.CPA") {
    Form1->ComboBox5->SetText(ScratchFile(name));
    Form1->Memo1->Lines.Clear();
    StartReadOutcome();
    ReadCadstarArchive(text);
  }
  // Matches a whole log line, not a part of one, so expected lines carry the reader's trailing
  // blanks exactly, e.g. "PADCODE PC1 TH 1.5 " with one blank at the end.
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Always reads board.TST, so it only fits reads made under the default name board.CPA; its lines
  // end in "\r\n", which the expected strings include.
  std::string Trace() { return ReadFile(ScratchFile("board.TST")); }
};

const std::string kHead = "(CADSTARPCB \"t.cpa\"\n(HEADER (FORMAT \"CADSTAR\" 11 0))\n";

// One footprint SD1 ("0805") with the given pad-code and library lines, and
// one component R1 of part PA1 at (50, 40) mm with the given record lines.
std::string Board(const std::string& codes, const std::string& library, const std::string& comp_extra = "") {
  // Archive coordinates are in units of 0.00001 mm, so (PT 5000000 4000000) puts R1 at (50, 40) mm
  // and ROUND 150000 is 1.5 mm. comp_extra is inserted before the COMP record's closing
  // parenthesis, so it becomes part of that record. There is no BOARD outline here, so nothing is
  // moved.
  return kHead + "(CODEDEFS\n" + codes + ")\n(LIBRARY\n(SYMDEF SD1 \"0805\" \"\" (PT 0 0)\n" + library +
         ")\n)\n(PARTS\n(PART PA1 \"RES 10K\" (VERSION 1))\n)\n(LAYOUT\n(COMP COMP1 \"R1\" PA1 SD1 (PT 5000000 4000000)" +
         comp_extra + ")\n)\n)\n";
}

// Pad 1 sits 1 mm right of and 0.5 mm above the footprint's origin, takes pad code PC1 and is on
// the top side.
const std::string kPad1 = "(PAD 1 (PT 100000 50000) PC1 TOP)\n";

TEST_F(CadstarArchiveTest, PadCodesGiveLibraryPadsTheirShapeSizeAndDrill) {
  struct Case {
    const char* description;
    std::string codes;
    const char* shape;
    float size_x, size_y, hole;
    bool through;
    const char* layer;
  };
  // A DRILL makes the pad MULTILAYER and through-hole, but only for a pad of at least 0.3 mm.
  // BULLET comes out as ROUND, and a missing PC1 leaves the 2 x 2 mm RECTANGLE.
  const Case cases[] = {
      {"DRILL 0.8 after ROUND 1.5", "(PADCODE PC1 \"TH 1.5\"\n(SHAPE (ROUND 150000))\n(DRILL 80000)\n)\n", "ROUND",
       1.5f, 1.5f, 0.8f, true, "MULTILAYER"},
      {"records of their own after the pad code", "(PADCODE PC1 \"P\")\n(ROUND 150000)\n(DRILL 80000)\n", "ROUND",
       1.5f, 1.5f, 0.8f, true, "MULTILAYER"},
      // Under 0.3 mm a round pad is no hole, but it has its size (it was
      // the 2 x 2 mm placeholder).
      {"ROUND 0.25 is too small to drill", "(PADCODE PC1 \"P\" (ROUND 25000) (DRILL 80000))\n", "ROUND", 0.25f,
       0.25f, 0.8f, false, "TOP"},
      {"ROUND 0.1", "(PADCODE PC1 \"P\"\n(ROUND 10000)\n)\n", "ROUND", 0.1f, 0.1f, 0, false, "TOP"},
      {"ROUND 0.3 on one line", "(PADCODE PC1 \"P\" (ROUND 30000))\n", "ROUND", 0.3f, 0.3f, 0, false, "TOP"},
      {"BULLET 2 x 1", "(PADCODE PC1 \"P\"\n(BULLET 200000 100000 0)\n)\n", "ROUND", 2.0f, 1.0f, 0, false, "TOP"},
      {"RECTANGLE 2 x 1", "(PADCODE PC1 \"P\" (RECTANGLE 200000 100000 0))\n", "RECTANGLE", 2.0f, 1.0f, 0, false,
       "TOP"},
      {"no pad code keeps the placeholder", "(LINECODE LC0 \"Thin\" 10000)\n", "RECTANGLE", 2.0f, 2.0f, 0, false,
       "TOP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    // Each case is a fresh archive. The component's through-hole flag is expected to follow its
    // single pad's.
    Read(Board(c.codes, kPad1));
    const std::vector<const T_Pad*> pads = PadsOf("R1");
    ASSERT_EQ(pads.size(), 1u);
    EXPECT_EQ(pads[0]->Shape, c.shape);
    EXPECT_NEAR(pads[0]->SizeX, c.size_x, 1e-5);
    EXPECT_NEAR(pads[0]->SizeY, c.size_y, 1e-5);
    EXPECT_NEAR(pads[0]->Holesize, c.hole, 1e-5);
    EXPECT_EQ(pads[0]->is_throughhole, c.through);
    EXPECT_EQ(pads[0]->Layer, c.layer);
    EXPECT_EQ(ComponentNamed("R1")->is_throughhole, c.through);
  }
  // Read again because the log now holds the last case's lines. The pad code's quoted name shows
  // without quotes and with a trailing blank.
  Read(Board(cases[0].codes, kPad1));
  EXPECT_TRUE(Logged("PADCODE PC1 TH 1.5 "));
}

TEST_F(CadstarArchiveTest, LibraryLinesAreLoggedAndPlacedAtTheirComponent) {
  // The outline is a rectangle of ±1.5 by ±1 mm closed by an arc whose centre (-1.5, 0) is written
  // first and its end (-1.5, -1) second. The pad's name "010" is read on purpose.
  Read(Board("", "(PAD 010 (PT 100000 50000) PC1 TOP)\n"
                 "(OUTLINE (PT -150000 -100000) (PT 150000 -100000) (PT 150000 100000) (PT -150000 100000) "
                 "(ACWARC (PT -150000 0) (PT -150000 -100000)))\n"));
  EXPECT_TRUE(Logged("SYMDEF SD1 0805  PT  0.00  0.00"));
  EXPECT_NE(Trace().find("SYMDEF SD1 0805  PT  0.00  0.00\r\n"), std::string::npos);
  // The pad named 010 is logged and placed as 8; the offset (1, 0.5) is logged in mm.
  EXPECT_TRUE(Logged("PAD: 8  1.00  0.50 PC1 TOP"));
  const std::vector<const T_Pad*> pads = PadsOf("R1");
  ASSERT_EQ(pads.size(), 1u);
  EXPECT_EQ(pads[0]->Name, "8");
  EXPECT_EQ(PadList.size(), 1u);  // the library pad itself is no board pad
  // The outline: four segments, around R1 and not at the board origin.
  ASSERT_EQ(TrackList.size(), 4u);
  EXPECT_TRUE(Logged("Component Outline list"));
  const T_Track& first = TrackList.front();
  EXPECT_EQ(first.Layer, "TOPOVERLAY");
  EXPECT_EQ(first.Designator, "R1");
  // Footprint corner (-1.5, -1) plus R1's place (50, 40) gives (48.5, 39); the next corner (1.5,
  // -1) gives X2 = 51.5.
  EXPECT_NEAR(first.X1, 48.5, 1e-4);
  EXPECT_NEAR(first.Y1, 39.0, 1e-4);
  EXPECT_NEAR(first.X2, 51.5, 1e-4);
  // The arc's centre (48.5, 40) is no corner of the footprint's outline.
  for (const T_Track& track : TrackList) {
    EXPECT_FALSE(std::abs(track.X1 - 48.5f) < 1e-4 && std::abs(track.Y1 - 40.0f) < 1e-4);
    EXPECT_FALSE(std::abs(track.X2 - 48.5f) < 1e-4 && std::abs(track.Y2 - 40.0f) < 1e-4);
  }
}

TEST_F(CadstarArchiveTest, OrientTurnsInThousandthsOfADegreeAndTheDefinitionTurnsCounterClockwise) {
  struct Case {
    const char* orient;
    float rotation;
    float pad_x, pad_y, size_x, size_y;
  };
  // The pad at (1, 0.5) of a 2 x 1 pad code.
  const Case cases[] = {
      {"90000", 90, 49.5f, 41.0f, 1.0f, 2.0f},  {"45500", 45.5f, 0, 0, 2.0f, 1.0f},
      {"-90000", 270, 50.5f, 39.0f, 1.0f, 2.0f}, {"180000", 180, 49.0f, 39.5f, 2.0f, 1.0f},
      {"500", 0.5f, 0, 0, 2.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orient);
    Read(Board("(PADCODE PC1 \"P\" (RECTANGLE 200000 100000 0))\n", kPad1,
               std::string("\n(ORIENT ") + c.orient + ")\n"));
    const T_Component* r1 = ComponentNamed("R1");
    ASSERT_NE(r1, nullptr);
    EXPECT_FLOAT_EQ(r1->Rotation, c.rotation);
    const std::vector<const T_Pad*> pads = PadsOf("R1");
    ASSERT_EQ(pads.size(), 1u);
    // A pad_x of 0 marks the angles whose pad position is not checked, here 45.5 and 0.5 degrees;
    // size and rotation are still checked.
    if (c.pad_x != 0) {
      EXPECT_NEAR(pads[0]->X, c.pad_x, 1e-4);
      EXPECT_NEAR(pads[0]->Y, c.pad_y, 1e-4);
    }
    EXPECT_NEAR(pads[0]->SizeX, c.size_x, 1e-5);
    EXPECT_NEAR(pads[0]->SizeY, c.size_y, 1e-5);
    // The pad takes the part's rotation, with -90000 read as 270.
    EXPECT_FLOAT_EQ(pads[0]->Rotation, c.rotation);
  }
}

// A pad code's ORIENT turns the pad with the part: width and height change
// places when the two come to 90 or 270 degrees (before, only the part's
// angle counted, so a BULLET 2 x 1 at ORIENT 90 stayed 2 x 1).
TEST_F(CadstarArchiveTest, PadCodeOrientTurnsThePadsSizeWithThePart) {
  struct Case {
    const char* code_orient;
    const char* part_orient;
    float size_x, size_y, rotation;
  };
  // Code angle plus part angle, taken modulo 360, gives the pad's rotation: 90 + 180 = 270, -90 +
  // 0 = 270, 45 + 45 = 90. The 2 x 1 size becomes 1 x 2 only where that sum is 90 or 270.
  const Case cases[] = {
      {"90000", "0", 1.0f, 2.0f, 90},   {"90000", "90000", 2.0f, 1.0f, 180}, {"90000", "180000", 1.0f, 2.0f, 270},
      {"-90000", "0", 1.0f, 2.0f, 270}, {"45000", "45000", 1.0f, 2.0f, 90},  {"0", "0", 2.0f, 1.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code_orient) + " on a part at " + c.part_orient);
    Read(Board(std::string("(PADCODE PC1 \"P\" (BULLET 200000 100000 0) (ORIENT ") + c.code_orient + "))\n", kPad1,
               std::string("\n(ORIENT ") + c.part_orient + ")\n"));
    const std::vector<const T_Pad*> pads = PadsOf("R1");
    ASSERT_EQ(pads.size(), 1u);
    EXPECT_NEAR(pads[0]->SizeX, c.size_x, 1e-5);
    EXPECT_NEAR(pads[0]->SizeY, c.size_y, 1e-5);
    EXPECT_FLOAT_EQ(pads[0]->Rotation, c.rotation);
  }
}

TEST_F(CadstarArchiveTest, CompLineGivesDesignatorReferencesAndPosition) {
  // No LIBRARY or PARTS section, so PART2 and SYMDEF3 name nothing known. No outline, so the
  // negative position stays as read: 1250000 is 12.50 mm and -500000 is -5.00 mm.
  Read(kHead + "(LAYOUT\n(COMP COMP1 \"R1\" PART2 SYMDEF3 (PT 1250000 -500000))\n)\n)\n");
  EXPECT_TRUE(Logged("COMP COMP1 \"R1\" PART2 12.50 -5.00 "));
  EXPECT_NE(Trace().find("COMP COMP1 \"R1\" PART2 12.50 -5.00 \r\n"), std::string::npos);
  ASSERT_EQ(ComponentList.size(), 1u);
  const T_Component& r1 = ComponentList.front();
  EXPECT_EQ(r1.Designator, "R1");
  EXPECT_EQ(r1.PartRef, "PART2");
  EXPECT_EQ(r1.PackageRef, "SYMDEF3");
  // Without a footprint or part to name them, Pattern and Comment keep the text "blank".
  EXPECT_EQ(r1.Pattern, "blank");
  EXPECT_EQ(r1.Comment, "blank");
  // With no pads, every reference point and bound of the component collapses to its own position.
  for (float x : {r1.MidX, r1.RefX, r1.PadX, r1.MinX, r1.MaxX}) EXPECT_FLOAT_EQ(x, 12.5f);
  for (float y : {r1.MidY, r1.RefY, r1.PadY, r1.MinY, r1.MaxY}) EXPECT_FLOAT_EQ(y, -5.0f);
  EXPECT_EQ(r1.Layer, "TOP");
  EXPECT_TRUE(r1.is_top);
  EXPECT_FALSE(r1.Mirrored);
}

TEST_F(CadstarArchiveTest, MirrorPutsTheComponentAndItsPadsOnTheBottom) {
  Read(Board("(PADCODE PC1 \"P\" (RECTANGLE 200000 100000 0))\n", kPad1, " (MIRROR)"));
  const T_Component* r1 = ComponentNamed("R1");
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(r1->Layer, "BOTTOM");
  EXPECT_FALSE(r1->is_top);
  EXPECT_TRUE(r1->Mirrored);
  const std::vector<const T_Pad*> pads = PadsOf("R1");
  ASSERT_EQ(pads.size(), 1u);
  EXPECT_EQ(pads[0]->Layer, "BOTTOM");
  // Mirroring flips the pad's x offset: 50 - 1 = 49, while y keeps its +0.5.
  EXPECT_NEAR(pads[0]->X, 49.0, 1e-4);  // seen from below
}

TEST_F(CadstarArchiveTest, QuotedPartNamesAreReadWhole) {
  Read(Board("", kPad1));
  // The quoted part name keeps its blank; the log line ends in two blanks.
  EXPECT_TRUE(Logged("PART PA1 RES 10K  "));
  EXPECT_EQ(ComponentNamed("R1")->Comment, "RES 10K");
  // Comment comes from the PART record and Pattern from the SYMDEF's quoted name.
  EXPECT_EQ(ComponentNamed("R1")->Pattern, "0805");
}

TEST_F(CadstarArchiveTest, RecordSplitOverLinesReadsLikeOneLine) {
  const std::string one_line =
      kHead + "(LAYOUT\n(BOARD B LC0 (OUTLINE (PT 0 0) (PT 10000000 0) (PT 10000000 5000000)))\n"
              "(COMP COMP1 \"R1\" PA1 SD1 (PT 5000000 4000000) (ORIENT 90000) (MIRROR))\n)\n)\n";
  // Same records, but broken over lines inside the BOARD, OUTLINE, COMP and PT records, with
  // leading blanks on one line.
  const std::string split =
      kHead + "(LAYOUT\n(BOARD B LC0\n(OUTLINE (PT 0 0)\n(PT 10000000 0)\n   (PT 10000000 5000000)\n)\n)\n"
              "(COMP COMP1\n\"R1\" PA1 SD1\n(PT 5000000\n4000000)\n(ORIENT 90000)\n(MIRROR)\n)\n)\n)\n";
  std::vector<std::string> rows;
  for (const std::string& text : {one_line, split}) {
    Read(text);
    ASSERT_EQ(ComponentList.size(), 1u);
    const T_Component& c = ComponentList.front();
    // Builds one comparable row per read from the component's fields, the board width and height
    // fields and the track count. std::to_string prints six decimals.
    rows.push_back(c.Designator + " " + std::to_string(c.MidX) + " " + std::to_string(c.MidY) + " " +
                   std::to_string(c.Rotation) + " " + c.Layer + " " + Form1->Edit30->Text() + Form1->Edit37->Text() +
                   " " + std::to_string(TrackList.size()));
  }
  EXPECT_EQ(rows[0], rows[1]);
  // The outline (0,0), (100,0), (100,50) mm already starts at the origin, so R1 stays at (50, 40).
  // Its three points give two segments, since the outline is not closed.
  EXPECT_EQ(rows[0], "R1 50.000000 40.000000 90.000000 BOTTOM 100.00 50.00 2");
}

TEST_F(CadstarArchiveTest, OutlineAtNegativeCoordinatesGetsItsTrueSize) {
  // The outline spans x from -50 to -10 and y from -40 to -10 mm, so it is 40 by 30 mm. The board
  // is moved by (50, 40) to its lower-left corner.
  Read(kHead + "(LAYOUT\n(OUTLINE (PT -5000000 -4000000) (PT -1000000 -4000000) (PT -1000000 -1000000))\n)\n)\n");
  // The size fields are right-aligned to six characters, hence the leading blank before 40.00 but
  // none before 100.00.
  EXPECT_EQ(Form1->Edit30->Text(), " 40.00");
  EXPECT_EQ(Form1->Edit37->Text(), " 30.00");
  ASSERT_EQ(CornerList.size(), 2u);
  EXPECT_FLOAT_EQ(CornerList.back().X, -10.0f);  // corners keep their coordinates
  // The tracks are moved: -50 + 50 = 0. The corners above are not.
  EXPECT_FLOAT_EQ(TrackList.front().X1, 0.0f);
}

TEST_F(CadstarArchiveTest, TechnologyWordsOutsideTheListAreReportedWithTheirLine) {
  Read(kHead + "TECHNOLOGY\n(UNITS METRIC)\n(SPEED 12)\n");
  EXPECT_TRUE(Logged("Error in $TECHNOLOGY Line 5 Unexpected input: (SPEED 12) "));
  const std::vector<std::string> lines = LogLines();
  // Exactly one error line: the accepted UNITS record must not be reported as well.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("Error in $TECHNOLOGY", 0) == 0; }),
            1);
}

TEST_F(CadstarArchiveTest, SchematicSymbolRecordOverThreeLinesGivesOneComponent) {
  Read(kHead + "(PARTS\n(PART PA1 \"10K\")\n)\n(SCHEMATIC\n"
               "(SYMBOL SYM1 SD1 \"RES\" PT 1000000 2000000\n(ORIENT 45500)\n(COMP \"R7\" (PARTREF PA1)))\n)\n)\n",
       "sheet.CSA");
  ASSERT_EQ(ComponentList.size(), 1u);
  const T_Component& r7 = ComponentList.front();
  EXPECT_EQ(r7.Designator, "R7");
  EXPECT_EQ(r7.PartRef, "PA1");
  EXPECT_EQ(r7.Comment, "10K");
  EXPECT_EQ(r7.PackageRef, "SD1");
  EXPECT_FLOAT_EQ(r7.Rotation, 45.5f);
  // The symbol's position goes to PadX and PadY (10, 20 mm), while MidX stays 0.
  EXPECT_FLOAT_EQ(r7.PadX, 10.0f);
  EXPECT_FLOAT_EQ(r7.PadY, 20.0f);
  EXPECT_FLOAT_EQ(r7.MidX, 0.0f);
  EXPECT_TRUE(Logged("COMP SYM1 SD1 \"RES\" 10.00 20.00 "));
}

// A symbol without COMP (a frame, a power symbol) is no part; it once came
// out with an empty designator, or, as the format was first read, with the
// designator of the symbol before it.
TEST_F(CadstarArchiveTest, SchematicSymbolWithoutCompIsNotPlaced) {
  Read(kHead + "(PARTS\n(PART PA1 \"10K\")\n)\n(SCHEMATIC\n"
               "(SYMBOL SYM1 SD1 \"RES\" PT 1000000 2000000\n(COMP \"R7\" (PARTREF PA1)))\n"
               "(SYMBOL SYM2 SD9 \"GND\" PT 3000000 2000000\n(ATTR AT1 \"x\"))\n)\n)\n",
       "sheet.CSA");
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_EQ(ComponentList.front().Designator, "R7");
  const std::vector<std::string> lines = LogLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("has no COMP designator") != std::string::npos; }),
            1);
  // The error names the last line of SYM2's record, not its first line (9).
  EXPECT_TRUE(Logged("Error in COMPONENT Line 10 SYMBOL SYM2 has no COMP designator; it is not placed"));
}

// A board part without a designator reached the machine program as "";
// the records after it turned and mirrored the part before it instead. One
// of blanks only (" ") was placed as " ".
TEST_F(CadstarArchiveTest, BoardCompWithoutDesignatorIsNotPlaced) {
  // An empty designator, one blank and three blanks must each be refused.
  for (const std::string designator : {"\"\"", "\" \"", "\"   \""}) {
    SCOPED_TRACE(designator);
    Read(kHead + "(LIBRARY\n(SYMDEF SD1 \"0805\" \"\" (PT 0 0)\n" + kPad1 +
         ")\n)\n(PARTS\n(PART PA1 \"RES 10K\" (VERSION 1))\n)\n(LAYOUT\n"
         "(COMP COMP1 \"R1\" PA1 SD1 (PT 5000000 4000000))\n"
         "(COMP COMP2 " + designator + " PA1 SD1 (PT 1000000 1000000)\n(ORIENT 90000))\n(MIRROR)\n)\n)\n");
    ASSERT_EQ(ComponentList.size(), 1u);
    const T_Component& r1 = ComponentList.front();
    EXPECT_EQ(r1.Designator, "R1");
    // Neither COMP2's ORIENT nor the MIRROR after it may reach R1, which stays unturned and on
    // top.
    EXPECT_EQ(r1.Rotation, 0);
    EXPECT_EQ(r1.Layer, "TOP");
    // Only R1's one pad is placed; the refused part gets none.
    EXPECT_EQ(PadList.size(), 1u);
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("has no designator") != std::string::npos; }),
              1);
    EXPECT_TRUE(Logged("Error in COMPONENT Line 14 COMP COMP2 has no designator; it is not placed"));
  }
}

TEST_F(CadstarArchiveTest, HandWrittenBoard) {
  // The file's outline has its lower-left corner at (10, 5) mm, so every position below is shifted
  // by (-10, -5).
  Read(ReadFile(TestDataPath("cadstar/board.CPA")));
  EXPECT_FALSE(ReadFailed());
  const T_Component* r1 = ComponentNamed("R1");
  ASSERT_NE(r1, nullptr);
  EXPECT_FLOAT_EQ(r1->MidX, 40.0f);
  EXPECT_FLOAT_EQ(r1->MidY, 35.0f);
  EXPECT_FLOAT_EQ(r1->Rotation, 90.0f);
  EXPECT_TRUE(r1->is_top);
  const std::vector<const T_Pad*> pads = PadsOf("R1");
  ASSERT_EQ(pads.size(), 2u);
  // The same turned pad as in the ORIENT test, (49.5, 41), less the (10, 5) shift.
  EXPECT_NEAR(pads[0]->X, 49.5 - 10, 1e-4);
  EXPECT_NEAR(pads[0]->Y, 41.0 - 5, 1e-4);
  EXPECT_EQ(ComponentNamed("Dummy1"), nullptr);
  EXPECT_TRUE(Logged("Component erased: Dummy1"));
  // The outline spans 10 to 110 mm by 5 to 85 mm, giving 100 by 80.
  EXPECT_EQ(Form1->Edit30->Text(), "100.00");
  EXPECT_EQ(Form1->Edit37->Text(), " 80.00");
  const T_Component* c1 = ComponentNamed("C1");
  ASSERT_NE(c1, nullptr);
  EXPECT_TRUE(c1->is_throughhole);
  EXPECT_EQ(c1->Pattern, "TH2");
  EXPECT_TRUE(Logged("File has: 52 lines of code"));
  const std::string trace = Trace();
  EXPECT_NE(trace.find("$PAD\r\n"), std::string::npos);
  EXPECT_NE(trace.find("LAYER LAY20 \"Top Copper\"  \r\n"), std::string::npos);
  EXPECT_NE(trace.find("PART PA1 10K 1%  \r\n"), std::string::npos);
}

// An arc is written centre first, then its end: (CWARC (PT cx cy) (PT ex
// ey)). Its centre was once taken as an outline corner: the hand-written
// board with a notch in its bottom edge centred 10 mm below the board read
// 100 x 90 mm and every part 10 mm off. The notch written either way round
// reads as the board without it; a wrong turn would reach 14 mm below it.
TEST_F(CadstarArchiveTest, OutlineArcsAddTheirEndsAndExtremesNeverTheirCentre) {
  const std::string board = ReadFile(TestDataPath("cadstar/board.CPA"));
  const std::string outline =
      "(OUTLINE (PT 1000000 500000) (PT 11000000 500000)\n"
      "\t\t\t\t(PT 11000000 8500000) (PT 1000000 8500000) (PT 1000000 500000))";
  // Guards the replacement below: if the file's outline text changes, the notch cases would
  // silently test nothing.
  ASSERT_NE(board.find(outline), std::string::npos);
  struct Case {
    const char* description;
    const char* outline;
  };
  // Both notches run from (50, 5) to (70, 5) mm around the centre (60, -5), once in each direction
  // along the bottom edge.
  const Case notches[] = {
      {"CWARC, drawn anticlockwise",
       "(OUTLINE (PT 1000000 500000) (PT 5000000 500000) (CWARC (PT 6000000 -500000) (PT 7000000 500000))\n"
       "(PT 11000000 500000) (PT 11000000 8500000) (PT 1000000 8500000) (PT 1000000 500000))"},
      {"ACWARC, drawn clockwise",
       "(OUTLINE (PT 1000000 500000) (PT 1000000 8500000) (PT 11000000 8500000) (PT 11000000 500000)\n"
       "(PT 7000000 500000) (ACWARC (PT 6000000 -500000) (PT 5000000 500000)) (PT 1000000 500000))"},
  };
  for (const Case& c : notches) {
    SCOPED_TRACE(c.description);
    std::string text = board;
    // Swaps the file's rectangular outline for the notched one; the rest of the board stays as
    // read.
    text.replace(text.find(outline), outline.size(), c.outline);
    Read(text);
    EXPECT_FALSE(ReadFailed());
    // Still 100 x 80: the arc's centre at y = -5 must not lower the board's bottom edge below 5
    // mm.
    EXPECT_EQ(Form1->Edit30->Text(), "100.00");
    EXPECT_EQ(Form1->Edit37->Text(), " 80.00");
    const T_Component* r1 = ComponentNamed("R1");
    ASSERT_NE(r1, nullptr);
    EXPECT_FLOAT_EQ(r1->MidX, 40.0f);
    EXPECT_FLOAT_EQ(r1->MidY, 35.0f);
    // The keep-out outline: five straight segments and the notch's arc,
    // none of them reaching the centre (50, -10 from the board's corner).
    EXPECT_EQ(std::count_if(TrackList.begin(), TrackList.end(), [](const T_Track& t) { return t.Layer == "KEEPOUT"; }),
              5);
    for (const T_Track& track : TrackList) {
      if (track.Layer != "KEEPOUT") continue;
      EXPECT_GE(track.Y1, 0.0f);
      EXPECT_GE(track.Y2, 0.0f);
    }
    ASSERT_EQ(ArcList.size(), 1u);
    const T_Arc& arc = ArcList.front();
    EXPECT_EQ(arc.Layer, "KEEPOUT");
    // After the (10, 5) shift the centre is (50, -10). The ends (40, 0) and (60, 0) lie 10 mm
    // across and 10 mm up from it, so the radius is sqrt(200) = 14.1421 and the angles are 135 and
    // 45 degrees.
    EXPECT_NEAR(arc.X, 50.0, 1e-4);
    EXPECT_NEAR(arc.Y, -10.0, 1e-4);
    EXPECT_NEAR(arc.Radius, 14.1421, 1e-3);
    EXPECT_NEAR(arc.StartAngle, 45.0, 1e-3);
    EXPECT_NEAR(arc.EndAngle, 135.0, 1e-3);
    for (const T_Corner& corner : CornerList) EXPECT_GE(corner.Y, 5.0f);  // corners keep the file's frame
    // The log shows the notch's ends in the file's frame, in whichever order the outline gave
    // them.
    EXPECT_TRUE(Logged("KEEPOUT LAYER: 50.00  5.00 70.00  5.00)") || Logged("KEEPOUT LAYER: 70.00  5.00 50.00  5.00)"));
  }
  // Arcs and half circles that bulge outwards reach beyond their ends: a
  // round board of two halves is as wide as it is high.
  const Case round_boards[] = {
      {"two ACWARC halves", "(OUTLINE (PT 0 0) (ACWARC (PT 0 2000000) (PT 0 4000000)) "
                            "(ACWARC (PT 0 2000000) (PT 0 0)))"},
      {"two CWARC halves", "(OUTLINE (PT 0 0) (CWARC (PT 0 2000000) (PT 0 4000000)) "
                           "(CWARC (PT 0 2000000) (PT 0 0)))"},
      {"two ACWSEMI halves", "(OUTLINE (PT 0 0) (ACWSEMI (PT 0 4000000)) (ACWSEMI (PT 0 0)))"},
      {"one whole CWARC", "(OUTLINE (PT 0 0) (CWARC (PT 0 2000000) (PT 0 0)))"},
  };
  for (const Case& c : round_boards) {
    SCOPED_TRACE(c.description);
    // R1 sits at the circle's centre (0, 20); the outline's lower-left corner is (-20, 0).
    Read(kHead + "(LAYOUT\n(BOARD B LC0 " + c.outline + ")\n(COMP COMP1 \"R1\" PA1 SD1 (PT 0 2000000))\n)\n)\n");
    EXPECT_EQ(Form1->Edit30->Text(), " 40.00");
    EXPECT_EQ(Form1->Edit37->Text(), " 40.00");
    ASSERT_EQ(ComponentList.size(), 1u);
    // The shift of (20, 0) puts R1 at (20, 20). This only holds if the arcs' leftmost points count
    // toward the bounds.
    EXPECT_NEAR(ComponentList.front().MidX, 20.0, 1e-4);
    EXPECT_NEAR(ComponentList.front().MidY, 20.0, 1e-4);
    // An outline made only of arcs and half circles gives no straight keep-out segment.
    EXPECT_TRUE(std::none_of(TrackList.begin(), TrackList.end(),
                             [](const T_Track& t) { return t.Layer == "KEEPOUT"; }));
  }
}

// Nothing of an earlier read reaches the next: definitions, parts, pad
// codes and the running component number all start again.
TEST_F(CadstarArchiveTest, ReadingAnotherFileInBetweenChangesNothing) {
  const std::string a = ReadFile(TestDataPath("cadstar/board.CPA"));
  // Reuses the ids PA1, SD1 and PAD 1 with another value, footprint name and pad code. Anything it
  // leaves behind would change what the next read of a resolves.
  const std::string b = kHead + "(PARTS\n(PART PA1 \"OTHER\")\n)\n(LIBRARY\n(SYMDEF SD1 \"X\" \"\" (PT 0 0)\n"
                                "(PAD 1 (PT 0 0) PC9 TOP)\n)\n)\n";
  auto snapshot = [] {
    std::string s;
    // ID is included so that a component number carried over from the earlier reads would show.
    for (const T_Component& c : ComponentList)
      s += c.Designator + c.Pattern + c.Comment + std::to_string(c.ID) + std::to_string(c.MidX) + "|";
    for (const T_Pad& p : PadList) s += p.Designator + p.Shape + std::to_string(p.X) + std::to_string(p.SizeX) + "|";
    return s + std::to_string(TrackList.size()) + Form1->Edit30->Text();
  };
  // The first and third reads must give the same snapshot, with b read in between.
  Read(a);
  const std::string first = snapshot();
  Read(b);
  Read(a);
  EXPECT_EQ(snapshot(), first);
}

TEST_F(CadstarArchiveTest, CutOffRecordAndHugeLineEndCleanly) {
  Read(kHead + "(LAYOUT\n(COMP COMP1 \"R1\" PA1 SD1 (PT 5000000 4000000)\n(ORIENT 90000)\n");
  EXPECT_TRUE(ReadFailed());
  EXPECT_TRUE(Logged("Error in COMPONENT Line 5 the record is not closed before the end of the file"));
  EXPECT_TRUE(Logged("the file ends early at line 5"));
  // The read fails, but the component read before the end is kept.
  EXPECT_EQ(ComponentList.size(), 1u);  // what was read is kept

  // A line of 1 << 20 (1,048,576) extra characters inside a COMP record.
  const std::string huge_line = "(COMP COMP1 \"R1\" PA1 SD1 (PT 0 0) " + std::string(1 << 20, 'A') + ")";
  Read(kHead + "(LAYOUT\n" + huge_line + "\n)\n)\n");
  EXPECT_FALSE(ReadFailed());
  EXPECT_TRUE(Logged("Warning: line 4 holds " + std::to_string(huge_line.size()) + " characters; it is read whole"));
  EXPECT_EQ(ComponentList.size(), 1u);
}

}  // namespace
