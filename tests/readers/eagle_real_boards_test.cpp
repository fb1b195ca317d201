// Real boards from Eagle 6.3 to 9.6 against the positions KiCad's Eagle
// importer gives for them (<board>.positions.csv beside each board). The
// reader keeps Eagle's frame: KiCad's (PosX, PosY) is Eagle's (x, -y).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/format_detection.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "csv_fixture.h"
#include "cut_inputs.h"
#include "test_support.h"

namespace {

struct OraclePart {
  std::string value, footprint;
  float x, y, rotation;
  bool bottom;
};

// Ref -> part, holes apart; references that occur twice say nothing about
// one component and are left out.
struct Oracle {
  std::map<std::string, OraclePart> parts;
  std::vector<OraclePart> holes;
};

Oracle ReadOracle(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  Oracle oracle;
  std::set<std::string> twice;
  while (std::getline(in, line)) {
    std::vector<std::string> f = SplitCsvLine(line);
    if (f.size() < 7) continue;
    OraclePart part{f[1], f[2], std::stof(f[3]), std::stof(f[4]), std::stof(f[5]), f[6] == "bottom"};
    if (f[0].rfind("@HOLE", 0) == 0) {
      oracle.holes.push_back(part);
      continue;
    }
    if (oracle.parts.count(f[0])) twice.insert(f[0]);
    oracle.parts[f[0]] = part;
  }
  for (const std::string& ref : twice) oracle.parts.erase(ref);
  return oracle;
}

// KiCad's importer gives a name without a trailing digit a "0" (UP -> UP0).
template <typename Map>
std::string EagleName(const std::string& ref, const Map& read) {
  if (read.count(ref) || ref.size() < 2 || ref.back() != '0' || isdigit(static_cast<unsigned char>(ref[ref.size() - 2])))
    return ref;
  return ref.substr(0, ref.size() - 1);
}

// ... and writes '_' for the characters it does not allow in footprint names.
std::string KicadFootprintName(std::string name) {
  for (char& c : name)
    if (c == '<' || c == '>' || c == ':' || c == '/') c = '_';
  return name;
}

struct RealBoard {
  const char* file;  // in tests/data/eagle
  int components;
};

void PrintTo(const RealBoard& board, std::ostream* out) { *out << board.file; }

class EagleRealBoardTest : public BoardTest, public testing::WithParamInterface<RealBoard> {};

TEST_P(EagleRealBoardTest, EveryElementWhereKicadPutsIt) {
  const RealBoard& board = GetParam();
  const std::string path = TestDataPath(std::string("eagle/") + board.file);
  const std::string bytes = ReadFile(path);
  ASSERT_FALSE(bytes.empty()) << path;
  const std::string input = ScratchFile(board.file);
  WriteFile(input, bytes);
  Form1->ComboBox5->SetText(input);
  ReadEagleXML(bytes);
  for (const std::string& line : LogLines()) EXPECT_NE(line.rfind("Error in", 0), 0u) << line;

  const Oracle oracle = ReadOracle(path + ".positions.csv");
  ASSERT_FALSE(oracle.parts.empty());
  EXPECT_EQ(static_cast<int>(ComponentList.size()), board.components);
  std::map<std::string, const T_Component*> read;
  std::set<std::string> twice;
  for (const T_Component& c : ComponentList) {
    if (read.count(c.Designator)) twice.insert(c.Designator);
    read[c.Designator] = &c;
  }
  for (const auto& [ref, part] : oracle.parts) {
    SCOPED_TRACE(ref);
    const std::string name = EagleName(ref, read);
    if (twice.count(name)) continue;
    auto found = read.find(name);
    ASSERT_NE(found, read.end());
    const T_Component& c = *found->second;
    EXPECT_NEAR(c.MidX, part.x, 0.01);
    EXPECT_NEAR(c.MidY, -part.y, 0.01);
    EXPECT_EQ(KicadFootprintName(c.Pattern), part.footprint);
    EXPECT_EQ(c.Comment, part.value);
    // KiCad flips a mirrored part and turns it by 180 degrees: MR0 is 180.
    const double expected = part.bottom ? std::fmod(180.0 - part.rotation + 360.0, 360.0) : part.rotation;
    const double turn = std::fmod(std::fmod(c.Rotation - expected, 360.0) + 360.0, 360.0);
    EXPECT_LT(std::min(turn, 360.0 - turn), 0.1) << c.Rotation << " vs " << part.rotation;
    EXPECT_EQ(c.is_top, !part.bottom);
    EXPECT_EQ(c.Layer, part.bottom ? "BOTTOM" : "TOP");
  }
  // Board holes are pads of the pattern "Board".
  std::vector<const T_Pad*> holes;
  for (const T_Pad& pad : PadList)
    if (pad.Pattern == "Board") holes.push_back(&pad);
  ASSERT_EQ(holes.size(), oracle.holes.size());
  for (size_t i = 0; i < holes.size(); ++i) {
    EXPECT_EQ(holes[i]->Layer, "HOLE");
    EXPECT_NEAR(holes[i]->X, oracle.holes[i].x, 0.01);
    EXPECT_NEAR(holes[i]->Y, -oracle.holes[i].y, 0.01);
  }
}

// The rows of the component dump (".TST") that PROCESS writes beside
// `input`, by designator; designators met twice go to `twice`.
std::map<std::string, std::vector<std::string>> DumpRows(const std::string& input, std::set<std::string>& twice) {
  std::map<std::string, std::vector<std::string>> dump;
  std::ifstream in(std::filesystem::path(input).replace_extension(".TST"));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> f;
    for (size_t start = 0, tab = 0; tab != std::string::npos; start = tab + 1) {
      tab = line.find('\t', start);
      f.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
    }
    if (f.size() != 7 || f[0] == "Designator") continue;
    if (dump.count(f[0])) twice.insert(f[0]);
    dump[f[0]] = f;
  }
  return dump;
}

