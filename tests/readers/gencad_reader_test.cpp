// The GenCAD reader on small files written by hand, one behaviour each:
// header and units, board outline, components and devices, placement of
// the shapes, and what it does with bad input.
#include <algorithm>
#include <cmath>

#include "app/form1.h"
#include "cut_inputs.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "test_support.h"

namespace {

class GenCADReaderTest : public BoardTest {
 protected:
  void Read(const std::string& text) {
    Form1->ComboBox5->SetText(ScratchFile("board.cad"));
    ReadGenCAD(text);
  }
  std::string Trace() { return ReadFile(ScratchFile("board.TST")); }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  const T_Component& Component(const std::string& designator) {
    for (const T_Component& c : ComponentList)
      if (c.Designator == designator) return c;
    ADD_FAILURE() << designator << " not read";
    static T_Component none;
    return none;
  }
};

std::string Header(const std::string& units = "MM", const std::string& more = "") {
  return "$HEADER\nGENCAD 1.4\nUNITS " + units + "\n" + more + "$ENDHEADER\n";
}

// One shape S1 with pins "1" at (2, 0) and "2" at (2, 1) on a 1.5 x 0.8 pad.
const char* kLibrary =
    "$PADS\nPAD P1 RECTANGULAR -1\nRECTANGLE -0.75 -0.4 1.5 0.8\n$ENDPADS\n"
    "$SHAPES\nSHAPE S1\nPIN \"1\" P1 2 0 TOP 0 0\nPIN \"2\" P1 2 1 TOP 0 0\n$ENDSHAPES\n";

std::string OneComponent(const std::string& rotation, const std::string& shape_words = "0 0",
                         const std::string& layer = "TOP") {
  return Header() + kLibrary + "$COMPONENTS\nCOMPONENT U1\nPLACE 10 20\nLAYER " + layer + "\nROTATION " + rotation +
         "\nSHAPE S1 " + shape_words + "\n$ENDCOMPONENTS\n";
}

TEST_F(GenCADReaderTest, HeaderSetsUnitsAndOrigin) {
  Read(Header("INCH", "ORIGIN 1.5 -0.25\nCADID 010 0x1F 5\n"));
  // The origin keeps its fraction.
  EXPECT_FLOAT_EQ(BoardInfo.OriginX, 38.1f);
  EXPECT_FLOAT_EQ(BoardInfo.OriginY, -6.35f);
  EXPECT_TRUE(Logged("UNITS INCH"));
  const std::string trace = Trace();
  EXPECT_NE(trace.find("UNITS INCH\r\n"), std::string::npos);
  EXPECT_NE(trace.find("CADID 8 31 5 0 0 0\r\n"), std::string::npos);
  EXPECT_NE(trace.find("GENCAD 1.4\r\n"), std::string::npos);
}

TEST_F(GenCADReaderTest, LengthUnits) {
  struct Case {
    const char* units;
    float mm;  // of a PLACE X of 2
  } cases[] = {{"THOU", 0.0508f}, {"MM", 2},          {"INCH", 50.8f},        {"MM100", 0.02f},
               {"USER", 0.00508f}, {"USER 1000", 0.0508f}, {"USERM 100", 0.2f}, {"USERMM 10", 0.2f},
               // Not read without a count: the code stays THOU.
               {"USERM", 0.0508f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    Read(Header(c.units) + "$COMPONENTS\nCOMPONENT R1\nPLACE 2 0\n$ENDCOMPONENTS\n");
    EXPECT_NEAR(Component("R1").MidX, c.mm, 1e-6);
  }
  EXPECT_TRUE(Logged("Dont Do this yet!!!!!!!!!"));
  EXPECT_TRUE(Logged("UNITS USERM"));
}

// Writers put header lines after "$ENDHEADER"; they still reach the header
// (a UNITS line there was an error and the file was read in thou), and a
// file that ends there has not ended inside its header.
TEST_F(GenCADReaderTest, HeaderLinesAfterEndHeaderStillCount) {
  Read("$HEADER\nGENCAD 1.4\n$ENDHEADER\nUNITS MM\n$COMPONENTS\nCOMPONENT R1\nPLACE 2 0\n$ENDCOMPONENTS\n");
  EXPECT_FLOAT_EQ(Component("R1").MidX, 2);
  EXPECT_TRUE(Logged("UNITS MM"));
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find("Unexpected input"), std::string::npos) << line;

  Form1->Memo1->Lines.Clear();
  Read(Header());
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find("ends inside"), std::string::npos) << line;
  Read("$HEADER\nGENCAD 1.4\n");
  EXPECT_TRUE(Logged("the GenCAD file ends inside $HEADER"));
  EXPECT_TRUE(Logged("the file ends early at line 2"));
}

