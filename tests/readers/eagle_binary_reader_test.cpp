// The Eagle binary board reader on boards built record by record, one
// behaviour each.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "readers/scan_eagle/eagle_binary_records.h"
#include "eagle_binary_builder.h"
#include "eagle_budget_test_support.h"
#include "test_support.h"

namespace {

constexpr int32_t kMm = 10000;  // 0.1 micrometre units

class EagleBinaryReaderTest : public BoardTest {
 protected:
  void Read(const std::string& bytes) {
    const std::string input = ScratchFile("board.brd");
    WriteFile(input, bytes);
    Form1->ComboBox5->SetText(input);
    StartReadOutcome();
    ReadEagleBRD(bytes);
  }
  const T_Component& Part(const std::string& designator) const {
    for (const T_Component& c : ComponentList)
      if (c.Designator == designator) return c;
    ADD_FAILURE() << "no component " << designator;
    return ComponentList.front();
  }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  std::string Side(const char* extension) const {
    return ReadFile(std::filesystem::path(Form1->ComboBox5->Text()).replace_extension(extension).string());
  }
};

// Header and layers; the caller adds libraries, drawing and elements.
EagleBinaryBuilder Start() {
  EagleBinaryBuilder b;
  b.Layer(1, "Top");
  b.Layer(20, "Dimension");
  b.EndOfLayers();
  return b;
}

// Three packages in the first library, two in the second: an element names
// its package by library number and index within that library.
TEST_F(EagleBinaryReaderTest, ElementsTakeTheirPackageByLibraryAndIndex) {
  EagleBinaryBuilder b = Start();
  b.Library("first");
  for (const char* name : {"P1", "P2", "P3"}) {
    b.Package(name);
    b.Smd(0, 0, 5000, 5000, 1, "1");
  }
  b.Library("second");
  b.Package("Q1");
  b.Pad(0, 0, 4000, 8000, 1, "1");
  b.Package("Q2");
  b.Smd(0, 0, 5000, 5000, 1, "1");
  b.Element(254000, -254000, 2, 2, 0, "R1", "10k");
  b.Element(10 * kMm, 20 * kMm, 1, 3, 0, "C1", "100nF");
  b.Element(0, 0, 2, 1, 0, "J1", "CONN");
  b.Signal("GND");
  Read(b.Build());

  ASSERT_EQ(ComponentList.size(), 3u);
  const T_Component& r1 = Part("R1");
  EXPECT_EQ(r1.Pattern, "Q2");
  EXPECT_EQ(r1.Comment, "10k");
  EXPECT_FLOAT_EQ(r1.MidX, 25.4f);
  EXPECT_FLOAT_EQ(r1.MidY, -25.4f);
  EXPECT_FALSE(r1.is_throughhole);
  EXPECT_EQ(Part("C1").Pattern, "P3");
  EXPECT_EQ(Part("J1").Pattern, "Q1");
  EXPECT_TRUE(Part("J1").is_throughhole);
  EXPECT_FLOAT_EQ(Part("J1").Holesize, 1.0f);
  // Package numbering within each library: 1, 2, 3, 1, 2.
  const std::string trace = Side(".TST");
  for (const char* line : {"<package = \"P3\" library = \"first\"  PID=3 LID =1 ID =3 0 0",
                           "<package = \"Q1\" library = \"second\"  PID=1 LID =2 ID =4 0 0",
                           "<package = \"Q2\" library = \"second\"  PID=2 LID =2 ID =5 0 0"})
    EXPECT_NE(trace.find(line), std::string::npos) << line;
}

// Byte 17 of an element: the angle in steps of 22.5 degrees in its low
// four bits, the mirror in bit 4. The library number is no mirror flag.
TEST_F(EagleBinaryReaderTest, AngleAndMirrorComeFromTheTurnByte) {
  struct Case {
    int turn;
    float rotation;
    bool mirrored;
  };
  const Case cases[] = {{0, 0, false}, {1, 22, false}, {4, 90, false}, {8, 180, false},
                        {12, 270, false}, {0x10, 0, true}, {0x14, 90, true}, {0x1C, 270, true}};
  EagleBinaryBuilder b = Start();
  b.Library("lib");
  b.Package("SO8");
  b.Smd(0, 0, 5000, 5000, 1, "1");
  for (size_t i = 0; i < std::size(cases); ++i)
    b.Element(0, 0, 1, 1, cases[i].turn, "U" + std::to_string(i), "X");
  Read(b.Build());
  ASSERT_EQ(ComponentList.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].turn);
    const T_Component& c = Part("U" + std::to_string(i));
    EXPECT_FLOAT_EQ(c.Rotation, cases[i].rotation);
    EXPECT_EQ(c.Mirrored, cases[i].mirrored);
    EXPECT_EQ(c.is_top, !cases[i].mirrored);
    EXPECT_EQ(c.Layer, cases[i].mirrored ? "BOTTOM" : "TOP");
  }
}

