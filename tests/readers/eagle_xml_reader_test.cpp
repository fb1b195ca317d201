// The Eagle XML board reader on small boards written for one behaviour
// each, and its attribute and rotation helpers.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "bench/process_memory.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "readers/scan_eagle/eagle_placement.h"
#include "readers/scan_eagle/eagle_xml_attributes.h"
#include "readers/scan_eagle/eagle_xml_pieces.h"
#include "eagle_budget_test_support.h"
#include "test_support.h"

namespace {

// Fixture for reading one board text and checking what the reader leaves in the global lists, the
// log and the trace file. Read must run before Trace, Logged and PadNamed mean anything.
class EagleXmlReaderTest : public BoardTest {
 protected:
  // The scratch path goes into ComboBox5 before the read because the reader names its trace file
  // after that path. The same text is also passed directly, so the copy on disk serves only as the
  // trace's location.
  void Read(const std::string& text) {
    const std::string input = ScratchFile("board.brd");
    WriteFile(input, text);
    Form1->ComboBox5->SetText(input);
    ReadEagleXML(text);
  }
  // Matches whole log lines only: a line that merely contains the text does not count.
  bool Logged(const std::string& line) const {
    std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // The trace sits next to the input with its extension swapped, e.g. ".../board.brd" gives
  // ".../board.TST".
  std::string Trace() const { return ReadFile(std::filesystem::path(Form1->ComboBox5->Text()).replace_extension(".TST")); }
  // Linear search by pad name. On a miss it records a non-fatal failure and still returns a
  // reference, the first pad, so callers assert the pad count first.
  const T_Pad& PadNamed(const std::string& name) const {
    for (const T_Pad& pad : PadList)
      if (pad.Name == name) return pad;
    ADD_FAILURE() << "no pad " << name;
    return PadList.front();
  }
};

// Builds a complete board: one layer, the given plain drawing, libraries and elements, then one
// GND signal with a wire, closed by "</eagle>". The log tests count lines of this exact layout.
std::string Board(const std::string& libraries, const std::string& elements, const std::string& plain = "") {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE eagle SYSTEM \"eagle.dtd\">\n"
         "<eagle version=\"9.6.0\">\n<drawing>\n<layers>\n<layer number=\"1\" name=\"Top\" color=\"4\"/>\n"
         "</layers>\n<board>\n<plain>\n" +
         plain + "</plain>\n<libraries>\n" + libraries + "</libraries>\n<elements>\n" + elements +
         "</elements>\n<signals>\n<signal name=\"GND\">\n<contactref element=\"R1\" pad=\"1\"/>\n"
         "<wire x1=\"0\" y1=\"0\" x2=\"5\" y2=\"0\" width=\"0.2\" layer=\"1\"/>\n</signal>\n</signals>\n"
         "</board>\n</drawing>\n</eagle>\n";
}

// The description holds "&amp;", so every library also exercises entity decoding in a text.
std::string Library(const std::string& name, const std::string& packages) {
  return "<library name=\"" + name + "\">\n<description>Parts &amp; more</description>\n<packages>\n" + packages +
         "</packages>\n</library>\n";
}

// Each package starts with a description line, which the Pattern handler reports as unexpected
// input (see UnexpectedLinesGoToTheTraceAndTheReadGoesOn).
std::string Package(const std::string& name, const std::string& body) {
  return "<package name=\"" + name + "\">\n<description>A package</description>\n" + body + "</package>\n";
}

// `at` carries the position and rotation attributes verbatim. Every element gets the value "10k",
// which the tests read back as the component's Comment.
std::string Element(const std::string& name, const std::string& package, const std::string& at,
                     const std::string& library = "lib") {
  return "<element name=\"" + name + "\" library=\"" + library + "\" package=\"" + package + "\" value=\"10k\" " +
         at + "/>\n";
}

// Two 1.2 by 1.4 SMD pads at offsets -1 and +1 on layer 1. Placed at (10, 20) with R0 they land at
// x 9 and 11.
const std::string kTwoPads =
    "<smd name=\"1\" x=\"-1\" y=\"0\" dx=\"1.2\" dy=\"1.4\" layer=\"1\"/>\n"
    "<smd name=\"2\" x=\"1\" y=\"0\" dx=\"1.2\" dy=\"1.4\" layer=\"1\"/>\n";

// NextAttribute consumes one name="value" pair from the front of the line and returns the decoded
// value. On an empty line it returns "" and clears the name. A '>' inside quotes stays in the
// value, and a value missing its closing quote runs to the end of the line.
TEST(EagleAttributesTest, NextAttributeTakesOneAttributeAtATime) {
  std::string line = " x=\"1.5\" y=\"2\"/>";
  std::string name;
  EXPECT_EQ(NextAttribute(line, name), "1.5");
  EXPECT_EQ(name, "x");
  EXPECT_EQ(NextAttribute(line, name), "2");
  EXPECT_EQ(name, "y");
  EXPECT_EQ(line, "");
  EXPECT_EQ(NextAttribute(line, name), "");
  EXPECT_EQ(name, "");

  line = "package=\"INT#-[&lt;\" value=\"a>b\">";
  EXPECT_EQ(NextAttribute(line, name), "INT#-[<");
  EXPECT_EQ(NextAttribute(line, name), "a>b");
  EXPECT_EQ(line, "");

  line = "name=\"cut off";  // the closing quote is missing
  EXPECT_EQ(NextAttribute(line, name), "cut off");
  EXPECT_EQ(line, "");
}

// Decoding is a single pass, so "&amp;lt;" yields "&lt;" and not "<". Numeric references in
// decimal, x or X hex come out as UTF-8, e.g. 181 as two bytes and 0x1F600 as four. Unknown names,
// a bare '&', surrogates, zero and code points above 0x10FFFF stay as written.
TEST(EagleAttributesTest, ValuesDecodeCharacterReferences) {
  const std::pair<const char*, const char*> cases[] = {
      {"INT#-[&lt;", "INT#-[<"},     {"&lt;&gt;&amp;&quot;&apos;", "<>&\"'"},
      {"&amp;lt;", "&lt;"},           {"&#60;&#x3C;&#X3c;", "<<<"},
      {"&#181;F", "\xC2\xB5" "F"},    {"&#x1F600;", "\xF0\x9F\x98\x80"},
      {"R & D", "R & D"},             {"&nbsp;&bogus;", "&nbsp;&bogus;"},
      {"&#xD800;&#0;&#x110000;", "&#xD800;&#0;&#x110000;"},
      {"&", "&"},
  };
  for (const auto& [text, decoded] : cases) EXPECT_EQ(DecodeXmlText(text), decoded) << text;
}

// Lookup goes by name, so the extra Eagle 9 attributes cannot shift which value is read.
TEST(EagleAttributesTest, AttributesAreFoundByName) {
  // Eagle 9 writes library_urn, package3d_urn and locked between the
  // attributes an older file has in these places.
  const EagleAttributes tag(
      " name=\"U1\" library=\"lib\" library_urn=\"urn:adsk.eagle:library:1\" package=\"SO8\" "
      "package3d_urn=\"urn:adsk.eagle:package:2/1\" value=\"LM358\" x=\"1.5\" y=\"-2\" locked=\"yes\" "
      "smashed=\"yes\" rot=\"MR90\">");
  EXPECT_EQ(tag.Text("package"), "SO8");
  EXPECT_EQ(tag.Text("value"), "LM358");
  EXPECT_FLOAT_EQ(tag.Float("x"), 1.5f);
  EXPECT_FLOAT_EQ(tag.Float("y"), -2.0f);
  EXPECT_EQ(tag.Text("rot"), "MR90");
  // A missing attribute reads as absent, and Int gives 0 for it.
  EXPECT_FALSE(tag.Has("layer"));
  EXPECT_EQ(tag.Int("layer"), 0);
  // RestAfter(10) skips ten attributes (name through smashed) and returns the text from the
  // eleventh, rot, to the end of the tag.
  EXPECT_EQ(tag.RestAfter(10), "rot=\"MR90\">");
}

// The cases show that a leading M sets Mirror, S is skipped, and the number after R is the angle,
// fractions included. "M" alone and an unreadable number such as "Rx" both give angle 0.
TEST(EagleAttributesTest, RotationTexts) {
  struct Case {
    const char* text;
    bool mirror;
    float angle;
  } cases[] = {{"MR90", true, 90},     {"R0", false, 0},      {"", false, 0},       {"R270", false, 270},
               {"MR180", true, 180},   {"SR45", false, 45},   {"MSR270", true, 270}, {"R12.5", false, 12.5f},
               {"M", true, 0},         {"Rx", false, 0}};
  for (const Case& c : cases) {
    const T_E_Rotation rotation = ParseEagleRotation(c.text);
    EXPECT_EQ(rotation.Mirror, c.mirror) << c.text;
    EXPECT_FLOAT_EQ(rotation.Angle, c.angle) << c.text;
  }
}

// The pieces of Eagle's own layout (a tag and its text; a line of a text
// over several lines), whatever layout the tags are written in, each with
// the line it starts on.
TEST(EagleXmlPiecesTest, OneTagAtATimeWhateverTheLineLayout) {
  using Pieces = std::vector<std::pair<int, std::string>>;
  // Each case gives the input, the expected pieces with the line each starts on, and the expected
  // Problem text ("" when the text can be split cleanly).
  const struct {
    const char* name;
    const char* text;
    Pieces pieces;
    const char* problem;
  } cases[] = {
      {"Eagle's layout", "<text x=\"1\">&gt;NAME</text>\r\n  <wire x1=\"0\"/>\r\n",
       {{1, "<text x=\"1\">&gt;NAME</text>"}, {2, "<wire x1=\"0\"/>"}}, ""},
      {"joined", "<text x=\"1\">&gt;NAME</text><wire x1=\"0\"/><b>c</d><e></e>",
       {{1, "<text x=\"1\">&gt;NAME</text>"}, {1, "<wire x1=\"0\"/>"}, {1, "<b>c"}, {1, "</d>"}, {1, "<e>"},
        {1, "</e>"}}, ""},
      {"a tag over lines", "\n<element\n name=\"R1\"\tx=\"1\"\r\n/>",
       {{2, "<element  name=\"R1\" x=\"1\" />"}}, ""},
      {"a text over lines", "<description>one\n two \nthree</description>\n",
       {{1, "<description>one"}, {2, "two"}, {3, "three"}, {3, "</description>"}}, ""},
      {"declarations kept, comments and CDATA read over",
       "<?xml version=\"1.0\"?><!DOCTYPE eagle [ <!ELEMENT eagle ANY> ]><!-- <element name=\"X\"/>\n -->"
       "<![CDATA[ a < b ]]><eagle>",
       {{1, "<?xml version=\"1.0\"?>"}, {1, "<!DOCTYPE eagle [ <!ELEMENT eagle ANY> ]>"}, {2, "<eagle>"}}, ""},
      {"'>' in a value", "<element value=\"a>b\" x=\'1\'/>", {{1, "<element value=\"a>b\" x=\'1\'/>"}}, ""},
      {"cut in a tag", "<a/>\n<element name=\"R1\" x=", {{1, "<a/>"}, {2, "<element name=\"R1\" x="}}, ""},
      {"a quote left open", "<a/>\n<element name=\"R1/>\n<element name=\"R2\"/>",
       {{1, "<a/>"}, {3, "<element name=\"R2\"/>"}},
       "the tag begun at line 2 is not closed before the '<' at line 3: the file cannot be read"},
      {"an unescaped '<' in a text", "<text>a < b</text><c/>", {{1, "<text>a"}, {1, "</text>"}, {1, "<c/>"}},
       "the tag begun at line 1 is not closed before the '<' at line 1: the file cannot be read"},
      // Before, the apostrophe in the comment opened a quote that swallowed
      // the rest of the file.
      {"a document type whose comments and texts hold quotes and brackets",
       "<!DOCTYPE eagle [\n<!-- don't > ] -->\n<!ENTITY q \"]>'\">\n<?pi it's?>\n]>\n<eagle>",
       {{1, "<!DOCTYPE eagle [ <!-- don't > ] --> <!ENTITY q \"]>'\"> <?pi it's?> ]>"}, {6, "<eagle>"}}, ""},
      // A blank before '>' leaves the tag what it is.
      {"blanks before a tag's '>'", "<board >\n</elements\t\n>\n<text x=\"1\" >a</text >",
       {{1, "<board>"}, {2, "</elements>"}, {4, "<text x=\"1\">a</text>"}}, ""},
  };
  // For every case the pieces are collected with their starting line. Problem and LineCount are
  // checked only after Next reports the end. LineCount must equal the last line number of the
  // input even when pieces were dropped or the text was cut off.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EagleXmlPieces pieces(c.text);
    Pieces read;
    std::string_view piece;
    while (pieces.Next(piece)) read.emplace_back(pieces.LineNumber(), std::string(piece));
    EXPECT_EQ(read, c.pieces);
    EXPECT_EQ(pieces.Problem(), c.problem);
    EXPECT_EQ(pieces.LineCount(), LastLineNumber(c.text));
  }
}

// Each bogus tag is logged only when a section handler is active. So "<signal>" opens the Signal
// section, while "<signal name=\"X\">" opens none, and what follows it is ignored up to "<board>".
TEST_F(EagleXmlReaderTest, SectionsFollowTheTagTable) {
  // Each "<bogus" line shows whether it reached a handler, by its error line.
  Read("<?xml version=\"1.0\"?>\n<layers>\n<layer number=\"1\"/>\n</layers>\n"  // 1-4
       "<signal>\n<wire x1=\"0\"/>\n<bogus1/>\n</signal>\n"                    // 5-8: a signal
       "<signal name=\"X\">\n<bogus2/>\n"                                        // 9-10: no section
       "<board>\n<bogus3/>\n</board>\n<bogus4/>\n"                               // 11-14
       "<element name=\"A\" x=\"1\"/>\n<bogus5/>\n</element>\n<bogus6/>\n"       // 15-18
       "<library name=\"l\">\n<bogus7/>\n<package name=\"P\">\n<bogus8/>\n"      // 19-22
       "</package>\n<bogus9/>\n");                                                // 23-24
  const std::string trace = Trace();
  // Each message carries the input line of the bogus tag, showing that the line counter stays
  // right across the ignored stretches.
  for (const char* reached : {"Error in Signal Line 7 Unexpected input <bogus1/>",
                              "Error in Board Outline 12 Unexpected input <bogus3/>",
                              "Error in CompInst Line 16 Unexpected input <bogus5/>",
                              "Error in Pattern Line 22 Unexpected input <bogus8/>"})
    EXPECT_NE(trace.find(reached), std::string::npos) << reached;
  // These names must not appear in the trace at all: lines outside a handled section are neither
  // echoed nor reported.
  for (const char* ignored : {"layer", "wire", "bogus2", "bogus4", "bogus6", "bogus7", "bogus9"})
    EXPECT_EQ(trace.find(ignored), std::string::npos) << ignored;
  EXPECT_EQ(ComponentList.size(), 1u);
  // The text has 24 lines, and its final line end does not add a 25th.
  EXPECT_TRUE(Logged("File has: 24 lines of code"));
}

// A tag over several lines, with a line end inside a value, reads as one
// line whatever the bytes of its line ends: each is one blank, so the
// value reads "JP1 3" with one blank, and each counts one line for the log.
TEST_F(EagleXmlReaderTest, LineEndsInsideATagReadAlikeWhateverTheirBytes) {
  const std::string lines[] = {
      "<?xml version=\"1.0\"?>",                          // 1
      "<elements>",                                       // 2
      "<element",                                         // 3
      " name=\"JP1",                                      // 4: a line end inside a value
      "3\" library=\"lib\" package=\"P\" value=\"10k\"",  // 5
      " x=\"1\" y=\"2\"/>",                               // 6
      "<bogus1/>",                                        // 7
      "<bogus2/>",                                        // 8
      "</elements>",                                      // 9
      "</eagle>"};                                        // 10
  for (const char* line_end : {"\n", "\r\n", "\r", "\r\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(line_end)));
    std::string board;
    for (const std::string& line : lines) board += line + line_end;
    // The memo is emptied before each pass so the lines checked below come from this pass only.
    Form1->Memo1->Lines.Clear();
    Read(board);
    ASSERT_EQ(ComponentList.size(), 1u);
    EXPECT_EQ(ComponentList.front().Designator, "JP1 3");
    EXPECT_EQ(ComponentList.front().Comment, "10k");
    EXPECT_TRUE(Logged("Error in CompInst Line 7 Unexpected input <bogus1/>"));
    EXPECT_TRUE(Logged("Error in CompInst Line 8 Unexpected input <bogus2/>"));
    EXPECT_TRUE(Logged("File has: 10 lines of code"));
  }
}

// R1 has an attribute child and Eagle 9 extras. LOGO1 and X1 use a package that no library holds,
// which checks side and rotation when nothing can be placed.
TEST_F(EagleXmlReaderTest, ElementBecomesAComponent) {
  Read(Board(Library("lib", Package("R0603", kTwoPads)),
             "<element name=\"R1\" library=\"lib\" library_urn=\"\" package=\"R0603\" package3d_urn=\"urn:x\" "
             "value=\"4.7k\" x=\"17.78\" y=\"31.75\" locked=\"yes\" smashed=\"yes\" rot=\"R270\">\n"
             "<attribute name=\"NAME\" x=\"18.5\" y=\"32.6\" size=\"0.8\" layer=\"25\" font=\"vector\" rot=\"R270\"/>\n"
             "</element>\n" +
                 Element("LOGO1", "NONE", "x=\"6.6\" y=\"2.43\" smashed=\"yes\" rot=\"MR0\"") +
                 Element("X1", "NONE", "x=\"1\" y=\"2\"")));
  ASSERT_EQ(ComponentList.size(), 3u);
  const T_Component& r1 = ComponentList.front();
  EXPECT_EQ(r1.Designator, "R1");
  EXPECT_EQ(r1.Pattern, "R0603");
  EXPECT_EQ(r1.Comment, "4.7k");
  EXPECT_FLOAT_EQ(r1.MidX, 17.78f);
  EXPECT_FLOAT_EQ(r1.MidY, 31.75f);
  // MinX and MaxY are checked to equal the element's position.
  EXPECT_FLOAT_EQ(r1.MinX, 17.78f);
  EXPECT_FLOAT_EQ(r1.MaxY, 31.75f);
  EXPECT_EQ(r1.Rotation, 270);
  // IDs start at 1 for the first element read.
  EXPECT_EQ(r1.ID, 1);
  EXPECT_TRUE(r1.is_top);
  EXPECT_EQ(r1.Layer, "TOP");
  EXPECT_FALSE(r1.is_throughhole);
  const T_Component& logo = *std::next(ComponentList.begin());
  // MR0 makes the part mirrored and puts it on the bottom side with angle 0.
  EXPECT_TRUE(logo.Mirrored);
  EXPECT_FALSE(logo.is_top);
  EXPECT_EQ(logo.Layer, "BOTTOM");  // even without a package to place
  EXPECT_EQ(logo.Rotation, 0);
  EXPECT_EQ(ComponentList.back().Rotation, 0);
  // The log line uses two blanks between fields and ends with a blank.
  EXPECT_TRUE(Logged("Component:  R1  R0603  4.7k "));
  EXPECT_TRUE(Logged("File has: 38 lines of code"));
  // The attribute line is echoed after its sixth attribute.
  EXPECT_NE(Trace().find("\nrot=\"R270\"/>\r\n"), std::string::npos);
}

// Pads are turned by the element's angle about the element's origin, then mirrored in x, then
// moved to its position. For example, R90 turns pad 1's offset (-1, 0) to (0, -1), which lands at
// (10, 19). MR0 mirrors (-1, 0) to (1, 0), which lands at x 11.
TEST_F(EagleXmlReaderTest, PackagePadsArePlacedByTheElementsAngleAndMirror) {
  struct Case {
    const char* rot;
    float pad1_x, pad1_y, pad2_x, pad2_y;
    float size_x, size_y;
    const char* layer;
  } cases[] = {
      {"R0", 9, 20, 11, 20, 1.2f, 1.4f, "TOP"},
      {"R90", 10, 19, 10, 21, 1.4f, 1.2f, "TOP"},
      {"R180", 11, 20, 9, 20, 1.2f, 1.4f, "TOP"},
      {"R270", 10, 21, 10, 19, 1.4f, 1.2f, "TOP"},
      {"MR0", 11, 20, 9, 20, 1.2f, 1.4f, "BOTTOM"},
      // Turned first, then mirrored: where Eagle's wires meet the pads.
      {"MR90", 10, 19, 10, 21, 1.4f, 1.2f, "BOTTOM"},
      {"MR270", 10, 21, 10, 19, 1.4f, 1.2f, "BOTTOM"},
      {"R45", 10 - 0.70710678f, 20 - 0.70710678f, 10 + 0.70710678f, 20 + 0.70710678f, 1.2f, 1.4f, "TOP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rot);
    Read(Board(Library("lib", Package("P2", kTwoPads)),
               Element("R1", "P2", std::string("x=\"10\" y=\"20\" rot=\"") + c.rot + "\"")));
    ASSERT_EQ(PadList.size(), 2u);
    const T_Pad& pad1 = PadNamed("1");
    const T_Pad& pad2 = PadNamed("2");
    EXPECT_NEAR(pad1.X, c.pad1_x, 1e-5);
    EXPECT_NEAR(pad1.Y, c.pad1_y, 1e-5);
    EXPECT_NEAR(pad2.X, c.pad2_x, 1e-5);
    EXPECT_NEAR(pad2.Y, c.pad2_y, 1e-5);
    EXPECT_FLOAT_EQ(pad2.SizeX, c.size_x);
    EXPECT_FLOAT_EQ(pad2.SizeY, c.size_y);
    EXPECT_EQ(pad2.Layer, c.layer);
    // is_top stays true even where the pad's Layer reads BOTTOM, so the side is carried by Layer.
    EXPECT_TRUE(pad2.is_top);
    EXPECT_EQ(pad2.Designator, "R1");
    EXPECT_EQ(pad2.Pattern, "P2");
    EXPECT_EQ(pad2.Shape, "RECTANGLE");
    const T_Component& part = ComponentList.front();
    // The component's PadX and PadY copy the placed position of its pad named "1".
    EXPECT_EQ(part.PadX, pad1.X);
    EXPECT_EQ(part.PadY, pad1.Y);
    EXPECT_EQ(part.Layer, std::string(c.layer));
  }
}

// One layer-21 silk wire, one copper wire, one layer-51 wire with a style attribute, and a circle
// at (1, 2) in package coordinates.
TEST_F(EagleXmlReaderTest, LinesAndCirclesArePlacedWithTheirPackage) {
  const std::string package = Package(
      "P", "<wire x1=\"-1\" y1=\"1\" x2=\"1\" y2=\"1\" width=\"0.2\" layer=\"21\"/>\n"
           "<wire x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\" width=\"0.2\" layer=\"1\"/>\n"
           "<wire x1=\"0\" y1=\"-1\" x2=\"1\" y2=\"-1\" width=\"0.1\" layer=\"51\" style=\"shortdash\"/>\n"
           "<circle x=\"1\" y=\"2\" radius=\"0.5\" width=\"0.1\" layer=\"21\"/>\n");
  struct Case {
    const char* rot;
    float circle_x, circle_y;
    const char* overlay;
  } cases[] = {{"R0", 11, 22, "TOPOVERLAY"}, {"MR0", 9, 22, "BOTTOMOVERLAY"}, {"R90", 8, 21, "TOPOVERLAY"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rot);
    Read(Board(Library("lib", package), Element("U1", "P", std::string("x=\"10\" y=\"20\" rot=\"") + c.rot + "\"")));
    ASSERT_EQ(ArcList.size(), 1u);
    EXPECT_FLOAT_EQ(ArcList.front().X, c.circle_x);
    EXPECT_FLOAT_EQ(ArcList.front().Y, c.circle_y);
    EXPECT_FLOAT_EQ(ArcList.front().Radius, 0.5f);
    EXPECT_EQ(ArcList.front().EndAngle, 0);
    EXPECT_EQ(ArcList.front().Designator, "U1");
    ASSERT_EQ(TrackList.size(), 3u);
    const T_Track& silk = TrackList.front();
    EXPECT_EQ(silk.Layer, c.overlay);
    // The silk wire's width of 0.2 is read as 0.
    EXPECT_EQ(silk.Width, 0);
    EXPECT_EQ(std::next(TrackList.begin())->Layer, "DIRO");  // copper lines of a package are not copper here
    EXPECT_EQ(TrackList.back().Layer, c.overlay);  // a style attribute in seventh place is no curve
  }
  const T_Track& silk = TrackList.front();  // R90: (-1, 1) -> (-1, -1), (1, 1) -> (-1, 1)
  EXPECT_FLOAT_EQ(silk.X1, 9);
  EXPECT_FLOAT_EQ(silk.Y1, 19);
  EXPECT_FLOAT_EQ(silk.X2, 9);
  EXPECT_FLOAT_EQ(silk.Y2, 21);
}

// curve="-180" makes the wire an arc instead of a track. Its EndAngle reads -360, and the placed
// copy adds one arc to ArcList.
TEST_F(EagleXmlReaderTest, CurvedPackageWireIsAnArc) {
  Read(Board(Library("lib", Package("P", "<wire x1=\"-1\" y1=\"0\" x2=\"1\" y2=\"0\" width=\"0.2\" layer=\"21\" "
                                          "curve=\"-180\"/>\n")),
             Element("U1", "P", "x=\"0\" y=\"0\"")));
  ASSERT_EQ(PackageArcList.size(), 1u);
  EXPECT_TRUE(PackageTrackList.empty());
  EXPECT_EQ(PackageArcList.front().EndAngle, -360);
  EXPECT_FLOAT_EQ(PackageArcList.front().Width, 0.2f);
  const std::vector<std::string> log = LogLines();
  // The placement log must show an "A2R " line directly after a "DCA " line.
  auto a2r = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("A2R ", 0) == 0; });
  ASSERT_NE(a2r, log.end());
  ASSERT_NE(a2r, log.begin());
  EXPECT_EQ(std::prev(a2r)->rfind("DCA ", 0), 0u);
  EXPECT_EQ(ArcList.size(), 1u);
}

// A pad with a drill gives a MULTILAYER land plus a HOLE pad. Without a diameter, or with diameter
// 0, the land is 1.28 for drill 0.8, i.e. 1.6 times the drill. "long" doubles the diameter in x
// (3.0 by 1.5), and "square" gives RECTANGLE; octagon and long read as ROUND.
TEST_F(EagleXmlReaderTest, ThroughHolePadsGiveALandAndAHole) {
  struct Case {
    const char* pad;
    float land_x, land_y;
    const char* shape;
  } cases[] = {{"drill=\"0.8\"", 1.28f, 1.28f, "ROUND"},
               {"drill=\"0.8\" diameter=\"1.5\" shape=\"long\"", 3.0f, 1.5f, "ROUND"},
               {"drill=\"0.8\" diameter=\"1.5\" shape=\"square\" rot=\"R90\"", 1.5f, 1.5f, "RECTANGLE"},
               {"drill=\"0.8\" diameter=\"0\" shape=\"octagon\"", 1.28f, 1.28f, "ROUND"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pad);
    Read(Board(Library("lib", Package("TH", std::string("<pad name=\"1\" x=\"0\" y=\"0\" ") + c.pad + "/>\n")),
               Element("J1", "TH", "x=\"5\" y=\"5\"")));
    ASSERT_EQ(PadList.size(), 2u);
    const T_Pad& land = PadList.front();
    const T_Pad& hole = PadList.back();
    EXPECT_FLOAT_EQ(land.SizeX, c.land_x);
    EXPECT_FLOAT_EQ(land.SizeY, c.land_y);
    EXPECT_EQ(land.Shape, c.shape);
    EXPECT_EQ(land.Layer, "MULTILAYER");
    // The land carries half the drill as its hole size, and only the hole pad is marked
    // through-hole.
    EXPECT_FLOAT_EQ(land.Holesize, 0.4f);
    EXPECT_FALSE(land.is_throughhole);
    EXPECT_FLOAT_EQ(hole.SizeX, 0.8f);
    EXPECT_FLOAT_EQ(hole.Holesize, 0.8f);
    EXPECT_EQ(hole.Layer, "HOLE");
    EXPECT_TRUE(hole.is_throughhole);
    EXPECT_FLOAT_EQ(hole.X, 5);
    const T_Component& part = ComponentList.front();
    EXPECT_TRUE(part.is_throughhole);
    EXPECT_EQ(part.Layer, "TOP");  // the side, not the last pad's "HOLE"
    EXPECT_FLOAT_EQ(part.PadX, 5);
  }
  // After the loop this checks the last case, the octagon, which has no rot attribute.
  EXPECT_EQ(PadList.front().Rotation, 0);
}

// Both libraries define "SOT23" with different pads, so a lookup by name alone would place Q2
// wrongly. The pad of library b sits on layer 16, and Q2 reads BOTTOM.
TEST_F(EagleXmlReaderTest, SameNamedPackagesOfTwoLibrariesStayApart) {
  Read(Board(Library("a", Package("SOT23", "<smd name=\"1\" x=\"-1\" y=\"0\" dx=\"1\" dy=\"1\" layer=\"1\"/>\n")) +
                 Library("b", Package("SOT23", "<smd name=\"1\" x=\"0\" y=\"2\" dx=\"1\" dy=\"1\" layer=\"16\"/>\n")),
             Element("Q1", "SOT23", "x=\"10\" y=\"10\"", "a") + Element("Q2", "SOT23", "x=\"20\" y=\"20\"", "b") +
                 Element("Q3", "SOT23", "x=\"30\" y=\"30\"", "missing")));
  ASSERT_EQ(PadList.size(), 3u);
  auto pad = PadList.begin();
  EXPECT_EQ(pad->Designator, "Q1");
  EXPECT_FLOAT_EQ(pad->X, 9);
  EXPECT_EQ(pad->Layer, "TOP");
  ++pad;
  EXPECT_EQ(pad->Designator, "Q2");
  EXPECT_FLOAT_EQ(pad->Y, 22);
  EXPECT_EQ(pad->Layer, "BOTTOM");
  ++pad;  // a library the board does not hold: the first package of the name
  EXPECT_EQ(pad->Designator, "Q3");
  // Q3 names a library the board does not hold, so it gets library a's pad: 30 - 1 = 29.
  EXPECT_FLOAT_EQ(pad->X, 29);
}

// The same polygon appears inside the package and in the plain drawing, each followed by lines
// that must still be read.
TEST_F(EagleXmlReaderTest, PolygonSkipsOnlyItsOwnLines) {
  const std::string polygon =
      "<polygon width=\"0.1\" layer=\"21\">\n<vertex x=\"0\" y=\"0\"/>\n<vertex x=\"1\" y=\"0\" curve=\"90\"/>\n"
      "<vertex x=\"1\" y=\"1\"/>\n</polygon>\n";
  Read(Board(Library("lib", Package("P", "<smd name=\"1\" x=\"0\" y=\"0\" dx=\"1\" dy=\"1\" layer=\"1\"/>\n" +
                                             polygon +
                                             "<wire x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\" width=\"0.2\" layer=\"21\"/>\n"
                                             "<smd name=\"2\" x=\"2\" y=\"0\" dx=\"1\" dy=\"1\" layer=\"1\"/>\n")),
             Element("U1", "P", "x=\"0\" y=\"0\""),
             polygon + "<wire x1=\"0\" y1=\"0\" x2=\"50\" y2=\"0\" width=\"0\" layer=\"20\"/>\n"));
  // Both SMD pads and the wire after the polygon survive in the package, so the skip ends exactly
  // at "</polygon>".
  EXPECT_EQ(PackagePadList.size(), 2u);
  EXPECT_EQ(PackageTrackList.size(), 1u);
  EXPECT_EQ(PadList.size(), 2u);
  // The plain drawing goes on after its polygon too.
  ASSERT_FALSE(TrackList.empty());
  EXPECT_EQ(TrackList.front().Layer, "DIMENSION");
  // Vertex lines are skipped silently: they are not reported as unexpected.
  EXPECT_EQ(Trace().find("vertex"), std::string::npos);
}

// Layer-20 wires outline the board. The 200 by 200 layer-21 wire must not widen the extent, and
// dimension and text lines test what the Board Outline handler reports and echoes.
TEST_F(EagleXmlReaderTest, BoardDrawingGivesOutlineCirclesAndHoles) {
  Read(Board("", "",
             "<wire x1=\"10\" y1=\"10\" x2=\"110\" y2=\"10\" width=\"0.254\" layer=\"20\"/>\n"
             "<wire x1=\"110\" y1=\"10\" x2=\"110\" y2=\"60\" width=\"0.254\" layer=\"20\"/>\n"
             "<wire x1=\"0\" y1=\"0\" x2=\"200\" y2=\"200\" width=\"0.254\" layer=\"21\"/>\n"
             "<circle x=\"3\" y=\"4\" radius=\"1.5\" width=\"0.2\" layer=\"51\"/>\n"
             "<hole x=\"5\" y=\"5\" drill=\"3.2\"/>\n"
             "<text x=\"1\" y=\"1\" size=\"1\" layer=\"21\">Rev A</text>\n"
             "<dimension x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\" x3=\"1\" y3=\"1\" textsize=\"1\" layer=\"47\"/>\n"));
  ASSERT_EQ(TrackList.size(), 2u);
  EXPECT_EQ(TrackList.front().Layer, "DIMENSION");
  // Outline tracks get width 1 whatever width the wire has.
  EXPECT_EQ(TrackList.front().Width, 1.0f);
  ASSERT_EQ(CornerList.size(), 5u);  // the origin and two per outline wire
  // The origin is always part of the extent: 110 by 60, not 100 by 50.
  EXPECT_EQ(Form1->Edit30->Text(), "110.00");
  EXPECT_EQ(Form1->Edit37->Text(), " 60.00");
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeX, 110);
  // A layer-51 circle in the plain drawing becomes a full TOPOVERLAY circle, EndAngle 360.
  ASSERT_EQ(ArcList.size(), 1u);
  EXPECT_EQ(ArcList.front().Layer, "TOPOVERLAY");
  EXPECT_EQ(ArcList.front().EndAngle, 360);
  EXPECT_FLOAT_EQ(ArcList.front().Radius, 1.5f);
  ASSERT_EQ(PadList.size(), 1u);
  const T_Pad& hole = PadList.front();
  EXPECT_EQ(hole.Pattern, "Board");
  EXPECT_EQ(hole.Layer, "HOLE");
  EXPECT_FLOAT_EQ(hole.SizeX, 3.2f);
  EXPECT_FLOAT_EQ(hole.Holesize, 3.2f);
  EXPECT_TRUE(hole.is_throughhole);
  const std::string trace = Trace();
  EXPECT_NE(trace.find("Error in Board Outline 16 Unexpected input <dimension"), std::string::npos);
  EXPECT_NE(trace.find("Error in Board Outline 18 Unexpected input <libraries>"), std::string::npos);
  EXPECT_NE(trace.find("x=\"1\" y=\"1\" size=\"1\" layer=\"21\">Rev A</text>"), std::string::npos);
}