TEST_F(GenCADReaderTest, EveryReadStartsInThou) {
  Read(Header("INCH"));
  Read("$HEADER\nGENCAD 1.4\n$ENDHEADER\n$COMPONENTS\nCOMPONENT R1\nPLACE 1000 0\n$ENDCOMPONENTS\n");
  EXPECT_FLOAT_EQ(Component("R1").MidX, 25.4f);
}

TEST_F(GenCADReaderTest, BoardOutlineGivesTracksCornersAndSize) {
  Read(Header("MM", "ORIGIN 10 5\n") +
       "$BOARD\nLINE 0 0 100 0\nLINE 100 0 100 80\nLINE 100 80 0 80\nLINE 0 80 0 0\n$ENDBOARD\n");
  ASSERT_EQ(TrackList.size(), 4u);
  for (const T_Track& t : TrackList) {
    EXPECT_EQ(t.Layer, "KEEPOUT");
    EXPECT_EQ(t.ComponentIndex, 1);
    EXPECT_EQ(t.Width, 0);
  }
  const float corners[4][2] = {{100, 0}, {100, 80}, {0, 80}, {0, 0}};
  ASSERT_EQ(CornerList.size(), 4u);
  auto corner = CornerList.begin();
  for (const auto& expected : corners) {
    EXPECT_EQ(corner->X, expected[0]);
    EXPECT_EQ(corner->Y, expected[1]);
    ++corner;
  }
  EXPECT_TRUE(Logged("KEEPOUT LAYER:  0.00  0.00 100.00  0.00)"));
  // The size is the outline's extent; the header origin plays no part.
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeX, 100);
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeY, 80);
  EXPECT_EQ(Form1->Edit30->Text(), "100.00");
  EXPECT_EQ(Form1->Edit37->Text(), " 80.00");
}

TEST_F(GenCADReaderTest, BoardMovesToItsOutlinesCorner) {
  // KiCad exports lie at negative Y: everything moves with the outline.
  Read(Header() + "$BOARD\nLINE -5 -3 95 -3\nLINE 95 -3 95 77\nLINE 95 77 -5 -3\n$ENDBOARD\n" + kLibrary +
       "$COMPONENTS\nCOMPONENT U1\nPLACE 10 20\nSHAPE S1 0 0\n$ENDCOMPONENTS\n");
  const T_Component& u1 = Component("U1");
  EXPECT_FLOAT_EQ(u1.MidX, 15);
  EXPECT_FLOAT_EQ(u1.MidY, 23);
  EXPECT_FLOAT_EQ(u1.PadX, 17);
  EXPECT_FLOAT_EQ(u1.PadY, 23);
  EXPECT_FLOAT_EQ(PadList.front().X, 17);
  EXPECT_FLOAT_EQ(TrackList.front().X1, 0);
  EXPECT_FLOAT_EQ(TrackList.front().Y1, 0);
  EXPECT_EQ(PanelSettings.BoardBottomLeftX, 0);
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeX, 100);
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeY, 80);
}