// Pads are turned counter-clockwise with the part and, on a mirrored part,
// flipped across its vertical axis onto the bottom; the part keeps its side
// whatever its pads and lines are.
TEST_F(EagleBinaryReaderTest, PlacesPadsByAngleAndMirror) {
  EagleBinaryBuilder b = Start();
  b.Library("lib");
  b.Package("CHIP");
  b.Smd(1 * kMm, 2 * kMm, 5000, 2500, 1, "1");
  b.Wire(20, 0, 0, kMm, 0);  // an outline line drawn in the package
  b.Element(10 * kMm, 20 * kMm, 1, 1, 4, "R90", "X");
  b.Element(10 * kMm, 20 * kMm, 1, 1, 0x10, "RM", "X");
  Read(b.Build());
  std::map<std::string, const T_Pad*> pads;
  for (const T_Pad& pad : PadList) pads[pad.Designator] = &pad;
  ASSERT_EQ(pads.size(), 2u);
  EXPECT_FLOAT_EQ(pads["R90"]->X, 8.0f);
  EXPECT_FLOAT_EQ(pads["R90"]->Y, 21.0f);
  EXPECT_EQ(pads["R90"]->Layer, "TOP");
  EXPECT_FLOAT_EQ(pads["RM"]->X, 9.0f);
  EXPECT_FLOAT_EQ(pads["RM"]->Y, 22.0f);
  EXPECT_EQ(pads["RM"]->Layer, "BOTTOM");
  EXPECT_FLOAT_EQ(pads["RM"]->SizeX, 1.0f);
  EXPECT_TRUE(Part("R90").is_top);
  EXPECT_FALSE(Part("RM").is_top);
  EXPECT_FLOAT_EQ(Part("R90").PadX, 8.0f);
}

// The board drawing stands after the last library; its dimension lines
// (not its arcs of a form not read) and those of placed packages give the
// outline.
TEST_F(EagleBinaryReaderTest, OutlineFromTheDrawingAndPlacedPackages) {
  EagleBinaryBuilder b = Start();
  b.Library("lib");
  b.Package("EDGE");
  b.Wire(20, 0, 0, 0, 80 * kMm, 1270);
  b.Wire(21, 0, 0, 1 * kMm, 0, 1270);
  b.Wire(20, 0, 0, 0x7404d83c, 0x7404d83c, 0, true);  // an arc: no end points
  b.EndLibrary();
  b.Wire(20, 0, 0, 100 * kMm, 0);
  b.Wire(20, 100 * kMm, 0, 100 * kMm, 10 * kMm, 0, true);
  b.Circle(21, 5 * kMm, 5 * kMm, 2 * kMm);
  b.Element(100 * kMm, 0, 1, 1, 0, "U$1", "");
  Read(b.Build());
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeX, 100.0f);
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeY, 80.0f);
  EXPECT_EQ(Form1->Edit30->Text(), "100.00");
  EXPECT_EQ(Form1->Edit37->Text(), " 80.00");
  ASSERT_FALSE(PackageTrackList.empty());
  EXPECT_FLOAT_EQ(PackageTrackList.front().Width, 0.254f);
  EXPECT_EQ(PackageTrackList.front().Layer, "DIMENSION");
  ASSERT_EQ(ArcList.size(), 1u);
  EXPECT_FLOAT_EQ(ArcList.front().Radius, 2.0f);
}