// PROCESS takes an Eagle board through its component dump (".TST") without
// moving it: every row stands where the importer put the part, on its side.
TEST_P(EagleRealBoardTest, ProcessDumpsEveryElementInEaglesFrame) {
  const RealBoard& board = GetParam();
  ProcessCopyOf(std::string("eagle/") + board.file, board.file);
  const std::string input = ScratchFile(board.file);
  const std::string path = TestDataPath(std::string("eagle/") + board.file);
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find("not available yet"), std::string::npos) << line;

  std::set<std::string> twice;
  const std::map<std::string, std::vector<std::string>> dump = DumpRows(input, twice);
  ASSERT_FALSE(dump.empty());
  int compared = 0;
  for (const auto& [ref, part] : ReadOracle(path + ".positions.csv").parts) {
    const std::string name = EagleName(ref, dump);
    if (twice.count(name)) continue;
    SCOPED_TRACE(name);
    auto found = dump.find(name);
    ASSERT_NE(found, dump.end());
    const std::vector<std::string>& f = found->second;
    EXPECT_NEAR(std::stod(f[3]), part.x, 0.006);
    EXPECT_NEAR(std::stod(f[4]), -part.y, 0.006);
    EXPECT_EQ(f[5], part.bottom ? "BOTTOM" : "TOP");
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

// The board's lines joined `per_line` at a time, as an XML tool that
// rewrites a file without Eagle's line ends leaves them.
std::string JoinLines(const std::string& text, size_t per_line) {
  std::string joined;
  size_t count = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    joined.append(text, start, stop - start);
    if (++count % per_line == 0 || end == text.size()) joined += '\n';
    start = end + 1;
  }
  return joined;
}