TEST_F(GenCADReaderTest, ComponentBlock) {
  Read(OneComponent("90") + "$DEVICES\n$ENDDEVICES\n");
  ASSERT_EQ(ComponentList.size(), 1u);
  const T_Component& u1 = ComponentList.front();
  EXPECT_EQ(u1.Designator, "U1");
  EXPECT_EQ(u1.Pattern, "S1");
  EXPECT_EQ(u1.Layer, "TOP");
  EXPECT_TRUE(u1.is_top);
  for (float x : {u1.MidX, u1.RefX, u1.MinX, u1.MaxX}) EXPECT_FLOAT_EQ(x, 10);
  for (float y : {u1.MidY, u1.RefY, u1.MinY, u1.MaxY}) EXPECT_FLOAT_EQ(y, 20);
  EXPECT_FLOAT_EQ(u1.Rotation, 90);
  // Pad "1" is the component's first pad.
  EXPECT_FLOAT_EQ(u1.PadX, 10);
  EXPECT_FLOAT_EQ(u1.PadY, 22);
  EXPECT_FLOAT_EQ(u1.PadSizeX, 0.8f);
  EXPECT_FLOAT_EQ(u1.PadSizeY, 1.5f);
  EXPECT_FLOAT_EQ(u1.PadArea, 100);
  EXPECT_EQ(u1.ID, 1);
  EXPECT_EQ(u1.Comment, "");
  EXPECT_FALSE(u1.is_throughhole);  // no INSERT and no drilled pin
  EXPECT_NE(Trace().find("PLACE 10 20\r\n"), std::string::npos);
}

TEST_F(GenCADReaderTest, PlacementTurnsCounterClockwise) {
  struct Case {
    const char* rotation;
    const char* shape_words;
    float x1, y1, x2, y2;  // pins "1" and "2"
    bool sizes_swap;
  } cases[] = {
      {"0", "0 0", 12, 20, 12, 21, false},
      {"90", "0 0", 10, 22, 9, 22, true},
      {"270", "0 0", 10, 18, 11, 18, true},
      {"-90", "0 0", 10, 18, 11, 18, true},
      {"180", "0 0", 8, 20, 8, 19, false},
      {"45", "0 0", 10 + std::sqrt(2.0f), 20 + std::sqrt(2.0f), 10 + 0.5f * std::sqrt(2.0f), 20 + 1.5f * std::sqrt(2.0f), false},
      // MIRRORX negates a pin's Y, MIRRORY its X, before the turn.
      {"0", "MIRRORX 0", 12, 20, 12, 19, false},
      {"0", "MIRRORY 0", 8, 20, 8, 21, false},
      {"90", "MIRRORX FLIP", 10, 22, 11, 22, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rotation) + " " + c.shape_words);
    Read(OneComponent(c.rotation, c.shape_words));
    ASSERT_EQ(PadList.size(), 2u);
    const T_Pad& pin1 = PadList.front();
    const T_Pad& pin2 = PadList.back();
    EXPECT_EQ(pin1.Name, "1");
    EXPECT_EQ(pin2.Name, "2");
    EXPECT_EQ(pin1.Designator, "U1");
    EXPECT_NEAR(pin1.X, c.x1, 1e-5);
    EXPECT_NEAR(pin1.Y, c.y1, 1e-5);
    EXPECT_NEAR(pin2.X, c.x2, 1e-5);
    EXPECT_NEAR(pin2.Y, c.y2, 1e-5);
    EXPECT_FLOAT_EQ(pin1.SizeX, c.sizes_swap ? 0.8f : 1.5f);
    EXPECT_FLOAT_EQ(pin1.SizeY, c.sizes_swap ? 1.5f : 0.8f);
  }
}

TEST_F(GenCADReaderTest, RotationKeepsItsFractionInOneTurn) {
  struct Case {
    const char* written;
    float rotation;
  } cases[] = {{"67.5", 67.5f}, {"337.5", 337.5f}, {"-90", 270}, {"450", 90}, {"45.7", 45.7f}, {"-0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    Read(OneComponent(c.written));
    EXPECT_FLOAT_EQ(Component("U1").Rotation, c.rotation);
    EXPECT_FALSE(std::signbit(Component("U1").Rotation));
  }
}

TEST_F(GenCADReaderTest, SideComesFromLayerAndFlip) {
  struct Case {
    const char* layer;
    const char* shape_words;
    const char* side;
  } cases[] = {{"TOP", "0 0", "TOP"},
               {"TOP", "0 FLIP", "BOTTOM"},
               {"BOTTOM", "0 0", "BOTTOM"},
               // How KiCad writes every bottom part.
               {"BOTTOM", "MIRRORX FLIP", "BOTTOM"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layer) + " " + c.shape_words);
    Read(OneComponent("0", c.shape_words, c.layer));
    EXPECT_EQ(Component("U1").Layer, c.side);
    EXPECT_EQ(Component("U1").is_top, std::string(c.side) == "TOP");
    // Its pads are soldered on that side.
    EXPECT_EQ(PadList.front().Layer, c.side);
  }
}