// An outline arc bounds the board at its ends and where it bulges, never
// at its centre: on the board drawing (before, left out whole: a round
// board had no size) and in a placed package, as a wire-arc or as an arc
// record with its curve.
TEST_F(EagleBinaryReaderTest, OutlineArcsBoundTheBoardWhereTheyBulge) {
  // Two half circles around (25, 25) mm; their chords are level, so the
  // centre's y is held.
  EagleBinaryBuilder round = Start();
  round.ArcWire(20, 0, 25 * kMm, 50 * kMm, 25 * kMm, 25 * kMm, true);
  round.ArcWire(20, 50 * kMm, 25 * kMm, 0, 25 * kMm, 25 * kMm, true);
  round.ArcWire(21, 0, 0, 100 * kMm, 0, 0, true);  // not the outline
  Read(round.Build());
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeX, 50.0f);
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeY, 50.0f);

  // A half circle from (0, -5) to (0, 5) mm reaching 5 mm to its package's
  // right, placed at (20, 20) plain and mirrored (the mirror flips it left).
  for (const bool arc_record : {false, true}) {
    SCOPED_TRACE(arc_record ? "arc record" : "wire-arc");
    EagleBinaryBuilder b = Start();
    b.Library("lib");
    b.Package("TAB");
    if (arc_record) {
      EagleBinaryBuilder::Record& arc = b.Raw(0x24);
      arc[3] = 20;
      arc[10] = arc[11] = 0xFF;  // y1 -5 mm: -50000
      arc[8] = 0xB0, arc[9] = 0x3C;
      arc[16] = 0x50, arc[17] = 0xC3;  // y2 5 mm: 50000
      arc[20] = 180;  // the curve
    } else {
      b.ArcWire(20, 0, -5 * kMm, 0, 5 * kMm, 0, true);
    }
    b.Element(20 * kMm, 20 * kMm, 1, 1, 0, "T1", "");
    b.Element(60 * kMm, 20 * kMm, 1, 1, 0x10, "T2", "");
    Read(b.Build());
    std::vector<std::pair<float, float>> corners;
    for (const T_Corner& c : CornerList) corners.emplace_back(c.X, c.Y);
    EXPECT_NE(std::find(corners.begin(), corners.end(), std::make_pair(25.0f, 20.0f)), corners.end());
    EXPECT_NE(std::find(corners.begin(), corners.end(), std::make_pair(55.0f, 20.0f)), corners.end());
    EXPECT_FLOAT_EQ(PanelSettings.BoardSizeX, 40.0f);  // the ends' 20 to 60 mm
    EXPECT_FLOAT_EQ(PanelSettings.BoardSizeY, 10.0f);
  }
}

// Real wire-arc records, byte for byte, of each kind of chord: their ends
// and turn. The fourth bytes of the end fields hold the centre's x where
// the chord is nearer upright and its y where it is nearer level or at
// exactly 45 degrees (taken as x, the tie below would be an arc of 3.1
// degrees of radius 1.66 mm).
TEST(EagleArcWireTest, RealRecordsGiveTheirEndsAndTurn) {
  const struct {
    const char* name;
    const char* bytes;
    float x1, y1, x2, y2;
    double sweep;
  } cases[] = {
      // DuinoMite_Rev_C.brd (Eagle 4.16), bytes 0x6AC8 and 0x6AF8: two
      // rounded corners of its outline, centre x 34.29 and 31.75 mm, radius
      // 2.54 mm, turning counter-clockwise and clockwise.
      {"upright, counter-clockwise",
       "\x22\x00\x30\x14\x3c\xd8\x04\x74\xcd\x4a\x02\x3b\x4b\xf5\x04\x05\xa5\x04\x02\x00\xf6\x04\x20\x81", 31.75f,
       15.0221f, 32.4939f, 13.2261f, 44.998},
      {"upright, clockwise",
       "\x22\x00\x30\x14\x65\x1e\x05\x3c\x8b\xdb\x01\xd8\x74\x3b\x05\x04\x63\x95\x01\x00\xf6\x04\x00\x81", 33.5461f,
       12.1739f, 34.29f, 10.3779f, -44.998},
      // DuinoMite_Rev_C.brd, byte 0x9360 (layer 21): a quarter circle of
      // radius 0.508 mm on a level chord, centre y 3.0916 mm.
      {"level",
       "\x22\x00\x30\x15\xca\x04\x02\xc4\xcc\x86\x00\x78\xda\x20\x02\x00\xcc\x86\x00\x00\xf6\x04\x00\x81", 13.2298f,
       3.4508f, 13.9482f, 3.4508f, -90},
      // DuinoMite_Rev_C.brd, byte 0x8B80 (layer 21; the same bytes stand in
      // DUINOMITE-MEGA_Rev_C.brd, and on layer 29 in DuinoMite-Mini_Rev_C.brd):
      // a chord of 0.0635 mm each way, centre y 1.0794 mm, a quarter circle
      // of radius 0.0634 mm.
      {"tie",
       "\x22\x00\x30\x15\xd1\x56\x00\x2a\xb0\x27\x00\x2a\x4c\x59\x00\x00\x2b\x2a\x00\x00\xf6\x04\x20\x81", 2.2225f,
       1.016f, 2.286f, 1.0795f, 90.181},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EagleRecord record(std::string_view(c.bytes, 24));
    ASSERT_TRUE(IsEagleArcWire(record));
    const EagleArcWire arc = ReadEagleArcWire(record);
    EXPECT_FLOAT_EQ(arc.x1, c.x1);
    EXPECT_FLOAT_EQ(arc.y1, c.y1);
    EXPECT_FLOAT_EQ(arc.x2, c.x2);
    EXPECT_FLOAT_EQ(arc.y2, c.y2);
    EXPECT_NEAR(arc.sweep, c.sweep, 0.01);
  }
}