// A layer-20 outline in a package is placed with its element. Its ends (80, 40) and so on, moved
// by (10, 5), become corners.
TEST_F(EagleXmlReaderTest, OutlineDrawnInAPackageIsPlacedWithIt) {
  Read(Board(Library("lib", Package("FRAME", "<wire x1=\"0\" y1=\"0\" x2=\"80\" y2=\"0\" width=\"0\" layer=\"20\"/>\n"
                                             "<wire x1=\"80\" y1=\"0\" x2=\"80\" y2=\"40\" width=\"0\" layer=\"20\"/>\n")),
             Element("F1", "FRAME", "x=\"10\" y=\"5\"")));
  // One origin corner plus two per wire gives 5. The last corner, (80, 40) + (10, 5), is (90, 45).
  ASSERT_EQ(CornerList.size(), 5u);
  EXPECT_FLOAT_EQ(CornerList.back().X, 90);
  EXPECT_FLOAT_EQ(CornerList.back().Y, 45);
  EXPECT_EQ(Form1->Edit30->Text(), " 90.00");
  EXPECT_EQ(Form1->Edit37->Text(), " 45.00");
}

// Builds a layer-20 outline wire with zero width. %g keeps values such as 2.54 exact in the text,
// and the curve attribute is written only when it is not empty.
std::string OutlineWire(double x1, double y1, double x2, double y2, const std::string& curve) {
  return Format("<wire x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" width=\"0\" layer=\"20\"", x1, y1, x2, y2) +
         (curve.empty() ? "" : " curve=\"" + curve + "\"") + "/>\n";
}