// Every attribute after the first on a line of its own, indented.
std::string AttributesOnTheirOwnLines(const std::string& text) {
  std::string out;
  for (size_t at = 0; at < text.size(); ++at) {
    out += text[at];
    if (text[at] == '"' && at + 1 < text.size() && text[at + 1] == ' ') out += "\n   ";
  }
  return out;
}

// Every blank inside a tag, between its attributes and inside their values,
// turned into `line_end`.
std::string BlanksInTagsAsLineEnds(const std::string& text, const std::string& line_end) {
  std::string out;
  bool in_tag = false;
  char quote = 0;
  for (const char c : text) {
    if (in_tag && c == ' ') {
      out += line_end;
      continue;
    }
    out += c;
    if (!in_tag) in_tag = c == '<';
    else if (quote) quote = c == quote ? 0 : quote;
    else if (c == '"' || c == '\'') quote = c;
    else in_tag = c != '>';
  }
  return out;
}

// What a read leaves for the run: the parts, the pads placed on the board
// and the outline points.
std::vector<std::string> BoardRead(const std::string& bytes) {
  StartReadOutcome();
  ReadEagleXML(bytes);
  EXPECT_FALSE(ReadFailed());
  std::vector<std::string> read = PlacedComponents();
  for (const T_Pad& pad : PadList)
    read.push_back(Format("pad %s %s %.4f %.4f", pad.Designator.c_str(), pad.Name.c_str(), static_cast<double>(pad.X),
                          static_cast<double>(pad.Y)));
  for (const T_Corner& corner : CornerList)
    read.push_back(Format("corner %.4f %.4f", static_cast<double>(corner.X), static_cast<double>(corner.Y)));
  return read;
}

// The board rewritten with its tags in other line layouts reads as Eagle's
// own: every tag of a line is read, however many a line joins, and a line
// end inside a tag is one blank whatever its bytes, so a value split by
// CR LF reads "Rotary Encoder" with one blank.
TEST_P(EagleRealBoardTest, EveryLineLayoutReadsAsEaglesOwn) {
  const RealBoard& board = GetParam();
  const std::string bytes = ReadFile(TestDataPath(std::string("eagle/") + board.file));
  Form1->ComboBox5->SetText(ScratchFile(board.file));
  const std::vector<std::string> eagles_own = BoardRead(bytes);
  ASSERT_EQ(static_cast<int>(ComponentList.size()), board.components);
  const struct {
    const char* name;
    std::string bytes;
  } layouts[] = {
      {"lines of 400 joined lines", JoinLines(bytes, 400)},
      {"one line", JoinLines(bytes, std::string::npos)},
      {"attributes on lines of their own", AttributesOnTheirOwnLines(bytes)},
      {"LF for every blank in a tag", BlanksInTagsAsLineEnds(bytes, "\n")},
      {"CR LF for every blank in a tag", BlanksInTagsAsLineEnds(bytes, "\r\n")},
      {"CR for every blank in a tag", BlanksInTagsAsLineEnds(bytes, "\r")},
      {"CR CR LF for every blank in a tag", BlanksInTagsAsLineEnds(bytes, "\r\r\n")},
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.name);
    EXPECT_EQ(BoardRead(layout.bytes), eagles_own);
  }
}