// Libraries are bounded by their record counts: a hole (0x28) inside a
// package ends nothing, and the libraries after it are read.
TEST_F(EagleBinaryReaderTest, HoleInAPackageEndsNoLibrary) {
  EagleBinaryBuilder b = Start();
  b.Library("holes");
  b.Package("MOUNT");
  b.Hole(0, 0, 30000);
  b.Hole(kMm, 0, 30000);
  b.Library("rcl");
  b.Package("R0402");
  b.Smd(0, 0, 5000, 5000, 1, "1");
  b.Element(0, 0, 2, 1, 0, "R1", "1k");
  Read(b.Build());
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_EQ(Part("R1").Pattern, "R0402");
  EXPECT_NE(Side(".TST").find("</p 28>"), std::string::npos);
}

// Package indices are full numbers: the 300th package of a library is
// found as such. The library's long name, the last text of the table, is
// read and the elements after it too.
TEST_F(EagleBinaryReaderTest, PackageIndexIsNoByte) {
  EagleBinaryBuilder b = Start();
  b.Library("a_big_library");
  for (int i = 1; i <= 300; ++i) b.Package("P" + std::to_string(i));
  b.Element(0, 0, 1, 300, 0, "U1", "X");
  b.Element(0, 0, 1, 44, 0, "U2", "X");
  Read(b.Build());
  EXPECT_EQ(Part("U1").Pattern, "P300");
  EXPECT_EQ(Part("U2").Pattern, "P44");
  EXPECT_NE(Side(".TST").find("<library name= \"a_big_library\">"), std::string::npos);
}

// A trace that cannot be created is logged and the board read all the same.
TEST_F(EagleBinaryReaderTest, ReadsOnWithoutItsTraces) {
  EagleBinaryBuilder b = Start();
  b.Library("lib");
  b.Package("SO8");
  b.Element(0, 0, 1, 1, 0, "U1", "X");
  const std::string input = ScratchFile("missing_folder/board.brd");
  Form1->ComboBox5->SetText(input);
  ReadEagleBRD(b.Build());
  EXPECT_EQ(ComponentList.size(), 1u);
  const std::vector<std::string> lines = LogLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("cannot open file ", 0) == 0 && line.find("board.PIG") != std::string::npos;
  }));
}

// An element whose package the board does not hold gets no pattern (not
// the previous element's) and a log line.
TEST_F(EagleBinaryReaderTest, ElementWithoutPackageGetsNoPattern) {
  EagleBinaryBuilder b = Start();
  b.Library("lib");
  b.Package("SO8");
  b.Pad(0, 0, 4000, 8000, 1, "1");
  b.Element(0, 0, 1, 1, 0, "U1", "X");
  b.Element(0, 0, 3, 1, 0, "U2", "X");
  Read(b.Build());
  EXPECT_EQ(Part("U1").Pattern, "SO8");
  EXPECT_EQ(Part("U2").Pattern, "");
  EXPECT_FALSE(Part("U2").is_throughhole);
  EXPECT_TRUE(Logged("Eagle element U2: library 3 holds no package 1; it has no pattern"));
  EXPECT_EQ(std::count_if(PadList.begin(), PadList.end(), [](const T_Pad& p) { return p.Designator == "U2"; }), 0);
}