// A tab separates words as a blank does, between them and before the line
// end: "$COMPONENTS\t" was no keyword and "LAYER BOTTOM\t" no bottom, and a
// real export with a tab before each line end gave "no component to place".
TEST_F(GenCADReaderTest, TabsSeparateWordsAsBlanksDo) {
  auto read = [this](const std::string& text) {
    StartReadOutcome();
    Read(text);
    EXPECT_FALSE(ReadFailed());
    std::vector<std::string> placed = PlacedComponents();
    placed.push_back(std::to_string(PadList.size()) + " pads");
    return placed;
  };
  const std::string plain = ReadFile(TestDataPath("gencad/toorcamp2018badge.cad"));
  std::string tab_before_line_ends;
  for (const char c : plain) {
    if (c == '\n' && !tab_before_line_ends.empty() && tab_before_line_ends.back() == '\r') {
      tab_before_line_ends.insert(tab_before_line_ends.size() - 1, "\t");
    } else if (c == '\n') {
      tab_before_line_ends += '\t';
    }
    tab_before_line_ends += c;
  }
  const std::vector<std::string> as_written = read(plain);
  EXPECT_GT(as_written.size(), 30u);
  EXPECT_EQ(read(tab_before_line_ends), as_written);

  // Tabs between the words too; one inside a quoted name stays there.
  const std::string blanks = Header() + kLibrary +
                             "$COMPONENTS \nCOMPONENT \"U 1\" \nPLACE 10 20 \nLAYER BOTTOM \nROTATION 90 \n"
                             "SHAPE S1 0 0 \n$ENDCOMPONENTS \n";
  std::string tabs = blanks;
  std::replace(tabs.begin(), tabs.end(), ' ', '\t');
  tabs.replace(tabs.find("\"U\t1\""), 5, "\"U 1\"");
  const std::vector<std::string> read_with_blanks = read(blanks);
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_EQ(Component("U 1").Layer, "BOTTOM");
  EXPECT_EQ(read(tabs), read_with_blanks);
  tabs.replace(tabs.find("\"U 1\""), 5, "\"U\t1\"");
  read(tabs);
  EXPECT_EQ(ComponentList.front().Designator, "U\t1");
}

TEST_F(GenCADReaderTest, PinsNameStacksThenPads) {
  // PIN "1" PAD5 leads to PADSTACK PAD5 and from there to PAD P5; PIN "2"
  // names the pad P6 directly; PIN "3" names nothing known.
  Read(Header() +
       "$PADS\nPAD P5 ROUND 0.6\nCIRCLE 0 0 0.6\nPAD P6 RECTANGULAR 0\nRECTANGLE -1 -0.5 2 1\n$ENDPADS\n"
       "$PADSTACKS\nPADSTACK PAD5 0.6\nPAD P5 BOTTOM 0 0\nPAD P5 TOP 0 0\n$ENDPADSTACKS\n"
       "$SHAPES\nSHAPE S1\nPIN \"1\" PAD5 0 0 TOP 0 0\nPIN \"2\" P6 3 0 TOP 0 0\nPIN \"3\" P7 6 0 TOP 0 0\n"
       "$ENDSHAPES\n$COMPONENTS\nCOMPONENT J1\nSHAPE S1 0 0\n$ENDCOMPONENTS\n");
  ASSERT_EQ(PadList.size(), 3u);
  std::vector<T_Pad> pads(PadList.begin(), PadList.end());
  EXPECT_FLOAT_EQ(pads[0].SizeX, 1.2f);
  EXPECT_EQ(pads[0].Shape, "ROUND");
  EXPECT_TRUE(pads[0].is_throughhole);
  EXPECT_FLOAT_EQ(pads[0].Holesize, 0.6f);
  EXPECT_EQ(pads[0].Layer, "MUL");
  EXPECT_FLOAT_EQ(pads[1].SizeX, 2);
  EXPECT_FLOAT_EQ(pads[1].SizeY, 1);
  EXPECT_EQ(pads[1].Shape, "RECTANGLE");
  EXPECT_FALSE(pads[1].is_throughhole);
  EXPECT_EQ(pads[1].Layer, "TOP");
  EXPECT_FLOAT_EQ(pads[2].SizeX, 5);  // the stand-in size of a pad not found
  // Without INSERT, the drilled pin makes it through-hole.
  EXPECT_TRUE(Component("J1").is_throughhole);
  EXPECT_FLOAT_EQ(Component("J1").Holesize, 10);
}

