// The Samsung text programs: the SSA program and the SM421 XML job file.
#include <gmock/gmock.h>

#include "machines/machine_test_support.h"
#include "machines/samsung/samsung_writers.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class SamsungTextTest : public MachineWriterTest {
 protected:
  std::string Program() { return Output("program.POS"); }
};

TEST_F(SamsungTextTest, SsaReferenceBoard) {
  AddReferenceBoard();
  WriteSamsungSSA(nullptr);
  EXPECT_EQ(Program(), MachineGolden("samsung/reference.SSA"));
  EXPECT_EQ(LogLines(), std::vector<std::string>{"generating Samsung SSA file..."});
}

// The job name loses its blanks; a double quote inside a name would end
// its field, so it becomes a single quote, with one warning per run.
TEST_F(SamsungTextTest, SsaJobNameAndQuotes) {
  // The job name comes from the input file named in ComboBox5 without its extension: "my
  // board.PCB" gives "myboard".
  const std::string input = ScratchFile("my board.PCB");
  WriteFile(input, "x");
  Form1->ComboBox5->SetText(input);
  // Both designators and the part name hold a double quote; the rotations 270 and -90 are written
  // as they stand.
  AddParts({{"R\"1", "2\" tape", "0805", 1, 2, 270, 1}, {"R\"2", "2\" tape", "0805", -1, -2, -90, 1}});
  SetPanel("0", "1", "10", "10", "0", "0", "0", "0");
  WriteSamsungSSA(nullptr);
  const std::string file = Program();
  EXPECT_THAT(file, HasSubstr("\r\nName = myboard\r\n"));
  // With this panel the ARRAY section is empty and PLACEMENTS follows directly.
  EXPECT_THAT(file, HasSubstr("[ARRAY]\r\n\r\n[PLACEMENTS]\r\n"));
  // The part name loses its blank too, so 2" tape becomes 2'tape.
  EXPECT_THAT(file, HasSubstr("\r\n\"R'1\" 1.000 2.000 0.000 270.000 NONE 0 0 0 0 1 0 \"2'tape\" \"\" \"\"\r\n"));
  EXPECT_THAT(file, HasSubstr("\r\n\"R'2\" -1.000 -2.000 0.000 -90.000 NONE"));
  const auto log = LogLines();
  // Four replaced quotes still give a single warning.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("warning: ", 0) == 0; }),
            1);
}

TEST_F(SamsungTextTest, Sm421ReferenceBoard) {
  AddReferenceBoard();
  WriteSamsungSM421XML(nullptr);
  EXPECT_EQ(Program(), MachineGolden("samsung/reference.XML"));
  const auto log = LogLines();
  // Seven lines: the progress line, then a POINT line and a STEP line for each of the three
  // placements, as the file holds them.
  ASSERT_EQ(log.size(), 7u);
  EXPECT_EQ(log[0], "generating Samsung SM421 XML file...");
  EXPECT_EQ(log[1].rfind("\t\t\t<POINT INDEX=\"1\" MAPID=\"0\" REF=\"R1\" X=\"12.5000\"", 0), 0u);
  EXPECT_EQ(log[6].rfind("\t\t\t\t\t\t\t<STEP INDEX=\"3\" MAPID=\"2\" REF=\"C1\" TYPE=\"1\" BASE=\"1\" "
                         "SIDE=\"0\" SLOT=\"2\"",
                         0),
            0u);
}

TEST_F(SamsungTextTest, Sm421Cases) {
  AddParts({{"R1", "a", "0805", 0, 0, 0, 1}, {"R2", "b", "0805", 0, 0, 0, 2}, {"R3", "c", "0805", 0, 0, 0, 3}});
  SetPanel("1", "1", "10", "10", "0", "0", "0", "0");
  Form1->Edit16->SetText("12.5");
  Form1->Edit15->SetText("5");
  WriteSamsungSM421XML(nullptr);
  const std::string file = Program();
  // The three feeders' pick positions lie 15 apart along X, starting at 0.
  for (const char* x : {"0.0000", "15.0000", "30.0000"})
    EXPECT_THAT(file, HasSubstr(std::string("<PICKPOS X=\"") + x + "\" Y=\"0.0000\""));
  // Edit15 gives the offset's X and Edit16 its Y; X carries a leading blank.
  EXPECT_THAT(file,
              HasSubstr("\t\t\t\t<ARRAY ID=\"1\">\r\n\t\t\t\t\t<OFFSET X=\" 5.0000\" Y=\"12.5000\" R=\"0.0000\""));
  // This panel yields a single ARRAY.
  EXPECT_THAT(file, Not(HasSubstr("<ARRAY ID=\"2\">")));
}

// Every board text is escaped: the document stays well-formed.
TEST_F(SamsungTextTest, Sm421EscapesBoardTexts) {
  // A non-ASCII byte, XML's special characters and a control byte: 0xE9 becomes &#xE9; and 0x01
  // becomes a blank.
  AddParts({{"R\xE9" "1", "R&D <1> \"x\"", "0805", 0, 0, 0, 1}, {"R2", "a\x01" "b", "0805", 0, 0, 0, 2}});
  BoardInfo.Date = "<today>";
  WriteSamsungSM421XML(nullptr);
  const std::string file = Program();
  EXPECT_THAT(file, HasSubstr("REF=\"R&#xE9;1\""));
  EXPECT_THAT(file, HasSubstr("PART=\"R&amp;D &lt;1&gt; &quot;x&quot;\""));
  // The PART NAME element loses the blanks that the PART attribute keeps.
  EXPECT_THAT(file, HasSubstr("<PART NAME=\"R&amp;D&lt;1&gt;&quot;x&quot;\">"));
  EXPECT_THAT(file, HasSubstr("<DATE>&lt;today&gt;</DATE>"));
  EXPECT_THAT(file, HasSubstr("PART=\"a b\""));
  EXPECT_THAT(file, Not(HasSubstr("\x01")));
}

}  // namespace