// Long texts come from the table in the order of the records that use them:
// layer names, library names, a package's name before its description, an
// element's value before its designator, texts, pad names.
TEST_F(EagleBinaryReaderTest, LongTextsInTableOrder) {
  EagleBinaryBuilder b;
  b.Layer(1, "Top");
  b.Layer(101, "Drill_legend");
  b.EndOfLayers();
  b.Library("a_long_library");
  b.Package("QFN50P700X700", "<b>QFN</b> 48 pins");
  b.Pad(0, 0, 4000, 8000, 1, "SHIELD1");
  b.Smd(0, 0, 5000, 5000, 1, "GND@3");  // five characters fit the field
  b.PlainText(21, 0, 0, "http://example.org/");
  b.Element(0, 0, 1, 1, 0, "VR1(3.3V)", "MCP1700T-3302E/MB");
  b.Element(0, 0, 1, 1, 0, "C16", "CE 100uF/35V/6.3x11mm/RM2.5");
  b.Signal("D8/UEXT_#CS");
  Read(b.Build());
  EXPECT_EQ(Part("VR1(3.3V)").Comment, "MCP1700T-3302E/MB");
  EXPECT_EQ(Part("C16").Comment, "CE 100uF/35V/6.3x11mm/RM2.5");
  EXPECT_EQ(Part("C16").Pattern, "QFN50P700X700");
  std::vector<std::string> names;
  for (const T_Pad& pad : PackagePadList) names.push_back(pad.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"SHIELD1", "GND@3"}));
  const std::string trace = Side(".TST");
  EXPECT_NE(trace.find("name=\"Drill_legend\""), std::string::npos);
  EXPECT_NE(trace.find("<library name= \"a_long_library\">"), std::string::npos);
  EXPECT_NE(trace.find("<signal name=\"D8/UEXT_#CS\">"), std::string::npos);
  EXPECT_NE(Side(".PIG").find("<library name= \"a_long_library\">"), std::string::npos);
}

// A long name whose text the table does not hold, or holds empty, fails the
// read as a cut there would: the line names the byte where that text should
// start. Before, the names were left empty under "Success", and a board
// whose table was zero-filled placed parts without designator or value.
TEST_F(EagleBinaryReaderTest, LongNameTheTableDoesNotHoldFailsTheRead) {
  const auto board = [](int board_texts_marked_long) {
    EagleBinaryBuilder b = Start();
    // Board texts marked long whose texts the table lacks: they take the
    // table's first texts, and the long names after them what is left.
    for (int i = 0; i < board_texts_marked_long; ++i) b.Raw(0x31)[18] = 0x7F;
    b.Library("lib");
    b.Package("A_LONG_PACKAGE_NAME");
    b.Smd(0, 0, 5000, 5000, 1, "1");
    b.Element(0, 0, 1, 1, 0, "R1", "a value too long for it");
    return b;
  };
  const std::string whole = board(0).Build();
  Read(whole);
  ASSERT_FALSE(ReadFailed()) << LogLines().back();
  EXPECT_EQ(Part("R1").Comment, "a value too long for it");
  EXPECT_EQ(Part("R1").Pattern, "A_LONG_PACKAGE_NAME");

  const size_t table = board(0).Build(false).size();
  std::string zero_filled = whole;
  std::fill(zero_filled.begin() + static_cast<std::ptrdiff_t>(table), zero_filled.end(), '\0');
  std::string empty_value = whole;
  const size_t value = empty_value.find("a value too long");
  empty_value[value] = '\0';
  const std::string short_table = board(2).Build();
  const struct {
    const char* name;
    std::string bytes;
    size_t ends_at;
    bool cut;  // the file ends where its table should start: a cut there
  } cases[] = {
      {"no table after the layers", board(0).Build(false), table, true},
      {"a table zero-filled from its start", zero_filled, table, false},
      {"an empty text in the table", empty_value, value, false},
      {"a table short of texts", short_table, short_table.size() - 1, false},  // at its last, empty, text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form1->Memo1->Lines.Clear();
    Read(c.bytes);
    EXPECT_TRUE(ReadFailed());
    const std::vector<std::string> log = LogLines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.back(), "the file ends early at byte " + std::to_string(c.ends_at));
    if (!c.cut) {
      EXPECT_NE(log[log.size() - 2].find("names a long text that the long-name table does not hold"),
                std::string::npos);
    }
  }
}