// A curved outline wire bounds the board where its arc reaches furthest,
// not at its ends alone (before, a bulging edge was cut off) and never at
// its centre; a rounded corner, whose extremes are its ends, reads its
// ends' values exactly.
TEST_F(EagleXmlReaderTest, CurvedOutlineWiresBoundTheBoardWhereTheyBulge) {
  // A plain 40 by 30 rectangle, used by the last case so that the odd curves there cannot change
  // the box.
  const std::string square = OutlineWire(0, 0, 40, 0, "") + OutlineWire(40, 0, 40, 30, "") +
                             OutlineWire(40, 30, 0, 30, "") + OutlineWire(0, 30, 0, 0, "");
  const struct {
    const char* name;
    std::string plain;
    OutlineBox box;
  } cases[] = {
      // Two half circles around (25, 25): the board is the circle's square.
      {"round board", OutlineWire(0, 25, 50, 25, "180") + OutlineWire(50, 25, 0, 25, "180"), {0, 0, 50, 50}},
      // Turning counter-clockwise from left to right the arc runs below its
      // chord, clockwise above it; its centre (20, 20 or -20) is no corner.
      // The bulge 8.28 below the board's corner moves the board up with it.
      {"bottom edge bulging out", OutlineWire(0, 0, 40, 0, "90") + OutlineWire(40, 0, 40, 30, ""),
       {0, 0, 40, 38.284271f}},
      {"notch cut into the bottom edge", OutlineWire(0, 0, 40, 0, "-90") + OutlineWire(40, 0, 40, 30, ""),
       {0, 0, 40, 30}},
      {"rounded corners", OutlineWire(2.54f, 0, 37.46f, 0, "") + OutlineWire(37.46f, 0, 40, 2.54f, "90") +
                              OutlineWire(40, 2.54f, 40, 30, "") + OutlineWire(0, 2.54f, 2.54f, 0, "90"),
       {0, 0, 40, 30}},
      {"a curve that is no number or a whole turn adds its ends alone",
       square + OutlineWire(0, 0, 40, 0, "nan") + OutlineWire(0, 0, 40, 0, "720"), {0, 0, 40, 30}},
  };
  // OutlineCornerBox must find a box each time, and the panel's board size must match its span.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Read(Board("", "", c.plain));
    OutlineBox box;
    ASSERT_TRUE(OutlineCornerBox(box));
    EXPECT_FLOAT_EQ(box.low_x, c.box.low_x);
    EXPECT_FLOAT_EQ(box.low_y, c.box.low_y);
    EXPECT_FLOAT_EQ(box.high_x, c.box.high_x);
    EXPECT_FLOAT_EQ(box.high_y, c.box.high_y);
    EXPECT_FLOAT_EQ(PanelSettings.BoardSizeX, c.box.high_x - c.box.low_x);
    EXPECT_FLOAT_EQ(PanelSettings.BoardSizeY, c.box.high_y - c.box.low_y);
  }
  // The corners are exactly the rounded corners' ends.
  Read(Board("", "", OutlineWire(37.46f, 0, 40, 2.54f, "90")));
  std::vector<std::pair<float, float>> corners;
  for (const T_Corner& c : CornerList) corners.emplace_back(c.X, c.Y);
  EXPECT_EQ(corners, (std::vector<std::pair<float, float>>{{0, 0}, {37.46f, 0}, {40, 2.54f}}));
}

