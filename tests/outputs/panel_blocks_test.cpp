/*
 * Checks the panel writers, which turn the form's panel fields into one block per machine format.
 * Each block has a line or record per board, stepped along X first and then Y. SetPanel fills the
 * eight fields; Block opens a scratch file, runs one writer on the shared PanelBlock and returns
 * the bytes. Other tests cover reading field text, clamping to the float range, positions that are
 * not numbers, the fixed 100-record Juki table and empty panels.
 */
#include "outputs/panel_blocks.h"

#include <gmock/gmock.h>

#include <cfloat>
#include <limits>

#include "model/c_format.h"
#include "output_test_support.h"

namespace {

class PanelTest : public OutputTest {
 protected:
  // Field order is boards along X and Y, origin, board size, then gap; all but the board counts
  // default to "0.00".
  void SetPanel(const char* boards_x, const char* boards_y, const char* origin_x = "0.00",
                const char* origin_y = "0.00", const char* size_x = "0.00", const char* size_y = "0.00",
                const char* gap_x = "0.00", const char* gap_y = "0.00") {
    Form1->Edit18->SetText(boards_x);
    Form1->Edit20->SetText(boards_y);
    Form1->Edit15->SetText(origin_x);
    Form1->Edit16->SetText(origin_y);
    Form1->Edit30->SetText(size_x);
    Form1->Edit37->SetText(size_y);
    Form1->Edit17->SetText(gap_x);
    Form1->Edit19->SetText(gap_y);
  }
  // Writers take their values from the form fields, so SetPanel comes before Block.
  std::string Block(void (*writer)(T_PanelBlock&, OutputFile&), OutputFile::Mode mode = OutputFile::Text) {
    OutputFile out;
    EXPECT_TRUE(out.Open(ScratchFile("block"), mode));
    writer(PanelBlock, out);
    out.Close();
    return ReadFile(ScratchFile("block"));
  }
};

TEST_F(PanelTest, DefaultFieldsLoadIntoTheRecord) {
  // Non-zero values are set first so that GetPanelSettings resetting them to 0 can be seen.
  PanelBlock.BoardCounter = 12;
  PanelBlock.Rotation = 5;
  GetPanelSettings(PanelBlock);
  EXPECT_EQ(PanelSettings.NoBoardsX, 1);
  EXPECT_EQ(PanelSettings.NoBoardsY, 1);
  EXPECT_FLOAT_EQ(PanelSettings.BadMarkX, 30);
  EXPECT_FLOAT_EQ(PanelSettings.BadMarkY2, 30);
  EXPECT_FLOAT_EQ(PanelSettings.PanelWidth, 140);
  EXPECT_FLOAT_EQ(PanelBlock.PanelWidth, 140);
  EXPECT_EQ(PanelBlock.BoardCounter, 0);
  EXPECT_EQ(PanelBlock.Rotation, 0);
}

// Only a leading number counts: "2,5" reads as 2 since a comma is no decimal point, and the
// whole-number reader stops at the period of "2.5".
TEST_F(PanelTest, FieldTextsAreReadByTheirLeadingNumber) {
  const struct {
    const char* text;
    int whole;
    float decimal;
  } cases[] = {{"3x", 3, 3}, {"abc", 0, 0}, {"2,5", 2, 2}, {"2.5", 2, 2.5f}, {"", 0, 0}, {" -4", -4, -4},
               // A number word typed by hand is no number: 0, as it always was.
               {"nan", 0, 0}, {"-inf", 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(PanelWholeNumber(c.text), c.whole) << c.text;
    EXPECT_FLOAT_EQ(PanelDecimal(c.text), c.decimal) << c.text;
  }
  // Beyond the float range: the largest float of its sign, not infinity.
  EXPECT_EQ(PanelDecimal("1e39"), FLT_MAX);
  EXPECT_EQ(PanelDecimal("-1e39"), -FLT_MAX);
}

TEST_F(PanelTest, PanelBeyondTheFloatRangeStopsAtTheLargestFloat) {
  // Three boards with a size of 3e38: the third lies at 6e38, past the float range, and is written
  // as FLT_MAX.
  SetPanel("3", "1", "0", "0", "3e38", "0", "0", "0");
  const std::string lines = Block(WriteSamsungSSAPanelBlock);
  EXPECT_EQ(lines.find("inf"), std::string::npos) << lines;
  EXPECT_NE(lines.find("\r\n3 " + Format("%.3f", static_cast<double>(FLT_MAX)) + " 0.000 0.000 0\r\n"), std::string::npos)
      << lines;
}

TEST_F(PanelTest, EuroplacerDefaultBoardAtOrigin) {
  EXPECT_EQ(Block(WriteEuroplacerPanelBlock), "#A BOARD1 ; 0.000 ; 0.000 ;0.000 ;0.000 ;0.000 ;0.000;\r\n");
}

TEST_F(PanelTest, StepRulesVisitBoardsAlongXFirst) {
  // Two by two boards, origin 5,5, size 50 by 30, gap 2 by 3: the CM402 steps by size plus gap (to
  // 57 and 38), the MCS2 by the gap alone (7000 and 8000) and the CP45 by the size alone (55000
  // and 35000).
  SetPanel("2", "2", "5", "5", "50", "30", "2", "3");
  EXPECT_EQ(Block(WritePanasonicCM402PanelBlock),
            "1 5.000 5.000 0.000 0 1 0 0 0\r\n2 57.000 5.000 0.000 0 1 0 0 0\r\n"
            "3 5.000 38.000 0.000 0 1 0 0 0\r\n4 57.000 38.000 0.000 0 1 0 0 0\r\n");
  const std::string gap_only = Block(WriteFujiMCS2PanelBlock);
  EXPECT_EQ(gap_only, "( 1 5000 5000 0  )\r\n( 2 7000 5000 0  )\r\n( 3 5000 8000 0  )\r\n( 4 7000 8000 0  )\r\n");
  const std::string size_only = Block(WriteSamsungCP45PanelBlock, OutputFile::Binary);
  // The CP45 table holds a 16-byte record per board: the board number in the first byte, then X at
  // byte 4 and Y at byte 8 as 32-bit integers.
  ASSERT_EQ(size_only.size(), 64u);
  const int32_t expected[4][2] = {{5000, 5000}, {55000, 5000}, {5000, 35000}, {55000, 35000}};
  for (int i = 0; i < 4; ++i) {
    int32_t x, y;
    memcpy(&x, size_only.data() + 16 * i + 4, 4);
    memcpy(&y, size_only.data() + 16 * i + 8, 4);
    EXPECT_EQ(size_only[16 * i], i + 1);
    EXPECT_EQ(x, expected[i][0]);
    EXPECT_EQ(y, expected[i][1]);
  }
}

// The CP45 board table takes the single-precision product, cut toward zero,
// as the rest of that file does: 5.1 mm is 5100 there (the double product
// of the float 5.1 would give 5099).
TEST_F(PanelTest, Cp45BoardTableTakesTheSinglePrecisionProduct) {
  // Two boards 50 mm apart from an X origin of 5.1 give 5100 and 55100.
  SetPanel("2", "1", "5.1", "0.00", "50", "0.00");
  const std::string table = Block(WriteSamsungCP45PanelBlock, OutputFile::Binary);
  ASSERT_EQ(table.size(), 32u);
  int32_t first_x, second_x;
  memcpy(&first_x, table.data() + 4, 4);
  memcpy(&second_x, table.data() + 16 + 4, 4);
  EXPECT_EQ(first_x, 5100);
  EXPECT_EQ(second_x, 55100);
}

TEST_F(PanelTest, PanasonicPosPanelOfSixBoards) {
  SetPanel("3", "2");
  Form1->Edit25->SetText("-1.5");
  OutputFile out;
  ASSERT_TRUE(out.Open(ScratchFile("pos")));
  // The result is the number of N records: six boards plus the M100 and M200 closing records.
  EXPECT_EQ(WritePanasonicPOSPanelBlock(PanelBlock, out), 8);
  out.Close();
  const std::string pos = ReadFile(ScratchFile("pos"));
  EXPECT_EQ(pos.rfind("%POFFSET\r\nX-1500Y00000F1;\r\n%NCDATA\r\nN1X0Y0W0Z1PN()C()M20T0/0;\r\n", 0), 0u) << pos;
  EXPECT_NE(pos.find("N6X0Y0W0Z1PN()C()M20T0/0;\r\nN7X0Y0W0Z1PN()C()M100T0/0;\r\nN8X0Y0W0Z1PN()C()M200T0/7;\r\n"),
            std::string::npos)
      << pos;
}

// The POS, Juki XML and Philips blocks used to cut the gaps to whole
// millimetres, and the MV2V writer never loaded the board counts.
TEST_F(PanelTest, GapsKeepTheirDecimalsAndPosLoadsBoardCounts) {
  // Gap 2.5 and size 10 put the second board at 12.5 mm, written as 12500.
  SetPanel("2", "1", "0", "0", "10", "0", "2.5");
  PanelSettings.NoBoardsX = PanelSettings.NoBoardsY = 0;  // as the MV2V writer found them
  PanelSettings.BoardSizeX = 10;  // the POS block takes the size as the record holds it
  OutputFile out;
  ASSERT_TRUE(out.Open(ScratchFile("pos")));
  EXPECT_EQ(WritePanasonicPOSPanelBlock(PanelBlock, out), 4);
  out.Close();
  EXPECT_NE(ReadFile(ScratchFile("pos")).find("N2X12500Y0W0"), std::string::npos);
  EXPECT_NE(Block(WriteJukiXMLPanelBlock).find("num=\"1\"><RefPos x=\"12.5000\""), std::string::npos);
  EXPECT_NE(Block(WritePhilipsCadToCadPanelBlock).find("\r\n12.5000 0.0000             0"), std::string::npos);
  EXPECT_NE(Block(WriteEuroplacerPanelBlock).find("#A BOARD2 ;12.500 ;"), std::string::npos);
}

// A board size the POS block steps by without loading it came through as
// NaN: the boards it moves are at 0, with one warning; the first stays at
// the origin.
TEST_F(PanelTest, PositionThatIsNotANumberIsWrittenAsZero) {
  SetPanel("2", "2", "5", "5");
  PanelSettings.BoardSizeX = std::numeric_limits<float>::quiet_NaN();
  PanelSettings.BoardSizeY = std::numeric_limits<float>::infinity();
  OutputFile out;
  ASSERT_TRUE(out.Open(ScratchFile("pos")));
  WritePanasonicPOSPanelBlock(PanelBlock, out);
  out.Close();
  const std::string pos = ReadFile(ScratchFile("pos"));
  EXPECT_NE(pos.find("N1X5000Y5000W0Z1PN()C()M20T0/0;\r\nN2X0Y5000W0Z1PN()C()M20T0/0;\r\n"
                     "N3X5000Y0W0Z1PN()C()M20T0/0;\r\nN4X0Y0W0Z1PN()C()M20T0/0;\r\n"),
            std::string::npos)
      << pos;
  // One warning for the whole block, though three boards have such a position.
  EXPECT_EQ(LogLines(),
            std::vector<std::string>{"warning: a panel board position that is not a number is written as 0"});
}

TEST_F(PanelTest, MicrometresAreCutNotRounded) {
  SetPanel("1", "1", "12.7", "-12.7");
  // Both floats hold slightly less than 12.7 in size, so cutting toward zero gives 12699 of either
  // sign.
  EXPECT_EQ(Block(WritePanasonicBMPanelBlock), "N1SR0OX12699OY-12699/0\r\n");
}

TEST_F(PanelTest, JukiBoardTableAlwaysHoldsAHundredRecords) {
  SetPanel("1", "1", "12.7", "1");
  const std::string table = Block(WriteJukiKE2000PanelBlock, OutputFile::Binary);
  // Three header bytes and 100 records of 12 bytes make 1203; the board count sits in the second
  // byte.
  ASSERT_EQ(table.size(), 1203u);
  EXPECT_EQ(table.substr(0, 3), std::string("\0\x01\0", 3));
  int32_t x, y;
  memcpy(&x, table.data() + 3, 4);
  memcpy(&y, table.data() + 7, 4);
  // Ten thousand units per millimetre: 12.7 gives 126999 from its float, and 1 gives 10000.
  EXPECT_EQ(x, 126999);
  EXPECT_EQ(y, 10000);
  EXPECT_EQ(table.substr(11, 4), std::string("\0\0\x07\0", 4));
  EXPECT_EQ(table.substr(15), std::string(1188, '\0'));
  // The KE750 writes the same table as the KE2000.
  EXPECT_EQ(Block(WriteJukiKE750PanelBlock, OutputFile::Binary), table);

  SetPanel("0", "1");
  const std::string empty = Block(WriteJukiKE750PanelBlock, OutputFile::Binary);
  // With no boards every byte is zero, the count included.
  EXPECT_EQ(empty, std::string(1203, '\0'));
}

// The table's size is fixed: a larger panel keeps its first 100 boards,
// rows first, and says how many it leaves out.
TEST_F(PanelTest, JukiBoardTableKeepsAHundredBoards) {
  SetPanel("12", "10", "0", "0", "10", "10");
  const std::string table = Block(WriteJukiKE750PanelBlock, OutputFile::Binary);
  ASSERT_EQ(table.size(), 1203u);
  EXPECT_EQ(table.substr(0, 3), std::string("\0\x64\0", 3));
  int32_t x, y;
  // Record 99 is board 100: in rows of 12, 99 = 8 * 12 + 3, so 3 and 8 steps of 10 mm.
  memcpy(&x, table.data() + 3 + 99 * 12, 4);
  memcpy(&y, table.data() + 3 + 99 * 12 + 4, 4);
  EXPECT_EQ(x, 300000);  // column 4
  EXPECT_EQ(y, 800000);  // row 9
  EXPECT_THAT(LogLines(), testing::ElementsAre("warning: the Juki board table holds 100 boards: 20 of the panel's 120 "
                                               "boards are left out"));
}

TEST_F(PanelTest, NoBoardsStillWritesHeadersAndTrailers) {
  SetPanel("0", "0");
  OutputFile out;
  ASSERT_TRUE(out.Open(ScratchFile("msr")));
  // The MSR block returns its board count, 0 here, while the POS block still writes its two
  // closing records.
  EXPECT_EQ(WritePanasonicMSRPanelBlock(PanelBlock, out), 0);
  EXPECT_EQ(WritePanasonicPOSPanelBlock(PanelBlock, out), 2);
  out.Close();
  EXPECT_EQ(Block(WritePhilipsCadToCadPanelBlock), "0\r\n");
  EXPECT_EQ(Block(WriteSamsungSSAPanelBlock), "[ARRAY]\r\n");
}

TEST_F(PanelTest, TextBlockFormats) {
  // 25.4 is held as 25.3999996: micrometres come out as 25399.
  SetPanel("2", "1", "25.4", "0", "0", "0", "25.4");
  Form1->Edit2->SetText("C:\\jobs\\panel.PCB");
  // The APS Novastar block writes inches: 25.4 and 50.8 mm give 1.000 and 2.000.
  EXPECT_EQ(Block(WriteAPSNovastarPanelBlock), "101\tB1\t1\t0\t 1.000 0.000\r\n101\tB2\t2\t0\t 2.000 0.000\r\n");
  EXPECT_EQ(Block(WriteMiraePanelBlock), "  0  25.400   0.000   0.000 1\r\n  1  50.800   0.000   0.000 1\r\n");
  EXPECT_THAT(Block(WriteYamahaVIOSPanelBlock),
              testing::StartsWith("  25.40      0.00     0.00     0.00 09000000000001000000FFFFFFFF0000 Circuit1           \r\n"));
  EXPECT_THAT(Block(WriteSamsungSM421PanelBlock),
              testing::StartsWith("\t\t\t\t<ARRAY ID=\"1\">\r\n\t\t\t\t\t<OFFSET X=\"25.4000\" Y=\" 0.0000\" "
                                  "R=\"0.0000\" SKIP=\"FALSE\"></OFFSET>\r\n\t\t\t\t</ARRAY>\r\n\t"));
  EXPECT_EQ(Block(WriteJukiXMLPanelBlock),
            "<Allocation><Allocation num=\"0\"><RefPos x=\"25.4000\" y=\"0.0000\"/><CircuitAngle a=\"0.0000\"/>"
            "</Allocation><Allocation num=\"1\"><RefPos x=\"50.8000\" y=\"0.0000\"/><CircuitAngle a=\"0.0000\"/>");
  // The MyData block writes micrometres cut from the float: 25399 and 50799.
  EXPECT_EQ(Block(WriteMyDataTpSysPanelBlock),
            "P1 panel * 2\r\nU 1\r\nP6B 30000 30000\r\nP7 panel\r\nP8 25399 0 0 \r\nP8 50799 0 0 \r\n");
  // After these writers run, PathName holds the Edit2 file name without folder or extension.
  EXPECT_EQ(PathName, "panel");
  OutputFile out;
  ASSERT_TRUE(out.Open(ScratchFile("msr")));
  EXPECT_EQ(WritePanasonicMSRPanelBlock(PanelBlock, out), 2);
  out.Close();
  EXPECT_EQ(ReadFile(ScratchFile("msr")).substr(0, 53), "N1X25399Y0W0V0Z1PN()C()H0M000020T000000PW0BK0GR0DP0/0");
}

}  // namespace