// Records and long-name table whole, but a count larger than the file: one
// line names the count and the file's size, and the read fails.
TEST_F(EagleBinaryReaderTest, CountTooLargeForTheFileFailsTheRead) {
  EagleBinaryBuilder b = Start();
  b.Library("lib");  // record 4
  b.Package("SO8");  // record 5
  b.Smd(0, 0, 5000, 5000, 1, "1");
  b.Element(0, 0, 1, 1, 0, "R1", "X");
  const std::string whole = b.Build();
  const auto with = [&](size_t at, std::initializer_list<uint8_t> values) {
    std::string bytes = whole;
    for (const uint8_t value : values) bytes[at++] = static_cast<char>(value);
    return bytes;
  };
  const std::string size = std::to_string(whole.size());
  struct Case {
    const char* name;
    std::string bytes;
    std::string line;
  } cases[] = {
      {"library", with(4 * 24 + 4, {0xFF, 0xFF, 0xFF, 0x7F}),
       "This Eagle file's library \"lib\" counts 2147483647 records: more than its " + size + " bytes can hold"},
      {"package", with(5 * 24 + 2, {0xFF, 0xFF}),
       "This Eagle file's package \"SO8\" counts 65535 records: more than its " + size + " bytes can hold"},
      {"header", with(4, {0x40, 0x42, 0x0F, 0x00}),
       "This Eagle file's header counts 1000000 records: more than its " + size + " bytes can hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form1->Memo1->Lines.Clear();
    Read(c.bytes);
    EXPECT_TRUE(ReadFailed());
    const std::vector<std::string> log = LogLines();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.rfind("This Eagle file's ", 0) == 0; }),
              1);
    EXPECT_TRUE(Logged(c.line));
  }
}

// Texts are Latin-1: "µ" reaches the value as UTF-8; control bytes become
// blanks.
TEST_F(EagleBinaryReaderTest, TextsBecomeUtf8WithoutControlBytes) {
  EagleBinaryBuilder b = Start();
  b.Library("lib");
  b.Package("C");
  b.Smd(0, 0, 5000, 5000, 1, "1");
  b.Element(0, 0, 1, 1, 0, "C11", std::string("1\xB5\x01" "F"));
  Read(b.Build());
  EXPECT_EQ(Part("C11").Comment, "1\xC2\xB5 F");
}

// A board file with no end-of-layers record (a schematic) holds no board.
TEST_F(EagleBinaryReaderTest, NoEndOfLayersIsNoBoard) {
  EagleBinaryBuilder b;
  b.Layer(1, "Top");
  b.Library("lib");
  Read(b.Build());
  EXPECT_TRUE(ReadFailed());
  EXPECT_EQ(LogLines().back(), "This Eagle file has no end-of-layers record: it holds no board");
  EXPECT_TRUE(ComponentList.empty());
}

// Trace lines as the records give them.
TEST_F(EagleBinaryReaderTest, TraceLines) {
  EagleBinaryBuilder b;
  b.Layer(1, "Top", 0x11, 1, 4);
  b.Layer(16, "Bottom", 0, 1, 1);
  b.EndOfLayers();
  b.Library("lib");
  b.Package("P");
  b.Pad(10000, 0, 4000, 8000, 3, "1");
  b.Pad(0, 0, 4000, 8000, 0, "2");
  EagleBinaryBuilder::Record& arc = b.Raw(0x24);
  arc[3] = 20;
  arc[20] = 90;
  b.Element(0, 0, 1, 1, 4, "R1", "10k");
  b.Signal("GND");
  b.Contact(1, 2);
  Read(b.Build());
  const std::string trace = Side(".TST");
  for (const char* line : {
           "<layer number=\"1\" name=\"Top\" color=\"4\" fill=\"1\" visible=\"no\" active=\"yes\"/>\r\n",
           "<layer number=\"16\" name=\"Bottom\" color=\"1\" fill=\"1\" visible=\"yes\" active=\"no\"/>\r\n",
           "<pad name=\"1\" x=\" 1.000\" y=\" 0.000\" drill=\"0.8000\" diameter=\"1.6000\"rot=\"R90\"/> 03\r\n",
           "diameter=\"1.6000\" shape=\"square\" rot=\"R90\"/> 00\r\n",
           "layer=\"20\" curve=\" 90\"/>diro\r\n",
           "<element name=\"R1\" library=\"lib\" package=\"P\" value=\"10k\" x=\" 0.000\" y=\" 0.000\" smashed=\"yes\" "
           "rot=\"MR90 \">\r\n",
           "<contactref element=\"R1\" pad=\"2\"/> \r\n",
       })
    EXPECT_NE(trace.find(line), std::string::npos) << line;
  const std::string pig = Side(".PIG");
  EXPECT_NE(pig.find("<component=\"R1\"  package=\"P\" value=\"10k\""), std::string::npos);
  EXPECT_NE(pig.find("pad =\"2\""), std::string::npos);
}

