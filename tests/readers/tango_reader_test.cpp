// The Tango PCB reader on records written by hand: components and their
// pads joined by number, the big-pad rule, board graphics, the BOARD
// rectangle and the move to its corner, and bad input. Lengths in the file
// are mils; 100 mils is 2.54 mm.
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "readers/scan_tango/tango_read.h"
#include "test_support.h"

namespace {

class TangoReaderTest : public BoardTest {
 protected:
  void Read(const std::string& records) {
    Form1->ComboBox5->SetText(ScratchFile("board.PCB"));
    Form1->Memo1->Lines.Clear();
    StartReadOutcome();
    ReadTangoPCB(";Tango-PCB PLUS V2\n" + records);
  }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  size_t LoggedStartingWith(const std::string& start) const {
    const std::vector<std::string> lines = LogLines();
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  }
  const T_Component& Component(const std::string& designator) {
    for (const T_Component& c : ComponentList)
      if (c.Designator == designator) return c;
    ADD_FAILURE() << designator << " not read";
    static T_Component none;
    return none;
  }
};

std::string Comp(const std::string& designator, int number, int x = 0, int y = 0,
                 const std::string& comments = "\"VAL3\" \"VAL4\"") {
  return "COMP \"" + designator + "\" " + comments + " \"PAT\" \"\" " + std::to_string(x) + " " + std::to_string(y) +
         " 0 0 0 0 " + std::to_string(number) + " 0\n";
}
std::string Pad(int number, int x, int y, int size = 50, const std::string& side = "TL", int drill = 0,
                const std::string& shape = "SQ") {
  return "PAD " + shape + " " + std::to_string(size) + " " + std::to_string(size) + " " + std::to_string(drill) +
         " " + side + " 0 \"1\" " + std::to_string(x) + " " + std::to_string(y) + " 0 " + std::to_string(number) +
         " 0\n";
}

TEST_F(TangoReaderTest, TwoEqualPadsGiveTheCentreAndTheLastPad) {
  Read(Comp("U1", 7, 500, 500) + Pad(7, 0, 0) + Pad(7, 100, 0));
  const T_Component& u1 = Component("U1");
  EXPECT_FLOAT_EQ(u1.MidX, 1.27f);
  EXPECT_FLOAT_EQ(u1.MidY, 0);
  EXPECT_FLOAT_EQ(u1.PadX, 2.54f);
  EXPECT_EQ(u1.Layer, "TOP");
  EXPECT_FLOAT_EQ(u1.PadSizeX, 1.27f);
  for (const T_Pad& pad : PadList) EXPECT_EQ(pad.Designator, "U1");
  EXPECT_EQ(Form1->Edit30->Text(), "  0.00");
  EXPECT_EQ(Form1->Edit37->Text(), "  0.00");
}

TEST_F(TangoReaderTest, BigPadCentresTheComponentOnlyWhenChecked) {
  struct Case {
    const char* name;
    bool checked;
    std::string pads;
    float mid_x;
    bool big_pad;
  } cases[] = {
      // Areas 1 : 1 : 4, the big pad last.
      {"big last, checked", true, Pad(1, 0, 0) + Pad(1, 100, 0) + Pad(1, 300, 0, 100), 7.62f, true},
      {"big last, unchecked", false, Pad(1, 0, 0) + Pad(1, 100, 0) + Pad(1, 300, 0, 100), 3.81f, false},
      // No later pad is three times the first.
      {"big first, checked", true, Pad(1, 0, 0, 100) + Pad(1, 100, 0) + Pad(1, 200, 0), 2.54f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form1->CheckBox10->SetChecked(c.checked);
    Read(Comp("Q1", 1) + c.pads);
    EXPECT_NEAR(Component("Q1").MidX, c.mid_x, 1e-5);
    EXPECT_EQ(Component("Q1").BigPad, c.big_pad);
  }
}

// Components of one number each take from its pads what a lone component
// of that number takes, whatever their own position; the pads take the
// designator of the last of them.
TEST_F(TangoReaderTest, ComponentsSharingANumberTakeWhatALoneOneTakes) {
  Form1->CheckBox10->SetChecked(true);
  const std::string pads = Pad(7, 0, 0, 40, "TL") + Pad(7, 300, 100, 100, "AL", 30) + Pad(7, 100, -50, 60, "BL");
  auto joined = [](const T_Component& c) {
    return std::make_tuple(c.Layer, c.is_top, c.is_throughhole, c.PadSizeX, c.PadSizeY, c.PadX, c.PadY, c.MinX,
                           c.MaxX, c.MinY, c.MaxY, c.MidX, c.MidY, c.PadArea, c.Holesize, c.BigPad, c.Firstpad);
  };
  Read(Comp("U1", 7, 900, 900) + pads);
  const auto lone = joined(Component("U1"));
  Read(Comp("U1", 7, 900, 900) + Comp("U2", 7, -400, 50) + Comp("U3", 7, 20, 2000) + Comp("U4", 8, 10, 10) + pads);
  for (const char* designator : {"U1", "U2", "U3"}) {
    SCOPED_TRACE(designator);
    EXPECT_EQ(joined(Component(designator)), lone);
  }
  EXPECT_TRUE(Component("U4").Firstpad);
  EXPECT_FLOAT_EQ(Component("U4").MidX, 0.254f);
  ASSERT_EQ(PadList.size(), 3u);
  for (const T_Pad& pad : PadList) EXPECT_EQ(pad.Designator, "U3");
}

// Thousands of components of one number join its pads once, not once each.
TEST_F(TangoReaderTest, ComponentsSharingANumberWalkItsPadsOnce) {
  std::string records;
  for (int i = 0; i < 1'000; ++i) records += Comp("R" + std::to_string(i), 3, i, 0);
  for (int i = 0; i < 100; ++i) records += Pad(3, i * 10, 0);
  Read(records);
  ASSERT_EQ(PadList.size(), 100u);
  EXPECT_LE(tango::PadsWalkedByLastAssembly(), 2 * PadList.size());
  for (const T_Pad& pad : PadList) EXPECT_EQ(pad.Designator, "R999");
}

// Every pad holds a copy of its component's designator: a designator of
// a good part of the file copied into each of many pads counts one item per
// 32 bytes against the budget of two million items, and past it the pads
// keep none.
TEST_F(TangoReaderTest, LongDesignatorCopiedIntoEveryPadIsBudgeted) {
  struct Case {
    size_t designator_bytes;
    bool named;
  } cases[] = {{1'000, true}, {200'000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designator_bytes);
    const std::string designator(c.designator_bytes, 'D');
    std::string pads;
    for (int i = 0; i < 400; ++i) pads += Pad(1, i * 100, 0);  // 400 copies of 6,250 items each pass the budget
    Read(Comp(designator, 1) + Comp("R2", 2) + pads + Pad(2, 0, 500) + Pad(2, 100, 500));
    ASSERT_EQ(PadList.size(), 402u);
    for (const T_Pad& pad : PadList)
      EXPECT_EQ(pad.Designator, pad.ComponentIndex == 2 && c.named ? "R2" : c.named ? designator : "");
    EXPECT_FLOAT_EQ(Component(designator).MidX, 506.73f);  // still centred on its pads
    EXPECT_EQ(Logged("Warning: more than 2000000 pads and outline items to place; " + designator +
                     " and the parts after it keep their place without them"),
              !c.named);
  }
}

TEST_F(TangoReaderTest, PadSidesShapesAndDrills) {
  Read(Comp("J1", 1) + Pad(1, 0, 0, 60, "AL", 30, "OV") + Pad(1, 100, 0, 60, "AL", 40, "RR") +  //
       Comp("R1", 2) + Pad(2, 0, 0, 60, "TL", 40, "XX") +                                      //
       Comp("D1", 3) + Pad(3, 0, 0, 60, "BL") + Pad(3, 100, 0, 60, "ZZ") +                     //
       Pad(99, 0, 0));
  const T_Component& j1 = Component("J1");
  EXPECT_EQ(j1.Layer, "MUL");
  EXPECT_TRUE(j1.is_throughhole);
  EXPECT_FLOAT_EQ(j1.Holesize, 1.016f);  // the largest drill
  const T_Pad& rr = *std::next(PadList.begin());
  EXPECT_EQ(rr.Shape, "ROUND");
  EXPECT_FLOAT_EQ(rr.Holesize, 1.016f);
  const T_Pad& xx = *std::next(PadList.begin(), 2);
  EXPECT_EQ(xx.Shape, "RECTANGLE");
  EXPECT_FLOAT_EQ(xx.Holesize, 0);  // a top pad's drill is dropped
  EXPECT_EQ(Component("R1").Layer, "TOP");
  // The last pad decides: a side code outside the table leaves no layer.
  EXPECT_EQ(Component("D1").Layer, "");
  EXPECT_FALSE(Component("D1").is_top);
  EXPECT_EQ(PadList.back().Designator, "");  // no component 99
}

TEST_F(TangoReaderTest, CommentFieldFollowsTheDesignatorsFirstLetter) {
  Read(Comp("R1", 1) + Comp("C1", 2) + Comp("L1", 3) + Comp("U1", 4) + Comp("r1", 5) + Comp("", 6) +
       Comp("C2", 7, 0, 0, "\"VAL3\" \"\""));
  for (const char* d : {"R1", "C1", "L1"}) EXPECT_EQ(Component(d).Comment, "VAL4") << d;
  for (const char* d : {"U1", "r1", ""}) EXPECT_EQ(Component(d).Comment, "VAL3") << d;
  EXPECT_EQ(Component("C2").Comment, "");
  EXPECT_EQ(Component("R1").Pattern, "PAT");
}

TEST_F(TangoReaderTest, NumbersAreDecimalEvenWithALeadingZero) {
  Read("COMP \"U2\" \"\" \"\" \"P\" \"\" 0100 0 0 0 0 0 2 0\n");
  EXPECT_FLOAT_EQ(Component("U2").MidX, 2.54f);
}

TEST_F(TangoReaderTest, BoardRectangleMovesTheBoardToItsCorner) {
  Read("BOARD 1000 2000 5000 6000 0 0\n" + Comp("U1", 1, 3000, 3000) + "LINE 10 8 1000 2000 2000 2000 0 0 0\n");
  EXPECT_TRUE(Logged("Keepout Tracks:  25.40,  50.80, 127.00, 152.40"));
  ASSERT_EQ(CornerList.size(), 2u);
  EXPECT_FLOAT_EQ(CornerList.front().X, 0);
  EXPECT_FLOAT_EQ(CornerList.back().X, 101.6f);
  EXPECT_FLOAT_EQ(CornerList.back().Y, 101.6f);
  EXPECT_NEAR(Component("U1").MidX, 50.8, 1e-4);
  EXPECT_NEAR(Component("U1").MidY, 25.4, 1e-4);
  EXPECT_EQ(Form1->Edit30->Text(), "101.60");
  EXPECT_EQ(Form1->Edit37->Text(), "101.60");
  EXPECT_FLOAT_EQ(BoardInfo.OriginX, 25.4f);
  const size_t keepouts = std::count_if(TrackList.begin(), TrackList.end(), [](const T_Track& t) {
    return t.Layer == "KEEPOUT" && t.Width == 0 && !t.is_top && t.ComponentIndex == 1;
  });
  EXPECT_EQ(keepouts, 4u);
  // The first keep-out track runs up the left edge from the board's corner.
  EXPECT_NEAR(TrackList.front().X1, 0, 1e-5);
  EXPECT_NEAR(TrackList.front().Y2, 101.6, 1e-4);
  // The overlay line moved with the board.
  EXPECT_NEAR(TrackList.back().X1, 0, 1e-5);
  EXPECT_NEAR(TrackList.back().X2, 25.4, 1e-4);
}

TEST_F(TangoReaderTest, LinesAndArcsByLayerAndCopperLinesDropped) {
  Read("LINE 10 8 0 0 1000 0 0 0 0\n"
       "LINE 10 0 0 0 1000 0 0 0 0\n"
       "LINE 10 1 0 0 1000 0 0 0 0\n"
       "LINE 10 5 0 0 1000 0 0 0 0\n"
       "ARC 100 90 180 10 9 500 500 0 0 0\n"
       "ARC 100 0 90 10 0 500 500 0 0 0\n");
  ASSERT_EQ(TrackList.size(), 1u);
  const T_Track& line = TrackList.front();
  EXPECT_EQ(line.Layer, "TOPOVERLAY");
  EXPECT_TRUE(line.is_top);
  EXPECT_FLOAT_EQ(line.Width, 0.254f);
  EXPECT_FLOAT_EQ(line.X2, 25.4f);
  EXPECT_EQ(line.ComponentIndex, 0);
  ASSERT_EQ(ArcList.size(), 2u);
  const T_Arc& arc = ArcList.front();
  EXPECT_EQ(arc.Layer, "BOTTOMOVERLAY");
  EXPECT_FALSE(arc.is_top);
  EXPECT_FLOAT_EQ(arc.Radius, 2.54f);
  EXPECT_FLOAT_EQ(arc.X, 12.7f);
  EXPECT_FLOAT_EQ(arc.StartAngle, 90);
  EXPECT_FLOAT_EQ(arc.EndAngle, 270);
  EXPECT_EQ(ArcList.back().Layer, "TOP");
}

// "nan", "inf" and "-inf" in each field of a LINE and an ARC record, and
// lengths in the component index, through PROCESS with the "Test *.TST"
// program, whose ARC rows print the index. Where the record wants an integer
// (a layer, an angle, the component index) a number word reads as any word
// that is no number: 0, where cutting its length to an integer as it stands
// is undefined (the sanitizer build stops on it). The index is the length's
// millimetres as a float, cut toward zero: 5,000 mils is 127, where the
// product cut in long double would give 126.
TEST_F(TangoReaderTest, IndexLengthsAndNumberWordsInEveryLineAndArcField) {
  struct Record {
    std::vector<std::string> fields;  // the keyword first
    size_t layer_field, index_field;
  };
  const Record records[] = {
      {{"LINE", "10", "8", "0", "0", "1000", "0", "0", "0", "100"}, 2, 9},
      {{"ARC", "100", "90", "180", "10", "9", "500", "500", "0", "0", "100"}, 5, 10},
  };
  struct Case {
    size_t field;
    std::string word;
    int index;
  };
  // Lengths in mils in the index field, and the index each reads as.
  const std::pair<const char*, int> index_lengths[] = {{"5000", 127}, {"-200000", -5080}, {"-100", -2}};
  const std::string board = ScratchFile("board.PCB");
  for (const Record& record : records) {
    std::vector<Case> cases;
    for (size_t field = 1; field < record.fields.size(); ++field)
      for (const char* word : {"nan", "inf", "-inf"})
        cases.push_back({field, word, field == record.index_field ? 0 : 2});  // 100 mils is 2.54 mm
    for (const auto& [mils, index] : index_lengths) cases.push_back({record.index_field, mils, index});
    for (const Case& c : cases) {
      std::vector<std::string> fields = record.fields;
      fields[c.field] = c.word;
      std::string line;
      for (const std::string& f : fields) line += (line.empty() ? "" : " ") + f;
      SCOPED_TRACE(line);
      WriteFile(board, ";Tango-PCB PLUS V2\nBOARD 0 0 4000 3000 0 0\n" + Comp("R1", 1) + Pad(1, 1000, 1000) +
                           Pad(1, 1100, 1000) + line + "\n");
      Form1->Memo1->Lines.Clear();
      ProcessFile(board, 15, 22);  // Test *.TST
      EXPECT_EQ(ComponentList.size(), 1u);
      ASSERT_FALSE(LogLines().empty());
      EXPECT_NE(LogLines().back().find("File reading and Output file generation took"), std::string::npos);
      if (fields.front() == "ARC") {
        ASSERT_EQ(ArcList.size(), 1u);
        EXPECT_EQ(ArcList.front().ComponentIndex, c.index);
        EXPECT_EQ(ArcList.front().Layer, c.field == record.layer_field ? "TOP" : "BOTTOMOVERLAY");
        const std::string program = ReadFile(ScratchFile("out.TST"));  // named after the program
        EXPECT_NE(program.find("\n" + std::to_string(c.index) + " \t"), std::string::npos) << program;
        continue;
      }
      // On layer 0 the line is copper, which the board keeps no line of.
      const auto overlay = std::find_if(TrackList.begin(), TrackList.end(),
                                        [](const T_Track& t) { return t.Layer == "TOPOVERLAY"; });
      if (c.field == record.layer_field) {
        EXPECT_EQ(overlay, TrackList.end());
        continue;
      }
      ASSERT_NE(overlay, TrackList.end());
      EXPECT_EQ(overlay->ComponentIndex, c.index);
    }
  }
}

TEST_F(TangoReaderTest, PolygonsArePassedOverAndReadingGoesOn) {
  Read(Comp("U1", 1) + "POLY 0 0 0\nPNT 0 0\nPNT 100 0\n" + Comp("U2", 2) + "NET \"GND\" 1 2 3 4 X\n" +
       "VIA A B 40 40 C D 0 0 0 1 2\nTEXT \"t\" 0 0 0 0 0 0 0 0 0\n");
  EXPECT_EQ(ComponentList.size(), 2u);
  EXPECT_EQ(LoggedStartingWith("Error in "), 0u);
  const std::string trace = ReadFile(ScratchFile("board.TST"));
  EXPECT_NE(trace.find("POLY 0 0 0"), std::string::npos);
  EXPECT_NE(trace.find("COMP \"U2\""), std::string::npos);
}

TEST_F(TangoReaderTest, LinesOutOfPlaceAreReportedByTheirRecordsHandler) {
  Read(Comp("U1", 1) + "\n" + Pad(1, 0, 0) + "junk here\n" + "BOARD 0 0 100 100 0 0\n\n" +
       "NET \"N\" 1 2 3 4 X\nnet\nVIA a b 1 1 c d 1 1 1 1 1\nvia\nTEXT \"t\" 1 1 1 1 1 1 1 1 1\ntext\n" +
       "LINE 1 8 0 0 1 1 0 0 0\nline x\ncomp\n");
  EXPECT_TRUE(Logged("Error in COMP Line 3 Unexpected input "));
  EXPECT_TRUE(Logged("Error in $PAD Line 5 Unexpected input junk here"));
  EXPECT_TRUE(Logged("Error in $DIMENSION Line 7 Unexpected attribute "));
  EXPECT_TRUE(Logged("Error in $NET Line 9 Unexpected input net"));
  EXPECT_TRUE(Logged("Error in $VIA Line 11 Unexpected input via"));
  EXPECT_TRUE(Logged("Error in $TEXT Line 13 Unexpected input text"));
  EXPECT_TRUE(Logged("Error in LINE Line 15 Unexpected input  x"));
  EXPECT_TRUE(Logged("Error in LINE Line 16 Unexpected input "));
  EXPECT_FALSE(ReadFailed());
}

TEST_F(TangoReaderTest, FixtureWithBothSidesAndAPolygon) {
  Form1->ComboBox5->SetText(ScratchFile("two_sides.PCB"));
  StartReadOutcome();
  ReadTangoPCB(ReadFile(TestDataPath("tango/two_sides.PCB")));
  ASSERT_EQ(ComponentList.size(), 4u);
  EXPECT_EQ(Component("R1").Comment, "10k");
  EXPECT_NEAR(Component("R1").MidX, 25.4, 1e-4);
  EXPECT_NEAR(Component("R1").MidY, 25.4, 1e-4);
  EXPECT_EQ(Component("U1").Layer, "MUL");
  EXPECT_NEAR(Component("U1").MidX, 50.8, 1e-4);
  EXPECT_NEAR(Component("U1").MidY, 50.8, 1e-4);
  EXPECT_EQ(Component("Q1").Layer, "BOT");
  EXPECT_FALSE(Component("Q1").is_top);
  EXPECT_EQ(Component("C1").Comment, "100n");
  EXPECT_EQ(PadList.size(), 11u);
  EXPECT_EQ(TrackList.size(), 5u);  // four keep-outs and the overlay line
  EXPECT_EQ(ArcList.size(), 1u);
  EXPECT_EQ(Form1->Edit30->Text(), "101.60");
  EXPECT_EQ(LoggedStartingWith("Error in "), 0u);
  EXPECT_FALSE(ReadFailed());
}

TEST_F(TangoReaderTest, RecordCutOffAtTheEndIsSaid) {
  Read(Comp("U1", 1) + "COMP \"U2\" \"x\" \"y\" \"P\" \"\" 1000");
  EXPECT_EQ(ComponentList.size(), 2u);
  EXPECT_TRUE(ReadFailed());
  EXPECT_TRUE(Logged("the file ends early at line 3"));
}

TEST_F(TangoReaderTest, MegabyteLineIsReadWhole) {
  const std::string name(1 << 20, 'A');
  Read("COMP \"" + name + "\" \"\" \"\" \"P\" \"\" 100 0 0 0 0 0 1 0\n" + Comp("U2", 2));
  ASSERT_EQ(ComponentList.size(), 2u);
  EXPECT_EQ(ComponentList.front().Designator.size(), name.size());
  EXPECT_FLOAT_EQ(ComponentList.front().MidX, 2.54f);
  EXPECT_EQ(LoggedStartingWith("Warning: Line to Long"), 0u);
}

}  // namespace
