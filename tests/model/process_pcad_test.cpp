// PROCESS end to end on a hand-written P-CAD ACCEL ASCII board.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/pcad_test_support.h"
#include "test_support.h"

namespace {

class ProcessPcadTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // Essemtec *.PIK: a machine program and the PIK list, no second file.
    Form1->ComboBox3->UserSelect(2);
    Form1->ComboBox4->UserSelect(1);
    const std::string input = ScratchFile("demo_board.PCB");
    WriteFile(input, ReadFile(TestDataPath("pcad/demo_board.PCB")));
    Form1->ComboBox5->SetText(input);
    Form1->CheckBox5->SetChecked(false);  // the names below are the test's own
    Form1->Edit2->SetText(ScratchFile("demo.PRG"));
    Form1->Edit4->SetText(ScratchFile("demo.PIK"));
    Form1->Edit5->SetText(ScratchFile("demo.BOM"));
    Form1->Edit6->SetText(ScratchFile("demo.CSV"));
  }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

}  // namespace

TEST_F(ProcessPcadTest, BoardIsReadPlacedAndWritten) {
  Form1->BitBtn1->Click();
  EXPECT_TRUE(Logged("scanning P-CAD PCB file..."));
  EXPECT_TRUE(Logged("Pattern  U3  25.40  12.70"));
  EXPECT_TRUE(Logged("Keepout Tracks:   0.00,   0.00, 101.60,   0.00"));
  EXPECT_EQ(Form1->Edit30->Text(), "101.60");
  EXPECT_EQ(Form1->Edit37->Text(), " 50.80");
  EXPECT_FALSE(Logged("Reading P-CAD PCB files is not available yet"));

  // The definition with pads at (-1, 0) and (1, 2) mm centres R1 one mm up.
  bool centred = false;
  for (const std::string& line : LogLines())
    centred = centred || (line.rfind("ComponentXY's  R1 ", 0) == 0 && line.ends_with(" 0.00   1.00 "));
  EXPECT_TRUE(centred);
  const T_Component* r1 = ComponentNamed("R1");
  ASSERT_NE(r1, nullptr);
  EXPECT_NEAR(r1->MidX, 2000 * 0.0254000508, 1e-4);
  EXPECT_NEAR(r1->MidY, 1000 * 0.0254000508 + 1, 1e-4);

  const T_Component* u3 = ComponentNamed("U3");
  ASSERT_NE(u3, nullptr);
  EXPECT_FALSE(u3->is_top);
  EXPECT_TRUE(u3->Mirrored);
  EXPECT_FLOAT_EQ(u3->Rotation, 90);
  EXPECT_EQ(u3->Pattern, "SOIC8");
  EXPECT_EQ(ComponentNamed("MARK#1"), nullptr);
  const T_Component* u4 = ComponentNamed("U4");  // no netlist instance
  ASSERT_NE(u4, nullptr);
  EXPECT_EQ(u4->Pattern, "SOIC8");

  // Style P1 on U4 (unturned), and turned a quarter on U3.
  const std::vector<const T_Pad*> u4_pads = PadsOf("U4");
  ASSERT_EQ(u4_pads.size(), 2u);
  EXPECT_FLOAT_EQ(u4_pads[0]->SizeX, 1.524003f);
  EXPECT_FLOAT_EQ(u4_pads[0]->SizeY, 1.270002f);
  EXPECT_FLOAT_EQ(u4_pads[0]->Holesize, 0.889002f);
  EXPECT_TRUE(u4_pads[0]->is_throughhole);
  EXPECT_EQ(u4_pads[0]->Layer, "MUL");
  const std::vector<const T_Pad*> u3_pads = PadsOf("U3");
  ASSERT_EQ(u3_pads.size(), 2u);
  EXPECT_FLOAT_EQ(u3_pads[0]->SizeX, 1.270002f);
  EXPECT_FLOAT_EQ(u3_pads[0]->SizeY, 1.524003f);
  // Pad 1 at (-100, 0) mil, turned to (0, -100), which the mirror keeps.
  EXPECT_NEAR(u3_pads[0]->X, 1000 * 0.0254000508, 1e-4);
  EXPECT_NEAR(u3_pads[0]->Y, 400 * 0.0254000508, 1e-4);

  for (const char* output : {"demo.BOM", "demo.CSV", "demo.PIK"}) {
    EXPECT_TRUE(std::filesystem::exists(ScratchFile(output))) << output;
    EXPECT_FALSE(ReadFile(ScratchFile(output)).empty()) << output;
  }
  const std::string pik = ReadFile(ScratchFile("demo.PIK"));
  EXPECT_NE(pik.find("U3\tSOIC8\t10uF\t"), std::string::npos) << pik;  // the whole value, blanks dropped
}

