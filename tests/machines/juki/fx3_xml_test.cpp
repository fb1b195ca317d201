/*
 * Runs the Juki FX-3 XML writer and checks its log, the panel allocation list, the job name, the
 * part names in the Core, Model and Machine lists, and the closing of empty lists. Each test fills
 * the board globals or panel, calls Write, and searches the returned program.POS text for exact
 * element strings.
 */
#include <gmock/gmock.h>

#include "app/form1.h"
#include "machines/juki/fx3_xml_writer.h"
#include "machines/machine_test_support.h"
#include "model/globals.h"
#include "outputs/panel_settings.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class JukiFx3XmlTest : public MachineWriterTest {
 protected:
  // Clearing the memo keeps only this run's lines in LogLines.
  std::string Write() {
    Form1->Memo1->Lines.Clear();
    WriteJukiXML(nullptr);
    return Output("program.POS");
  }
};

// The file itself is in the shared table of text programs.
TEST_F(JukiFx3XmlTest, ReferenceBoardLog) {
  AddReferenceBoard();
  Write();
  const std::vector<std::string> log = LogLines();
  // One progress line, then 3 + 3 + 4 more; log[7] is the first of the last four, a Feeder
  // element.
  ASSERT_EQ(log.size(), 1u + 3 + 3 + 4);
  EXPECT_EQ(log[0], "generating Juki XML file...");
  EXPECT_EQ(log[7], "<Feeder num=\"1\"><CompoName>10k</CompoName><HoleNo no=\"1\"/>");
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating Juki XML file...");
}

// Gaps keep their decimals; no board gives an empty allocation list; the
// job name's blanks become underscores.
TEST_F(JukiFx3XmlTest, PanelAndJobName) {
  AddReferenceBoard();
  // The blank in "my board" appears as an underscore in pwbid; the expected string follows it with
  // a fixed date and time.
  Form1->ComboBox5->SetText(ScratchFile("my board.PCB"));
  // Two boards in one row with a gap of 2.5: the second RefPos x is 5 + 50 + 2.5 = 57.5, and both
  // y values are 5.
  SetPanel("2", "1", "50", "40", "2.5", "5", "0", "0");
  std::string program = Write();
  EXPECT_THAT(program, HasSubstr("<Info pwbid=\"my_boardTue 31/May/2011 02:01:23\" target=\"FX-3\"/>"));
  EXPECT_THAT(program, HasSubstr("<TotalCircuit cnt=\"2\"/><Allocation><Allocation num=\"0\"><RefPos x=\"5.0000\" "
                                 "y=\"5.0000\"/><CircuitAngle a=\"0.0000\"/></Allocation><Allocation num=\"1\">"
                                 "<RefPos x=\"57.5000\" y=\"5.0000\"/><CircuitAngle a=\"0.0000\"/></Allocation>"
                                 "</Allocation></NonMatrix>"));
  // Zero in the first SetPanel value gives TotalCircuit 0 and an empty Allocation element, even
  // though the second value is 3.
  SetPanel("0", "3", "50", "40", "2", "5", "0", "0");
  program = Write();
  EXPECT_THAT(program, HasSubstr("<TotalCircuit cnt=\"0\"/><Allocation></Allocation></NonMatrix>"));
}

// The Core list drops the name's blanks and cuts it to 20; the part and
// Model lists keep it whole. Texts are escaped everywhere.
TEST_F(JukiFx3XmlTest, NamesInTheThreeLists) {
  // All three parts sit on feeder 3; the 25-letter name checks the cut to 20, and "R <1>" and
  // "a&b" check escaping.
  AddParts({{"ABCDEFGHIJKLMNOPQRSTUVWXY", "10 uF", "0805", 0, 0, 0, 3},
            {"R <1>", "a&b", "0603", 0, 0, 0, 3},
            {"R9", "NF", "0603", 0, 0, 0, 3}});
  const std::string program = Write();
  // PlaceId keeps only the first 20 of the 25 letters.
  EXPECT_THAT(program, HasSubstr("<Place num=\"1\"><PlaceId>ABCDEFGHIJKLMNOPQRST</PlaceId>"));
  EXPECT_THAT(program, HasSubstr("<CompoName>10uF</CompoName></Place>"));
  // The blank is removed before escaping: "R <1>" becomes R&lt;1&gt;.
  EXPECT_THAT(program, HasSubstr("<Place num=\"2\"><PlaceId>R&lt;1&gt;</PlaceId>"));
  EXPECT_THAT(program, HasSubstr("<Compo num=\"1\"><CompoBasic><CompoName>ABCDEFGHIJKLMNOPQRSTUVWXY</CompoName>"
                                 "<Comment>10 uF</Comment>"));
  EXPECT_THAT(program, HasSubstr("<Compo num=\"2\"><CompoBasic><CompoName>R &lt;1&gt;</CompoName><Comment>a&amp;b"
                                 "</Comment>"));
  EXPECT_THAT(program, HasSubstr("<Place num=\"2\"><PlaceId>R &lt;1&gt;</PlaceId><PlaceMarkName"));
  EXPECT_THAT(program, HasSubstr("<Feeder num=\"3\"><CompoName>10 uF</CompoName>"));
  // The NF part R9 appears nowhere, so the Hd counts below are 2; both kept parts share feeder 3,
  // which gives HdPick 1.
  EXPECT_THAT(program, Not(HasSubstr("R9")));
  EXPECT_THAT(program, HasSubstr("<HdPlace total=\"2\" comp=\"2\"/><HdCompo total=\"2\" comp=\"2\"/><HdPick "
                                 "total=\"1\" comp=\"1\"/>"));
}

TEST_F(JukiFx3XmlTest, EmptyListsCloseTheirElements) {
  const std::string program = Write();
  // An empty list still writes its opening and closing tags.
  EXPECT_THAT(program, HasSubstr("\r\n<Place></Place><Compo></Compo></Core>\r\n\t<Model>\r\n"));
  EXPECT_THAT(program, HasSubstr("\r\n\t\t<Place></Place>\r\n\t</Model>\r\n\t<Machine>\r\n"));
  EXPECT_THAT(program, HasSubstr("</BankInfo><Feeder></Feeder></Machine>\r\n"));
}

}  // namespace