// A curved outline wire of a package bulges where the part, turned and
// mirrored, puts it: a half circle from (0, -5) to (0, 5) reaches 5 to the
// package's right.
TEST_F(EagleXmlReaderTest, CurvedOutlineOfAPackageBulgesWhereItIsPlaced) {
  // The half circle has its centre at the package origin, so its furthest point lies 5 from the
  // element's position at (20, 20).
  const std::string package = Package("TAB", OutlineWire(0, -5, 0, 5, "180"));
  const struct {
    const char* rot;
    float bulge_x, bulge_y;
  } cases[] = {{"R0", 25, 20}, {"MR0", 15, 20}, {"R90", 20, 25}, {"R180", 15, 20}, {"MR90", 20, 25},
               // Turned by 45 degrees the arc runs from -45 to 135 degrees:
               // it reaches furthest right and up, not where its package's
               // own extreme is turned to.
               {"R45", 25, 20}, {"R45", 20, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rot);
    Read(Board(Library("lib", package), Element("T1", "TAB", std::string("x=\"20\" y=\"20\" rot=\"") + c.rot + "\"")));
    // Passes when any corner lies within 1e-4 of the expected bulge point, so other corners may
    // come before or after it.
    const bool reached = std::any_of(CornerList.begin(), CornerList.end(), [&](const T_Corner& corner) {
      return std::fabs(corner.X - c.bulge_x) < 1e-4 && std::fabs(corner.Y - c.bulge_y) < 1e-4;
    });
    EXPECT_TRUE(reached);
  }
}