// A file of full length whose records are zeros from some point on (a copy
// or a disk that failed) has lost them as a cut file has: no record has
// type 0, so the records end at the first such record and the read fails
// there, whatever stands after it.
TEST_F(EagleBinaryReaderTest, RecordOfTypeZeroEndsTheRecordsAsACut) {
  EagleBinaryBuilder b = Start();
  b.Library("lib");
  b.Package("SO8");
  b.Smd(0, 0, 5000, 5000, 1, "1");
  b.Element(1 * kMm, 0, 1, 1, 0, "U1", "a value too long for it");
  b.Element(2 * kMm, 0, 1, 1, 0, "U2", "X");  // records 9 and 10
  b.Element(3 * kMm, 0, 1, 1, 0, "U3", "X");
  b.Signal("GND");
  const std::string whole = b.Build();
  Read(whole);
  ASSERT_FALSE(ReadFailed());
  ASSERT_EQ(ComponentList.size(), 3u);

  const size_t u2 = 9 * 24;
  ASSERT_EQ(whole[u2], '\x2E');
  const struct {
    const char* name;
    size_t from, to;  // the bytes made zero
    size_t ends_at;
  } cases[] = {
      {"zeros from the middle of U2's element record to the end", u2 + 12, whole.size(), u2 + 24},
      {"U2's element record zero", u2, u2 + 24, u2},
      {"the type byte of U2's text record zero", u2 + 24, u2 + 25, u2 + 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string damaged = whole;
    std::fill(damaged.begin() + static_cast<std::ptrdiff_t>(c.from), damaged.begin() + static_cast<std::ptrdiff_t>(c.to),
              '\0');
    Form1->Memo1->Lines.Clear();
    Read(damaged);
    EXPECT_TRUE(ReadFailed());
    const std::vector<std::string> log = LogLines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.back(), "the file ends early at byte " + std::to_string(c.ends_at));
    EXPECT_EQ(log[log.size() - 2], "Eagle record " + std::to_string(c.ends_at / 24) + " at byte " +
                                       std::to_string(c.ends_at) + " has type 0, which no record has: the records "
                                       "end there");
    EXPECT_EQ(Part("U1").Comment, "");  // a cut file has no long texts
    for (const T_Component& part : ComponentList) EXPECT_NE(part.Designator, "U3");
  }
}

// Cut-off and garbage files end without a crash, a hang or a read past
// their bytes; an incomplete last record is dropped.
TEST_F(EagleBinaryReaderTest, CutAndGarbageFilesEndCleanly) {
  EagleBinaryBuilder b = Start();
  b.Library("lib");
  b.Package("SO8");
  b.Smd(0, 0, 5000, 5000, 1, "1");
  b.Element(0, 0, 1, 1, 0, "U1", "X");
  b.Element(0, 0, 1, 1, 0, "U2", "X");
  const std::string whole = b.Build(false);
  for (size_t size = 0; size <= whole.size(); size += 7) Read(whole.substr(0, size));
  Read(whole.substr(0, whole.size() - 12));
  EXPECT_EQ(ComponentList.size(), 1u);
  EXPECT_TRUE(ReadFailed());
  EXPECT_EQ(LogLines().back(), "the file ends early at byte " + std::to_string(whole.size() - 12));

  std::string garbage(5000, '\0');
  uint32_t seed = 7;
  for (char& c : garbage) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 16);
  }
  for (size_t i = 0; i < garbage.size(); i += 24 * 5) garbage[i] = static_cast<char>(0x19 + (i / 120) % 0x26);
  garbage[24] = 0x1B;
  Read(garbage);
  SUCCEED();
}

// How often `what` occurs in `text`.
size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

// One package of 2,000 pads placed by 1,001 elements: the placement stops
// at the budget and names the first part left out; it keeps its place and
// pattern. The read goes on and does not fail.
TEST_F(EagleBinaryReaderTest, PlacementStopsAtTheBudget) {
  EagleBinaryBuilder b = Start();
  b.Library("lib");
  b.Package("BIG");
  for (int i = 0; i < 2000; ++i) b.Smd(i * kMm, 0, 5000, 5000, 1, std::to_string(i + 1));
  for (int i = 1; i <= 1001; ++i) b.Element(kMm, 2 * kMm, 1, 1, 0, "R" + std::to_string(i), "10k");
  Read(b.Build());
  EXPECT_FALSE(ReadFailed());
  EXPECT_EQ(ComponentList.size(), 1001u);
  EXPECT_EQ(PadList.size(), 2'000'000u);
  EXPECT_TRUE(Logged(kEagleBudgetLine + "R1001 and the parts after it keep their place without them"));
  EXPECT_EQ(PadsOf("R1001").size(), 0u);
  EXPECT_EQ(Part("R1001").Pattern, "BIG");
  EXPECT_FLOAT_EQ(Part("R1001").MidY, 2);
}