// The text with its first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The board as XML tools write it again: the declaration in single quotes
// (Python's ElementTree and lxml), over lines or left out (ElementTree's
// default), a document type with an internal subset, blanks before a tag's
// '>'. Each is taken for Eagle XML and reads as Eagle's own. Before, the
// first four were taken for binary boards and refused with "the file ends
// early", "<board >" lost the outline and "</elements >" logged an
// "Unexpected input" line for every later line.
TEST_P(EagleRealBoardTest, WrittenAgainByXmlToolsReadsAsEaglesOwn) {
  const RealBoard& board = GetParam();
  const std::string bytes = ReadFile(TestDataPath(std::string("eagle/") + board.file));
  Form1->ComboBox5->SetText(ScratchFile(board.file));
  const std::vector<std::string> eagles_own = BoardRead(bytes);
  const std::string declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
  const std::string doctype = "<!DOCTYPE eagle SYSTEM \"eagle.dtd\">";
  const struct {
    const char* name;
    std::string bytes;
  } rewritten[] = {
      {"declaration in single quotes", Replaced(bytes, declaration, "<?xml version='1.0' encoding='utf-8'?>")},
      {"declaration over lines", Replaced(bytes, declaration, "<?xml\n version=\"1.0\"\n encoding=\"utf-8\"\n?>")},
      {"no declaration", Replaced(Replaced(bytes, declaration, ""), doctype, "")},
      {"internal subset with an apostrophe in a comment",
       Replaced(bytes, doctype, "<!DOCTYPE eagle [\n<!-- the board's own -->\n<!ENTITY by \"a tool's\">\n]>")},
      {"blanks before '>'", Replaced(Replaced(bytes, "<board>", "<board >"), "</elements>", "</elements >")},
      // lxml keeps a comment before the root and writes no declaration;
      // before, such a board went to the binary reader (one whose comment
      // held a comma to the Essemtec reader) and nothing was written.
      {"a comment before the root, as lxml writes it",
       Replaced(bytes, declaration + "\n" + doctype + "\n", "<!-- exported by a script, 2024 -->")},
      {"ten blank lines before the root", Replaced(bytes, declaration + "\n" + doctype + "\n", std::string(10, '\n'))},
      {"blank lines, instructions and comments before the declaration",
       "\n\n\n<?tool saved it?>\n<!-- " + std::string(2000, 'x') + " -->\n" + bytes},
  };
  for (const auto& file : rewritten) {
    SCOPED_TRACE(file.name);
    DetectionInput input{ReadProbeLines(file.bytes), ".BRD", file.bytes};
    EXPECT_EQ(DetectInputFormat(input).Format, InputFormat::EagleXML);
    const size_t log_before = LogLines().size();
    EXPECT_EQ(BoardRead(file.bytes), eagles_own);
    const std::vector<std::string> log = LogLines();
    for (size_t i = log_before; i < log.size(); ++i) EXPECT_EQ(log[i].find("Unexpected"), std::string::npos) << log[i];
  }
}