// A rotation of 1e300 is beyond single precision; it was written as 0.00.
// The part is not placed, the rest of the board is.
TEST_F(ProcessPcadTest, PartTurnedByAnAbsurdAngleIsNotPlaced) {
  std::string board = ReadFile(ScratchFile("demo_board.PCB"));
  const std::string turned = "(refDesRef \"U3\") (pt 1000mil 500mil) (rotation 90.0)";
  ASSERT_NE(board.find(turned), std::string::npos);
  board.replace(board.find(turned), turned.size(), "(refDesRef \"U3\") (pt 1000mil 500mil) (rotation 1e300)");
  WriteFile(ScratchFile("demo_board.PCB"), board);
  Form1->BitBtn1->Click();
  EXPECT_EQ(ComponentNamed("U3"), nullptr);
  EXPECT_NE(ComponentNamed("R1"), nullptr);
  EXPECT_TRUE(Logged("part U3 is not placed: its rotation is not a finite number (3.40282e+38, the end of the "
                     "single-precision range)"));
  EXPECT_EQ(ReadFile(ScratchFile("demo.PIK")).find("U3"), std::string::npos);
  EXPECT_NE(LogLines().back().find("File reading and Output file generation took"), std::string::npos);
}

// An SMD edge connector whose last pad is a locating hole (unplated, no
// copper) was through-hole and left out of the program; the DIP beside it
// and a mounting hole stay out. Texts with escaped quotes read whole.
TEST_F(ProcessPcadTest, ConnectorWithALocatingHoleIsPlaced) {
  WriteFile(ScratchFile("demo_board.PCB"), ReadFile(TestDataPath("pcad/connector_board.PCB")));
  Form1->ComboBox3->UserSelect(7);  // Mirae: a program of the placed parts only
  Form1->ComboBox4->UserSelect(0);
  Form1->Edit2->SetText(ScratchFile("demo.PRG"));
  Form1->BitBtn1->Click();
  EXPECT_FALSE(Logged("no outputs were written; the output files of earlier runs are unchanged"));
  const T_Component* j1 = ComponentNamed("J1");
  ASSERT_NE(j1, nullptr);
  EXPECT_FALSE(j1->is_throughhole);
  EXPECT_EQ(j1->Comment, "12\" ruler");
  EXPECT_NEAR(j1->MidX, 13.5, 1e-4);
  EXPECT_NEAR(j1->MidY, 11, 1e-4);
  // Flipped at 90 degrees: the centre (3.5, 1) turned to (-1, 3.5), then
  // mirrored.
  const T_Component* j2 = ComponentNamed("J2");
  ASSERT_NE(j2, nullptr);
  EXPECT_FALSE(j2->is_throughhole);
  EXPECT_FALSE(j2->is_top);
  EXPECT_NEAR(j2->MidX, 41, 1e-4);
  EXPECT_NEAR(j2->MidY, 13.5, 1e-4);
  ASSERT_NE(ComponentNamed("U1"), nullptr);
  EXPECT_TRUE(ComponentNamed("U1")->is_throughhole);
  ASSERT_NE(ComponentNamed("MH1"), nullptr);
  EXPECT_TRUE(ComponentNamed("MH1")->is_throughhole);

  const std::string program = ReadFile(ScratchFile("demo.PRG"));
  EXPECT_NE(program.find("J1"), std::string::npos) << program;
  EXPECT_EQ(program.find("U1"), std::string::npos) << program;
  EXPECT_EQ(program.find("MH1"), std::string::npos) << program;
}