// Lines no handler expects in a package or among the elements are reported with their input line,
// and the pads are still read.
TEST_F(EagleXmlReaderTest, UnexpectedLinesGoToTheTraceAndTheReadGoesOn) {
  Read(Board(Library("lib", Package("P", "<frame x1=\"0\"/>\n" + kTwoPads)),
             "<variant name=\"A\" populate=\"no\"/>\n" + Element("R1", "P", "x=\"0\" y=\"0\"")));
  EXPECT_TRUE(Logged("Error in CompInst Line 25 Unexpected input <variant name=\"A\" populate=\"no\"/>"));
  const std::string trace = Trace();
  EXPECT_NE(trace.find("Error in Pattern Line 16 Unexpected input <description>A package</description>"),
            std::string::npos);
  EXPECT_NE(trace.find("Error in Pattern Line 17 Unexpected input <frame x1=\"0\"/>"), std::string::npos);
  EXPECT_EQ(PadList.size(), 2u);
}

// A board is read to its end whatever it holds; one that holds no closing
// "</eagle>" (cut off, or no board at all) is a failed read whose last
// line names the line the file ends at. The tag may share its line.
TEST_F(EagleXmlReaderTest, FileWithoutItsClosingTagEndsEarly) {
  // before_close keeps everything up to "</drawing>" so each case can write its own ending.
  const std::string board = Board(Library("lib", Package("P", kTwoPads)), Element("R1", "P", "x=\"1\" y=\"2\""));
  const std::string before_close = board.substr(0, board.find("</drawing>"));
  const std::string long_line = "<element name=\"" + std::string(100000, 'x') + "\" x=\"1\" y=\"2\"/>\n";
  std::string garbage;
  // Fixed, repeatable bytes with no tag structure.
  for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919) % 251);
  struct Case {
    const char* name;
    std::string bytes;
    size_t components;
    bool ends_early;
  } cases[] = {
      {"whole", board, 1, false},
      {"whole after a byte-order mark", "\xEF\xBB\xBF" + board, 1, false},
      {"whole without its last line end", board.substr(0, board.size() - 1), 1, false},
      {"closing tags on one line", before_close + "</drawing></eagle>", 1, false},
      {"a comment after the closing tag", before_close + "</drawing>\n</eagle> <!-- end -->\n<!-- saved -->\n", 1,
       false},
      {"a blank inside the closing tag", before_close + "</drawing>\r\n</eagle >\r\n", 1, false},
      {"cut in its closing tag", board.substr(0, board.size() - 3), 1, true},
      {"cut in a closing tag that shares its line", before_close + "</drawing></eag", 1, true},
      {"another tag's name", before_close + "</drawing>\n</eagles>\n", 1, true},
      {"cut in an element", board.substr(0, board.find("y=\"2\"")), 1, true},
      {"cut in a package", board.substr(0, board.find("dx=\"1.2\"")), 0, true},
      {"binary garbage", garbage, 0, true},
      {"empty", "", 0, true},
      {"a line of 100,000 characters", "<elements>\n" + long_line + std::string(100000, '<') + "\n", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form1->Memo1->Lines.Clear();
    // StartReadOutcome resets the outcome before each read, so ReadFailed reflects only this case.
    StartReadOutcome();
    Read(c.bytes);
    const std::vector<std::string> log = LogLines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(ReadFailed(), c.ends_early);
    if (c.ends_early) {
      // An early end adds exactly one last line naming the input's last line, after the usual
      // "File has: " line.
      EXPECT_EQ(log.back(), "the file ends early at line " + std::to_string(LastLineNumber(c.bytes)));
      EXPECT_EQ(log[log.size() - 2].rfind("File has: ", 0), 0u);
    } else {
      EXPECT_EQ(log.back().rfind("File has: ", 0), 0u);
    }
    // "cut in an element" still yields R1, because a tag cut off at the end is read as it stands.
    // "cut in a package" stops before any element is reached.
    ASSERT_EQ(ComponentList.size(), c.components);
    if (c.components) {
      EXPECT_FALSE(ComponentList.front().Designator.empty());
    }
  }
  // After the last case the 100,000-character name must arrive whole as the designator.
  EXPECT_EQ(ComponentList.front().Designator.size(), 100000u);  // read whole
}