TEST_F(GenCADReaderTest, InsertWordDecidesTheMount) {
  struct Case {
    const char* insert;
    bool through_hole;
  } cases[] = {{"INSERT TH\n", true}, {"INSERT SMD\n", false}, {"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.insert);
    Read(Header() + "$PADS\nPAD P1 ROUND 0.8\nCIRCLE 0 0 0.8\n$ENDPADS\n$SHAPES\nSHAPE S1\n" + c.insert +
         "PIN \"1\" P1 0 0 TOP 0 0\n$ENDSHAPES\n$COMPONENTS\nCOMPONENT J1\nSHAPE S1 0 0\n$ENDCOMPONENTS\n");
    EXPECT_EQ(Component("J1").is_throughhole, c.through_hole);
  }
}

TEST_F(GenCADReaderTest, CommentIsTheDevicesValueOrElseItsPart) {
  Read(Header() +
       "$COMPONENTS\nCOMPONENT \"R 1\"\nDEVICE \"DEV:R\"\nSHAPE \"Lib:R_0402\" 0 0\n"
       "COMPONENT C1\nDEVICE DEV_C\nSHAPE \"Lib:C_0402\" 0 0\nCOMPONENT U1\nDEVICE DEV_U\n$ENDCOMPONENTS\n"
       "$DEVICES\nDEVICE \"DEV:R\"\nPART \"0402, 10k\"\nVALUE 10k 5%\nPACKAGE \"Lib:R_0402\"\n"
       "DEVICE DEV_C\nPART \"0402, 100nF, 10V\"\nDEVICE DEV_U\nPART MCU\nPACKAGE \"Lib:QFN-32\"\n$ENDDEVICES\n");
  EXPECT_EQ(Component("R 1").Comment, "10k 5%");
  EXPECT_EQ(Component("R 1").Pattern, "Lib:R_0402");
  EXPECT_EQ(Component("C1").Comment, "0402, 100nF, 10V");
  // Without a SHAPE line the device's package names the pattern.
  EXPECT_EQ(Component("U1").Pattern, "Lib:QFN-32");
}

TEST_F(GenCADReaderTest, BlockIsAppendedWhenItsSectionEnds) {
  for (const char* ending : {"$ENDCOMPONENTS\n", "$DEVICES\n$ENDDEVICES\n"}) {
    SCOPED_TRACE(ending);
    StartReadOutcome();
    Read(Header() + "$COMPONENTS\nCOMPONENT R1\nPLACE 1 2\nCOMPONENT R2\nPLACE 3 4\n" + ending);
    EXPECT_FALSE(ReadFailed());
    ASSERT_EQ(ComponentList.size(), 2u);
    EXPECT_EQ(ComponentList.back().Designator, "R2");
    EXPECT_FLOAT_EQ(ComponentList.back().MidX, 3);
  }
}

// A file that stops inside a section, or inside a keyword line, was cut off:
// the read fails, and the block it stops in (here before its SHAPE line) is
// not placed without pads.
TEST_F(GenCADReaderTest, FileEndingInsideASectionEndsEarly) {
  const std::string components =
      "$COMPONENTS\nCOMPONENT R1\nPLACE 1 2\nSHAPE S1 0 0\nCOMPONENT R2\nPLACE 3 4\nLAYER TOP\n";
  struct Case {
    std::string text;
    const char* section;
    int last_line;
  } cases[] = {
      {Header() + kLibrary + components, "$COMPONENTS", 20},
      {Header() + kLibrary + components + "SHAPE S1 0 0", "$COMPONENTS", 21},
      {Header() + "$SHAPES\nSHAPE S1\n", "$SHAPES", 6},
      {"$HEADER\nGENCAD 1.4\n", "$HEADER", 2},
      // An end keyword cut short leaves its section open.
      {Header() + kLibrary + components + "$ENDCOMPO", "$COMPONENTS", 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Form1->Memo1->Lines.Clear();
    StartReadOutcome();
    Read(c.text);
    EXPECT_TRUE(ReadFailed());
    EXPECT_TRUE(Logged(std::string("the GenCAD file ends inside ") + c.section));
    EXPECT_TRUE(Logged("the file ends early at line " + std::to_string(c.last_line)));
    for (const T_Component& component : ComponentList) EXPECT_NE(component.Designator, "R2");
  }
}

// Every writer puts $DEVICES after $COMPONENTS: a file whose last section
// keyword is "$ENDCOMPONENTS" while its components name devices was cut
// after it, whatever follows (blank lines, a keyword cut short, a line no
// section takes). Before, every part read with a blank value and "Success".
TEST_F(GenCADReaderTest, FileEndingBeforeTheDevicesItsComponentsNameEndsEarly) {
  const std::string named = "$COMPONENTS\nCOMPONENT R1\nDEVICE \"DEV_10k\"\nPLACE 1 2\nSHAPE S1 0 0\n$ENDCOMPONENTS\n";
  const std::string unnamed = "$COMPONENTS\nCOMPONENT R1\nPLACE 1 2\nSHAPE S1 0 0\n$ENDCOMPONENTS\n";
  const std::string devices = "$DEVICES\nDEVICE \"DEV_10k\"\nVALUE 10k\n$ENDDEVICES\n";
  struct Case {
    std::string text;
    int ends_early_at;  // 0: the file is whole
  } cases[] = {
      {Header() + kLibrary + named, 19},
      {Header() + kLibrary + named + "\n  \n", 21},
      {Header() + kLibrary + named + "$", 20},
      {Header() + kLibrary + named + "\r\n$DEVICE\r", 21},
      {Header() + kLibrary + named + "$END\n", 20},
      {Header() + kLibrary + named + "UNKNOWN LINE\n\n", 21},
      {Header() + kLibrary + named + devices, 0},
      {Header() + kLibrary + devices + named, 0},
      // Components that name no device need none.
      {Header() + kLibrary + unnamed, 0},
      // A section after the components: the file goes on past them.
      {Header() + named + kLibrary, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Form1->Memo1->Lines.Clear();
    StartReadOutcome();
    Read(c.text);
    EXPECT_EQ(ReadFailed(), c.ends_early_at > 0);
    EXPECT_EQ(Logged("the GenCAD file ends after $ENDCOMPONENTS, before the $DEVICES its components name"),
              c.ends_early_at > 0);
    if (c.ends_early_at > 0) {
      EXPECT_TRUE(Logged("the file ends early at line " + std::to_string(c.ends_early_at)));
    }
  }
}

// Some exporters end the file with "$END", often without a line end, as
// editors save it too. Outside every section nothing is left open: a last
// line there that is no keyword is unexpected input, and the file is whole.
TEST_F(GenCADReaderTest, LastLineOutsideEverySectionIsUnexpectedInputNotACut) {
  const std::string whole = Header() + kLibrary +
                            "$COMPONENTS\nCOMPONENT R1\nPLACE 1 2\nSHAPE S1 0 0\nCOMPONENT R2\nPLACE 3 4\n"
                            "SHAPE S1 0 0\n$ENDCOMPONENTS\n";  // 21 lines
  struct Case {
    std::string text;
    const char* unexpected;  // the line logged
  } cases[] = {
      {whole + "$END", "Error in $File Line: 22 Unexpected input: $END "},
      {whole + "$END\n", "Error in $File Line: 22 Unexpected input: $END "},
      {whole + "$END\r\n", "Error in $File Line: 22 Unexpected input: $END "},
      {whole + "\n$END", "Error in $File Line: 23 Unexpected input: $END "},
      // A stray line, or a keyword cut short, between sections.
      {whole + "end of file", "Error in $File Line: 22 Unexpected input: end of file "},
      {whole + "$BOA", "Error in $File Line: 22 Unexpected input: $BOA "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(whole.size()));
    Form1->Memo1->Lines.Clear();
    StartReadOutcome();
    Read(c.text);
    EXPECT_FALSE(ReadFailed());
    EXPECT_TRUE(Logged(c.unexpected));
    const std::vector<std::string> log = LogLines();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("Unexpected") != std::string::npos; }),
              1);
    ASSERT_EQ(ComponentList.size(), 2u);
    EXPECT_FLOAT_EQ(Component("R2").MidX, 3);
    EXPECT_EQ(PadList.size(), 4u);
  }
}

