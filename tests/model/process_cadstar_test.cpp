// PROCESS end to end on the hand-written CADSTAR archive and CADIF file,
// which describe the same board.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/pcad_test_support.h"
#include "test_support.h"

namespace {

// Fixture that drives the form through one run on a copied CADSTAR fixture. Logged and
// ExpectBoardAndOutputs read the log and the board that run left behind, so call them only after
// Run.
class ProcessCadstarTest : public BoardTest {
 protected:
  // Copies the fixture into the scratch folder and points the form at the copy. It gives scratch
  // names to every output, then clicks once to process.
  void Run(const std::string& fixture) {
    // Essemtec *.PIK: a machine program and the PIK list, no second file.
    Form1->ComboBox3->UserSelect(2);
    Form1->ComboBox4->UserSelect(1);
    const std::string input = ScratchFile(fixture);
    WriteFile(input, ReadFile(TestDataPath("cadstar/" + fixture)));
    Form1->ComboBox5->SetText(input);
    Form1->CheckBox5->SetChecked(false);  // the names below are the test's own
    Form1->Edit2->SetText(ScratchFile("out.PRG"));
    Form1->Edit4->SetText(ScratchFile("out.PIK"));
    Form1->Edit5->SetText(ScratchFile("out.BOM"));
    Form1->Edit6->SetText(ScratchFile("out.CSV"));
    Form1->BitBtn1->Click();
  }
  // Counts only a log line equal to the whole text; a line that merely contains it does not match.
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Checks shared by the archive and the CADIF file, since both describe the same board. R1 is
  // expected centred at (40, 35) mm, written as 50 - 10 and 40 - 5.
  void ExpectBoardAndOutputs() {
    EXPECT_EQ(Form1->Edit30->Text(), "100.00");
    EXPECT_EQ(Form1->Edit37->Text(), " 80.00");
    EXPECT_TRUE(Logged("Component erased: Dummy1"));
    const T_Component* r1 = ComponentNamed("R1");
    ASSERT_NE(r1, nullptr);
    EXPECT_FLOAT_EQ(r1->MidX, 50 - 10);
    EXPECT_FLOAT_EQ(r1->MidY, 40 - 5);
    EXPECT_FLOAT_EQ(r1->Rotation, 90);
    EXPECT_TRUE(r1->is_top);
    EXPECT_EQ(r1->Pattern, "0805");
    // Each output must exist and be non-empty; its content is not checked here.
    for (const char* output : {"out.BOM", "out.PIK"}) {
      EXPECT_TRUE(std::filesystem::exists(ScratchFile(output))) << output;
      EXPECT_FALSE(ReadFile(ScratchFile(output)).empty()) << output;
    }
  }
};

}  // namespace

TEST_F(ProcessCadstarTest, ArchiveIsReadPlacedAndWritten) {
  Run("board.CPA");
  EXPECT_TRUE(Logged("CADSTAR CPA ASCII file reader in development!..."));
  EXPECT_FALSE(Logged("Reading CADSTAR CPA files is not available yet"));
  ExpectBoardAndOutputs();
  // Pad 1 is expected at (39.5, 36) mm, which is (-0.5, 1) from R1's centre of (40, 35).
  const std::vector<const T_Pad*> pads = PadsOf("R1");
  ASSERT_EQ(pads.size(), 2u);
  EXPECT_NEAR(pads[0]->X, 49.5 - 10, 1e-4);
  EXPECT_NEAR(pads[0]->Y, 41.0 - 5, 1e-4);
  EXPECT_FLOAT_EQ(pads[0]->SizeX, 1.0f);
  EXPECT_FLOAT_EQ(pads[0]->SizeY, 2.0f);
}

TEST_F(ProcessCadstarTest, CadifFileIsReadAndWritten) {
  Run("board.PAF");
  EXPECT_FALSE(Logged("Reading CADSTAR PAF (CADIF) files is not available yet"));
  ExpectBoardAndOutputs();
}

// Only the component list is checked. The rotation of 45.5 shows that a fractional angle is kept
// as read.
TEST_F(ProcessCadstarTest, SchematicArchiveGivesTheComponentList) {
  Run("sheet.CSA");
  EXPECT_TRUE(Logged("CADSTAR CSA ASCII file reader in development!..."));
  EXPECT_TRUE(BoardInfo.FromSchematic);
  const T_Component* r7 = ComponentNamed("R7");
  ASSERT_NE(r7, nullptr);
  EXPECT_EQ(r7->PartRef, "PA1");
  EXPECT_FLOAT_EQ(r7->Rotation, 45.5f);
}