// A tag that runs into the next (a quote left open, a '<' left unescaped)
// leaves the reader unable to tell the tags apart: the read fails with its
// line rather than end in "Success" with parts missing. After the closing
// tag it harms nothing.
TEST_F(EagleXmlReaderTest, TagsThatCannotBeToldApartFailTheRead) {
  const std::string board =
      Board(Library("lib", Package("P", kTwoPads)),
            Element("R1", "P", "x=\"1\" y=\"2\"") + Element("R2", "P", "x=\"3\" y=\"2\"") +
                Element("R3", "P", "x=\"5\" y=\"2\""));
  std::string quote_left_open = board;
  // Erases the quote that closes R2's name, so its value runs on into the next tag.
  quote_left_open.erase(quote_left_open.find("\" library=\"lib\" package=\"P\" value=\"10k\" x=\"3\""), 1);
  // One plus the newlines before R2's name gives the input line on which R2's element starts.
  const int line = 1 + static_cast<int>(std::count(board.begin(), board.begin() + board.find("\"R2\""), '\n'));
  StartReadOutcome();
  Read(quote_left_open);
  EXPECT_TRUE(ReadFailed());
  EXPECT_EQ(LogLines().back(), "the tag begun at line " + std::to_string(line) + " is not closed before the '<' at line " +
                                   std::to_string(line + 1) + ": the file cannot be read");

  Form1->Memo1->Lines.Clear();
  StartReadOutcome();
  // A '<' left unescaped after "</eagle>" must neither fail the read nor lose any of the three
  // components.
  Read(board + "<!-- saved -->\n<a < b>\n");
  EXPECT_FALSE(ReadFailed()) << LogLines().back();
  EXPECT_EQ(ComponentList.size(), 3u);
}