// paratile with curved outline wires, each read as KiCad's Eagle importer
// and the geometry draw it:
// - its bottom edge curving outwards (curve="60"): 43.053 by 50.853 mm, the
//   arc reaching 5.768 mm below the straight edge. Its ends alone would cut
//   the bulge off: 43.053 by 45.085, every component 5.768 mm low.
// - its outline a 1.5 mm wire and the wire back curving almost a whole turn,
//   on the board or in a package placed at the origin: a circle whose chord
//   of 1.5 mm leaves 0.3 (or 0.1) degrees, 572.958 (1718.874) mm across.
//   The curve read in single precision is off by 0.00001 degree, and would
//   give a circle of 572.982 (1718.77) mm.
TEST_F(BoardTest, CurvedOutlinesOfARealBoardAreTheOutlineKicadDraws) {
  const std::string paratile = ReadFile(TestDataPath("eagle/paratile.brd"));
  const std::string outline =
      "<wire x1=\"0\" y1=\"0\" x2=\"43.053\" y2=\"0\" width=\"0\" layer=\"20\"/>\n"
      "<wire x1=\"43.053\" y1=\"0\" x2=\"43.053\" y2=\"45.085\" width=\"0\" layer=\"20\"/>\n"
      "<wire x1=\"43.053\" y1=\"45.085\" x2=\"0\" y2=\"45.085\" width=\"0\" layer=\"20\"/>\n"
      "<wire x1=\"0\" y1=\"45.085\" x2=\"0\" y2=\"0\" width=\"0\" layer=\"20\"/>\n";
  const auto ring = [](const std::string& curve) {
    return "<wire x1=\"0\" y1=\"0\" x2=\"1.5\" y2=\"0\" width=\"0\" layer=\"20\"/>\n"
           "<wire x1=\"1.5\" y1=\"0\" x2=\"0\" y2=\"0\" width=\"0\" layer=\"20\" curve=\"" +
           curve + "\"/>\n";
  };
  const auto ring_in_a_package = [&](const std::string& curve) {
    const std::string library = Replaced(Replaced(paratile, outline, ""), "<packages>\n",
                                         "<packages>\n<package name=\"RING\">\n" + ring(curve) + "</package>\n");
    return Replaced(library, "<elements>\n",
                    "<elements>\n<element name=\"RING1\" library=\"parallella\" package=\"RING\" value=\"\" "
                    "x=\"0\" y=\"0\"/>\n");
  };
  const struct {
    const char* name;
    std::string bytes;
    double size_x, size_y, within;
  } cases[] = {
      {"bottom edge curving outwards",
       Replaced(paratile, "<wire x1=\"0\" y1=\"0\" x2=\"43.053\" y2=\"0\" width=\"0\" layer=\"20\"/>",
                "<wire x1=\"0\" y1=\"0\" x2=\"43.053\" y2=\"0\" width=\"0\" layer=\"20\" curve=\"60\"/>"),
       43.053, 50.853, 0.001},
      {"almost a whole turn, 359.7", Replaced(paratile, outline, ring("359.7")), 572.958, 572.958, 0.005},
      {"almost a whole turn, 359.9", Replaced(paratile, outline, ring("359.9")), 1718.874, 1718.874, 0.005},
      {"almost a whole turn in a package, 359.7", ring_in_a_package("359.7"), 572.958, 572.958, 0.005},
      {"almost a whole turn in a package, 359.9", ring_in_a_package("359.9"), 1718.874, 1718.874, 0.005},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = ScratchFile("paratile_curved.brd");
    WriteFile(input, c.bytes);
    ProcessFile(input);
    EXPECT_NEAR(PanelSettings.BoardSizeX, c.size_x, c.within);
    EXPECT_NEAR(PanelSettings.BoardSizeY, c.size_y, c.within);
  }

  // The bottom edge's bulge moves the board's corner 5.768 mm below Eagle's
  // origin, and every part with it (JP13 43.36 up, not 37.59).
  const std::string input = ScratchFile("paratile_curved.brd");
  WriteFile(input, cases[0].bytes);
  ProcessFile(input);
  EXPECT_EQ(Form1->Edit30->Text(), " 43.05");
  EXPECT_EQ(Form1->Edit37->Text(), " 50.85");
  std::set<std::string> twice;
  const auto dump = DumpRows(input, twice);
  ASSERT_TRUE(dump.count("JP13"));
  EXPECT_NEAR(std::stod(dump.at("JP13")[3]), 41.91, 0.006);
  EXPECT_NEAR(std::stod(dump.at("JP13")[4]), 43.36, 0.006);
}

INSTANTIATE_TEST_SUITE_P(
    EagleVersions, EagleRealBoardTest,
    testing::Values(RealBoard{"adafruit_rgblcdplate.brd", 16},  // Eagle 6.3
                    RealBoard{"paratile.brd", 9},                // 6.5, four board holes
                    RealBoard{"LibreSolar_BMS48V.brd", 201},     // 7.7
                    RealBoard{"Qwiic_Joystick.brd", 43},         // 9.0
                    RealBoard{"Qwiic_Twist.brd", 61},            // 9.4, "&lt;" in a package name
                    RealBoard{"Qwiic_Mux-Panel.brd", 935},       // 9.6, a panel, package3d_urn
                    RealBoard{"Adafruit_AHT20.brd", 19}),        // 9.6
    [](const testing::TestParamInfo<RealBoard>& info) {
      std::string name = info.param.file;
      name = name.substr(0, name.find('.'));
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