// A long package name given once, named by many elements: each part's copy
// of it (and the traces' lines that repeat it) counts against the budget.
// Four copies of each part fit for 61 parts in 2,000,000 times 32 bytes:
// from the 62nd on, parts keep no pattern. What is left cannot list the
// first part's pads with the name once more, so no part takes geometry,
// and the package listing holds no pad.
TEST_F(EagleBinaryReaderTest, PackageNameCopiedIntoEveryPartCountsItsBytes) {
  const std::string long_name(256 * 1024, 'P');
  EagleBinaryBuilder b = Start();
  b.Library("lib");
  b.Package(long_name);
  b.Smd(-kMm, 0, 5000, 5000, 1, "1");
  b.Smd(kMm, 0, 5000, 5000, 1, "2");
  for (int i = 1; i <= 70; ++i) b.Element(kMm, 2 * kMm, 1, 1, 0, "R" + std::to_string(i), "10k");
  b.Signal("GND");
  b.Contact(1, 1);
  Read(b.Build());
  EXPECT_FALSE(ReadFailed());
  EXPECT_EQ(ComponentList.size(), 70u);
  EXPECT_EQ(Part("R61").Pattern, long_name);
  EXPECT_EQ(Part("R62").Pattern, "");
  EXPECT_TRUE(Logged(kEagleBudgetLine + "R1 and the parts after it keep their place without them"));
  EXPECT_TRUE(PadList.empty());
  const std::string pig = Side(".PIG");
  EXPECT_EQ(Count(pig, "<component=\"R61\"  package=\"" + long_name), 2u);
  EXPECT_EQ(Count(pig, " pad =\""), 0u);
}

// The package listing writes each placed pad with its part's value: a long
// value on a package of many pads counts against the budget, and the
// listing ends on the pads of the parts placed before it.
TEST_F(EagleBinaryReaderTest, PackageListingEndsOnThePartsPlaced) {
  EagleBinaryBuilder b = Start();
  b.Library("lib");
  b.Package("MANY");
  for (int i = 0; i < 2000; ++i) b.Smd(i * kMm, 0, 5000, 5000, 1, std::to_string(i + 1));
  b.Element(0, 0, 1, 1, 0, "R1", "10k");
  b.Element(0, 0, 1, 1, 0, "R2", std::string(40'000, 'V'));
  b.Element(0, 0, 1, 1, 0, "R3", "10k");
  b.Signal("GND");
  b.Contact(1, 1);
  Read(b.Build());
  EXPECT_FALSE(ReadFailed());
  EXPECT_TRUE(Logged(kEagleBudgetLine + "R2 and the parts after it keep their place without them"));
  EXPECT_EQ(PadList.size(), 2000u);
  const std::string pig = Side(".PIG");
  EXPECT_EQ(Count(pig, " pad =\""), 2000u);
  EXPECT_EQ(Count(pig, "<component=\"R1\" package=\"MANY\" value=\"10k\" pad =\""), 2000u);
}

// Contacts echo their element's designator in the trace: a long one named
// by many contacts is written within the budget, and the contacts past it
// name no element.
TEST_F(EagleBinaryReaderTest, ContactsEchoALongDesignatorWithinTheBudget) {
  const std::string long_name(1 << 20, 'D');
  EagleBinaryBuilder b = Start();
  b.Library("lib");
  b.Package("P");
  b.Smd(0, 0, 5000, 5000, 1, "1");
  b.Element(0, 0, 1, 1, 0, long_name, "10k");
  b.Signal("GND");
  for (int i = 0; i < 100; ++i) b.Contact(1, 1);
  Read(b.Build());
  const std::string trace = Side(".TST");
  EXPECT_EQ(Count(trace, "<contactref element=\"" + long_name + "\" pad=\"1\"/> \r\n"), 61u);
  EXPECT_EQ(Count(trace, "<contactref element=\"\" pad=\"1\"/> \r\n"), 39u);
}

}  // namespace