// A component whose shape $SHAPES never defines has no pads; nothing said
// so. It is placed as before, and one line names the first of them.
TEST_F(GenCADReaderTest, ComponentsOfAnUndefinedShapeAreNamedInOneLine) {
  auto undefined_lines = [this] {
    std::vector<std::string> found;
    for (const std::string& line : LogLines())
      if (line.find("is not defined in $SHAPES") != std::string::npos) found.push_back(line);
    return found;
  };
  Read(Header() + kLibrary +
       "$COMPONENTS\nCOMPONENT U1\nPLACE 10 20\nSHAPE S1 0 0\nCOMPONENT U2\nPLACE 30 20\nSHAPE S9 0 0\n"
       "COMPONENT U3\nSHAPE S9 0 0\nCOMPONENT U4\nSHAPE \"Lib:SOT-23\" 0 0\nCOMPONENT U5\n$ENDCOMPONENTS\n");
  EXPECT_EQ(ComponentList.size(), 5u);
  EXPECT_FLOAT_EQ(Component("U2").MidX, 30);
  EXPECT_EQ(Component("U2").Pattern, "S9");
  EXPECT_EQ(PadList.size(), 2u);  // U1's
  EXPECT_EQ(undefined_lines(), (std::vector<std::string>{
                                   "Warning: shape S9 of component U2 is not defined in $SHAPES; it is placed without "
                                   "pads (2 more components with a shape that is not defined)"}));

  Form1->Memo1->Lines.Clear();
  Read(Header() + kLibrary + "$COMPONENTS\nCOMPONENT J1\nSHAPE CONN 0 0\n$ENDCOMPONENTS\n");
  EXPECT_EQ(undefined_lines(), (std::vector<std::string>{
                                   "Warning: shape CONN of component J1 is not defined in $SHAPES; it is placed "
                                   "without pads"}));
  Form1->Memo1->Lines.Clear();
  Read(OneComponent("0"));
  EXPECT_TRUE(undefined_lines().empty());
}