// The input path points into a folder that does not exist, so the trace cannot be opened. The read
// then stops and logs the path, leaving no components and a single corner.
TEST_F(EagleXmlReaderTest, TraceThatCannotBeOpenedEndsTheRead) {
  Form1->ComboBox5->SetText(ScratchFile("missing/board.brd"));
  ReadEagleXML(Board(Library("lib", Package("P", kTwoPads)), Element("R1", "P", "x=\"1\" y=\"2\"")));
  EXPECT_TRUE(Logged("cannot open file " + ScratchFile("missing/board.TST") + " (no such folder); nothing was written"));
  EXPECT_TRUE(ComponentList.empty());
  ASSERT_EQ(CornerList.size(), 1u);
}

// Fills the lists by hand and calls PlaceEaglePackages directly, without reading any file.
TEST_F(EagleXmlReaderTest, PlacementOfHandMadeLists) {
  // The placement on its own: a package without a pad "1" leaves the
  // reference point at 0, and a component of an unknown package gets nothing.
  T_Component& c = ComponentList.emplace_back();
  c.Pattern = "P";
  c.MidX = 10;
  c.MidY = 20;
  T_Component& unknown = ComponentList.emplace_back();
  unknown.Pattern = "Q";
  T_Pad& pad = PackagePadList.emplace_back();
  pad.Pattern = "P";
  pad.Name = "A";
  pad.X = 1;
  std::vector<T_Corner> bulges;
  EaglePlacementLimits limits;
  // The return value is 2 here, with two components, one of them of an unknown package. Only P's
  // pad is copied, at 1 + 10 = 11.
  EXPECT_EQ(PlaceEaglePackages({}, bulges, limits), 2u);
  ASSERT_EQ(PadList.size(), 1u);
  EXPECT_FLOAT_EQ(PadList.front().X, 11);
  // Neither component has a pad named "1", so both keep PadX at 0.
  EXPECT_EQ(ComponentList.front().PadX, 0);
  EXPECT_EQ(ComponentList.back().PadX, 0);
}

