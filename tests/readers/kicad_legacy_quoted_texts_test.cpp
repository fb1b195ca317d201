// Quotes and backslashes in the quoted texts of a legacy .brd and an
// EESchema .sch. KiCad writes a quote inside a quoted text as \" and a
// backslash as \\, and reads them back as one character; any other
// backslash stays: the value "Jumper 1/4\"" is 'Jumper 1/4"', "NF\\DNP" is
// 'NF\DNP' and the reference "C4\\" is 'C4\', where a quoted text taken to
// the next quote would give 'Jumper 1/4\', 'NF\\DNP' and 'C4\\'. Real files
// are edited in the test: the lines changed hold what KiCad would write for
// such a text.
#include <string>
#include <tuple>
#include <vector>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "test_support.h"

namespace {

// `bytes` with its one occurrence of `from` written as `to`.
std::string Edited(std::string bytes, const std::string& from, const std::string& to) {
  const size_t at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  EXPECT_EQ(bytes.find(from, at + 1), std::string::npos) << from;
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  return bytes;
}

using Part = std::tuple<std::string, std::string, std::string, float, float, bool>;

std::vector<Part> Parts() {
  std::vector<Part> parts;
  for (const T_Component& c : ComponentList)
    parts.emplace_back(c.Designator, c.Comment, c.Pattern, c.MidX, c.MidY, c.is_top);
  return parts;
}

std::vector<std::string> PadNames() {
  std::vector<std::string> names;
  for (const T_Pad& pad : PadList) names.push_back(pad.Name);
  return names;
}

class KicadLegacyQuotedTextTest : public BoardTest {
 protected:
  void ReadBoard(const std::string& bytes) {
    ClearBoardLists();
    Form1->ComboBox5->SetText(ScratchFile("pogoprog.brd"));
    ReadKicadBRD(bytes);
  }
  void ReadSheet(const std::string& bytes) {
    ClearBoardLists();
    Form1->ComboBox5->SetText(ScratchFile("bb-ch340t_RevA.sch"));
    ReadKicadSchematic(bytes);
  }
  void ExpectNoUnexpectedLine() const {
    for (const std::string& line : LogLines()) EXPECT_EQ(line.find("Unexpected"), std::string::npos) << line;
  }
};

// pogoprog with two values, a reference and two pad names holding escapes,
// and a value and a pad name left unquoted: the escaped texts read as KiCad
// holds them, the unquoted words as written but for their quotes (a quote
// in them dropped, a backslash kept), and nothing else moves.
TEST_F(KicadLegacyQuotedTextTest, BoardTextsAndPadNamesReadTheirEscapes) {
  const std::string board = ReadFile(TestDataPath("kicad/legacy/real/pogoprog.brd"));
  ReadBoard(board);
  std::vector<Part> expected = Parts();
  std::vector<std::string> pads = PadNames();
  ASSERT_EQ(expected.size(), 19u);

  std::string edited = board;
  const std::string c1_value = "N V 21 N \"C1\"\nT1 0 0 240 240 0 60 N I 21 N ";
  edited = Edited(edited, c1_value + "\"100nF\"", c1_value + "\"Jumper 1/4\\\"\"");
  const std::string r2_value = "N V 21 N \"R2\"\nT1 0 0 240 240 0 60 N I 21 N ";
  edited = Edited(edited, r2_value + "\"DNP\"", r2_value + "\"NF\\\\DNP\"");
  edited = Edited(edited, "N \"R3\"", "N \"R3\\\\\"");
  const std::string r4_value = "N V 21 N \"R4\"\nT1 0 0 240 240 1800 60 N I 21 N ";
  edited = Edited(edited, r4_value + "\"330\"", r4_value + "33\\0\"R");
  // The pads of U1, the first module, come first in the pad list.
  edited = Edited(edited, "Sh \"27\" R", "Sh \"2\\\"7\\\\\" R");
  edited = Edited(edited, "Sh \"28\" R", "Sh 2\\8\" R");
  ReadBoard(edited);

  for (auto& [designator, value, pattern, x, y, top] : expected) {
    if (designator == "C1") value = "Jumper 1/4\"";
    if (designator == "R2") value = "NF\\DNP";
    if (designator == "R3") designator = "R3\\";
    if (designator == "R4") value = "33\\0R";
  }
  EXPECT_EQ(Parts(), expected);
  ASSERT_GE(pads.size(), 28u);
  ASSERT_EQ(pads[26], "27");
  pads[26] = "2\"7\\";
  pads[27] = "2\\8";
  EXPECT_EQ(PadNames(), pads);
  ExpectNoUnexpectedLine();
}

// bb-ch340t with a value holding \", one holding \\, a reference ending in
// \\ and a footprint with both, and a value left unquoted with a backslash.
TEST_F(KicadLegacyQuotedTextTest, SheetFieldsReadTheirEscapes) {
  const std::string sheet = ReadFile(TestDataPath("kicad/eeschema/bb-ch340t_RevA.sch"));
  ReadSheet(sheet);
  std::vector<Part> expected = Parts();
  ASSERT_FALSE(expected.empty());

  std::string edited = sheet;
  edited = Edited(edited, "F 1 \"10nF\"", "F 1 \"10\\\"F\"");
  edited = Edited(edited, "F 1 \"2.2uF\"", "F 1 \"NF\\\\DNP\"");
  edited = Edited(edited, "F 0 \"C4\"", "F 0 \"C4\\\\\"");
  edited = Edited(edited, "F 2 \"Crystals_Oscillators_SMD:Q_49U3HMS\"",
                  "F 2 \"Crystals\\\\Q \\\"49U\\\" \\HMS\"");
  edited = Edited(edited, "F 0 \"C5\" H 4925 5200 50  0000 L CNN\nF 1 \"22p\"",
                  "F 0 \"C5\" H 4925 5200 50  0000 L CNN\nF 1 2\\\\2p");
  ReadSheet(edited);

  for (auto& [designator, value, pattern, x, y, top] : expected) {
    if (designator == "C3") value = "10\"F";
    if (designator == "C1") value = "NF\\DNP";
    if (designator == "C4") designator = "C4\\";
    if (designator == "Y1") pattern = "Crystals\\Q \"49U\" \\HMS";
    if (designator == "C5") value = "2\\\\2p";
  }
  EXPECT_EQ(Parts(), expected);
  ExpectNoUnexpectedLine();
}

}  // namespace