TEST_F(GenCADReaderTest, BlockTakesNothingFromTheBlockBefore) {
  Read(Header() + "$COMPONENTS\nCOMPONENT R1\nPLACE 1 2\nROTATION 90\nCOMPONENT R2\n$ENDCOMPONENTS\n");
  EXPECT_FLOAT_EQ(Component("R2").MidX, 0);
  EXPECT_FLOAT_EQ(Component("R2").Rotation, 0);
}

TEST_F(GenCADReaderTest, UnexpectedLinesAreReportedWithTheirLineNumbers) {
  Read("$HEADER\nGENCAD 1.4\nunits MM\n$ENDHEADER\n  $components\n\n$COMPONENTS\nCOMPONENT R1\nPIN 1\n"
       "$ENDCOMPONENTS\n$DEVICES\nDEVICE D\nFOO\n$ENDDEVICES\n$CHANGES\nx\n");
  EXPECT_TRUE(Logged("Error in $HEADER Line 3 Unexpected input units MM"));
  // The header stays open after "$ENDHEADER": its handler reports the line.
  EXPECT_TRUE(Logged("Error in $HEADER Line 5 Unexpected input   $components"));
  EXPECT_TRUE(Logged("Error in COMPONENT Line 9 Unexpected input PIN 1"));
  EXPECT_TRUE(Logged("Error in DEVICE Line 13 Unexpected input FOO"));
  EXPECT_TRUE(Logged("Error in $File Line: 16 Unexpected input: x "));
  EXPECT_EQ(ComponentList.size(), 1u);
}