// Packages are found by library and name, and each library's name is kept
// once for all its packages: a copy per package would hold 300 MB for 3,000
// packages of one library named in 100 kB.
TEST_F(EagleXmlReaderTest, LongLibraryNameIsKeptOnceForAllItsPackages) {
  // All 3,000 package pads and the component refer to one SharedText of 100,000 bytes.
  const SharedText library(std::string(100'000, 'L'));
  for (int i = 0; i < 3000; ++i) {
    T_Pad& pad = PackagePadList.emplace_back();
    pad.LibraryRef = library;
    pad.Pattern = "P" + std::to_string(i);
  }
  T_Component& c = ComponentList.emplace_back();
  c.PackageRef = library;
  c.Pattern = "P2999";
  std::vector<T_Corner> bulges;
  EaglePlacementLimits limits;
  // The peak must be reset before the baseline is taken, so that VmHWM afterwards covers only the
  // placement. Where the peak cannot be reset, the test is skipped.
  if (!ResetPeakKilobytes()) GTEST_SKIP() << "the kernel keeps the peak";
  const long before = StatusKilobytes("VmRSS:");
  EXPECT_EQ(PlaceEaglePackages({}, bulges, limits), 1u);
  EXPECT_EQ(PadList.size(), 1u);
  // The peak may grow by less than 30,000 kB, far below the 300 MB that 3,000 copies of the name
  // would take.
  EXPECT_LT(StatusKilobytes("VmHWM:") - before, 30'000);
}

// Pads are named "1" to "n" at x 0 to n-1, all 1 by 1 on layer 1.
std::string ManyPads(int pads) {
  std::string body;
  for (int i = 0; i < pads; ++i)
    body += Format("<smd name=\"%d\" x=\"%d\" y=\"0\" dx=\"1\" dy=\"1\" layer=\"1\"/>\n", i + 1, i);
  return body;
}

// One package of 2,000 pads placed by 1,001 elements would copy 2,002,000
// pads: the placement stops at the budget, names the first part left out,
// and that part and the parts after it (a small one too) keep their place
// without geometry. The read goes on and does not fail.
TEST_F(EagleXmlReaderTest, PlacementStopsAtTheBudget) {
  // 1,000 elements of BIG make exactly 2,000,000 pads, which the expectations show to be the
  // budget. R1001 would exceed it, and the small C1 after it is also left out.
  std::string elements;
  for (int i = 1; i <= 1001; ++i) elements += Element("R" + std::to_string(i), "BIG", "x=\"1\" y=\"2\"");
  elements += Element("C1", "SMALL", "x=\"7\" y=\"8\"");
  StartReadOutcome();
  Read(Board(Library("lib", Package("BIG", ManyPads(2000)) + Package("SMALL", kTwoPads)), elements));
  EXPECT_FALSE(ReadFailed());
  // Every component is kept, including those placed without pads.
  EXPECT_EQ(ComponentList.size(), 1002u);
  EXPECT_EQ(PadList.size(), 2'000'000u);
  EXPECT_TRUE(Logged(kEagleBudgetLine + "R1001 and the parts after it keep their place without them"));
  EXPECT_EQ(PadsOf("R1000").size(), 2000u);
  EXPECT_EQ(PadsOf("R1001").size(), 0u);
  EXPECT_EQ(PadsOf("C1").size(), 0u);
  EXPECT_FLOAT_EQ(ComponentList.back().MidX, 7);
  EXPECT_EQ(ComponentList.back().Pattern, "SMALL");
}

// A designator is copied into each pad of its part: its bytes count
// against the budget, so a long one on a package of many pads is refused
// before it is copied, while the same package under a short name is placed.
TEST_F(EagleXmlReaderTest, DesignatorCopiedIntoEveryPadCountsItsBytes) {
  // 700 pads under R1 fit the budget. The 100,000-byte name times 700 pads does not, so that part
  // is refused before copying, and R3 after it gets no pads either.
  const std::string long_name(100'000, 'L');
  StartReadOutcome();
  Read(Board(Library("lib", Package("MANY", ManyPads(700))),
             Element("R1", "MANY", "x=\"1\" y=\"2\"") + Element(long_name, "MANY", "x=\"3\" y=\"2\"") +
                 Element("R3", "MANY", "x=\"5\" y=\"2\"")));
  EXPECT_FALSE(ReadFailed());
  EXPECT_EQ(PadList.size(), 700u);
  EXPECT_EQ(PadsOf("R1").size(), 700u);
  // The budget line names the refused part by its full designator.
  EXPECT_TRUE(Logged(kEagleBudgetLine + long_name + " and the parts after it keep their place without them"));
}

}  // namespace