TEST_F(GenCADReaderTest, MegabyteLineIsOneWordAndReadingGoesOn) {
  Read(Header() + "$COMPONENTS\n" + std::string(1 << 20, 'A') + "\nCOMPONENT R1\nPLACE 1 2\n$ENDCOMPONENTS\n");
  EXPECT_TRUE(Logged("Warning: Line to Long from this file"));
  EXPECT_FLOAT_EQ(Component("R1").MidY, 2);
}

// A shape placed by many components stops at the item budget, its pads
// counted one item each, and each pad's own copy of its pin's name one more
// per 32 bytes. The components past it keep their place without pads.
TEST_F(GenCADReaderTest, ShapesPlacedManyTimesStopAtTheItemBudget) {
  const struct {
    const char* name;
    int pins;
    std::string pin_name;
    int components;
    size_t pads;
    const char* first_left_out;
  } cases[] = {
      // 100 kB of file would otherwise place 2,000 pins on each of 1,001 parts.
      {"2,000 short pins on 1,001 parts", 2000, "1", 1001, 2'000'000, "R1000"},
      // A pin name as long as a line holds: 44 items a pad (one for the pad,
      // 43 for the name's 1,376 bytes), so 45 components of 1,000 pins fit.
      {"1,000 long pin names on 50 parts", 1000, std::string(1'376, 'N'), 50, 45'000, "R45"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form1->Memo1->Lines.Clear();
    std::string file = Header() + "$SHAPES\nSHAPE S\n";
    for (int i = 0; i < c.pins; ++i) file += "PIN " + c.pin_name + " P 0 0 TOP 0 0\n";
    file += "$ENDSHAPES\n$COMPONENTS\n";
    for (int i = 0; i < c.components; ++i) file += "COMPONENT R" + std::to_string(i) + "\nSHAPE S\n";
    Read(file + "$ENDCOMPONENTS\n");
    ASSERT_EQ(ComponentList.size(), static_cast<size_t>(c.components));
    EXPECT_EQ(PadList.size(), c.pads);
    EXPECT_TRUE(Logged(std::string("Warning: more than 2000000 pads and outline items to place; ") + c.first_left_out +
                       " and the parts after it keep their place without them"));
  }
}

// Each component holds its own copy of its device's value and package: the
// longest texts a line can hold, named by every component, count one item
// per 32 bytes against the budget, and the components past it keep none.
TEST_F(GenCADReaderTest, LongDeviceTextsNamedByEveryComponentAreBudgeted) {
  const std::string value(1'400, 'V'), package(1'400, 'P');  // 43 + 2 * 43 items a part: 15,503 parts fit
  std::string file = Header() + "$COMPONENTS\n";
  for (int i = 0; i < 16'000; ++i) file += "COMPONENT R" + std::to_string(i) + "\nDEVICE D\n";
  Read(file + "$ENDCOMPONENTS\n$DEVICES\nDEVICE D\nVALUE " + value + "\nPACKAGE " + package + "\n$ENDDEVICES\n");
  ASSERT_EQ(ComponentList.size(), 16'000u);
  EXPECT_EQ(Component("R15502").Comment, value);
  EXPECT_EQ(Component("R15502").Pattern, package);
  for (const char* left_out : {"R15503", "R15999"}) {
    EXPECT_EQ(Component(left_out).Comment, "");
    EXPECT_EQ(Component(left_out).Pattern, "");
  }
  EXPECT_TRUE(Logged("Warning: more than 2000000 pads and outline items to place; R15503 and the parts after it "
                     "keep their place without them"));
}

TEST_F(GenCADReaderTest, TraceThatCannotBeOpenedStopsTheRead) {
  Form1->ComboBox5->SetText(ScratchFile("missing/board.cad"));
  ReadGenCAD(Header() + "$COMPONENTS\nCOMPONENT R1\n$ENDCOMPONENTS\n");
  EXPECT_TRUE(ComponentList.empty());
  EXPECT_TRUE(Logged("cannot open file " + ScratchFile("missing/board.TST") + " (no such folder); nothing was written"));
}

}  // namespace
